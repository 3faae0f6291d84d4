// The facade's virtual economy: catalogue, stores and inventory, purchases, virtual currency.
// Every failure is the error line "Error: " + report; only the two catalogue reads and the
// purchase steps with error callbacks tell the caller.
#include "game/backend/facade_request.h"
#include "game/backend/velmora_server.h"

namespace VelmoraServer {

namespace {

// Callers that want no notice pass an empty Callback, as the first MultiplePurchase overload does,
// so the test must come before the call.
void RunEconomyCallback(const Callback& callback) {
    if (callback) {
        callback();
    }
}

// Builds the failure half of a request. The callback is copied into the handler, which therefore
// does not depend on the caller's variables, and the error line is written before the callback
// runs. With the default argument a failure ends at the log line.
BackendClient::ErrorCallback EconomyFailure(Callback errorCallback = {}) {
    return [errorCallback](const BackendError& error) {
        LogErrorLine("Error: " + error.report());
        RunEconomyCallback(errorCallback);
    };
}

// Serves the calls whose answer carries nothing the caller gets back: success writes the given
// line and failure the error line. The line is a std::string copied into the handler; a
// string_view kept there could outlive its text.
void SendEconomyAndLog(std::string_view method, const nlohmann::json& request, std::string line) {
    Request::Send(
        method, request, [line](const nlohmann::json&) { LogLine(line); }, EconomyFailure());
}

// Reads the balance a currency change reports and yields 0 for what it can't use. 250 comes back
// as 250, but a missing member, the text "250", the fraction 2.5 and 3000000000, which is above
// the int32 limit of 2147483647, all give 0.
std::int32_t BalanceOf(const nlohmann::json& result) {
    const auto balance = result.find("Balance");
    // The order of the tests matters: the iterator must be valid before it is read, and the value
    // must be an integer before get, which throws on a text.
    if (balance == result.end() || !balance->is_number_integer() ||
        !std::in_range<std::int32_t>(balance->get<std::int64_t>())) {
        return 0;
    }
    return static_cast<std::int32_t>(balance->get<std::int64_t>());
}

// Keeps the order of the items and merges nothing, so two requests for the same item stay two
// lines. Starting from an explicit array makes an empty list go out as [] and not as null.
nlohmann::json OrderLines(const std::vector<ItemPurchaseRequest>& items) {
    nlohmann::json lines = nlohmann::json::array();
    for (const ItemPurchaseRequest& item : items) {
        lines.push_back(to_json(item));
    }
    return lines;
}

// Both MultiplePurchase overloads end here. This is the first of three steps: the order id handed
// to resultCallback is what DefinePaymentCurrency and then FinishPurchase take. Without a
// resultCallback the id is not passed on, and the later steps have nothing to refer to.
void StartOrder(const std::string& catalog, const std::string& store,
                const std::vector<ItemPurchaseRequest>& items,
                Economy::Purchase::Client::OrderCallback resultCallback, Callback errorCallback) {
    Request::Send(
        "StartPurchase",
        {{"CatalogVersion", catalog}, {"StoreId", store}, {"Items", OrderLines(items)}},
        [resultCallback](const nlohmann::json& result) {
            LogLine("Purchased Started");
            if (resultCallback) {
                resultCallback(text_or_empty(result, "OrderId"));
            }
        },
        EconomyFailure(std::move(errorCallback)));
}

} // namespace

namespace Economy::Items::Client {

// The answer is turned into store items just when there is a callback to take them; the log line
// is written either way. One of the two callbacks may be empty without affecting the other.
void GetStoreItems(const std::string& catalog, const std::string& store,
                   StoreItemsCallback resultCallback, Callback errorCallback) {
    Request::Send(
        "GetStoreItems", {{"CatalogVersion", catalog}, {"StoreId", store}},
        [resultCallback](const nlohmann::json& result) {
            LogLine("Store items gotten");
            if (resultCallback) {
                resultCallback(store_items_of(result));
            }
        },
        EconomyFailure(std::move(errorCallback)));
}

// Asks by catalogue alone, with no StoreId, and so reads catalogue items where GetStoreItems reads
// the entries of one store.
void GetCatalogItems(const std::string& catalog, CatalogItemsCallback resultCallback,
                     Callback errorCallback) {
    Request::Send(
        "GetCatalogItems", {{"CatalogVersion", catalog}},
        [resultCallback](const nlohmann::json& result) {
            LogLine("Catalog items gotten");
            if (resultCallback) {
                resultCallback(catalog_items_of(result));
            }
        },
        EconomyFailure(std::move(errorCallback)));
}

// A failure is logged and resultCallback is not called, so a caller must not wait for it to learn
// that the read is over. The request is an explicit empty object because a default json value
// would be null.
void GetInventory(InventoryCallback resultCallback) {
    Request::Send(
        "GetUserInventory", nlohmann::json::object(),
        [resultCallback](const nlohmann::json& result) {
            LogLine("Invetory Gotten");
            if (resultCallback) {
                resultCallback(item_instances_of(result, "Inventory"));
            }
        },
        EconomyFailure());
}

// The count goes out as given. An inventory list the caller already holds is not changed by this;
// GetInventory has to be called again to see the new state.
void ConsumeItem(const std::string& itemInstanceId, std::int32_t amount) {
    SendEconomyAndLog("ConsumeItem", {{"ItemInstanceId", itemInstanceId}, {"ConsumeCount", amount}},
                      "Item Consumed");
}

// Both ids of this family name instances in an inventory, not catalogue entries. Here the key
// member is left out of the request altogether, not sent empty.
void OpenItemsContainer(const std::string& catalog, const std::string& containerId) {
    SendEconomyAndLog("UnlockContainerInstance",
                      {{"CatalogVersion", catalog}, {"ContainerItemInstanceId", containerId}},
                      "Items Container Opened");
}

// Same method as the overload above, with the key instance to use named by the caller.
void OpenItemsContainer(const std::string& catalog, const std::string& containerId,
                        const std::string& keyId) {
    SendEconomyAndLog("UnlockContainerInstance",
                      {{"CatalogVersion", catalog},
                       {"ContainerItemInstanceId", containerId},
                       {"KeyItemInstanceId", keyId}},
                      "Items Container Opened");
}

} // namespace Economy::Items::Client

namespace Economy::Purchase::Client {

// Buys one item in a single call, with no order id and nothing to confirm afterwards. The price
// and its currency travel with the request as what the caller expects to pay.
void Purchase(const std::string& catalog, const std::string& store, const std::string& itemId,
              std::int32_t price, const std::string& virtualCurrency) {
    SendEconomyAndLog("PurchaseItem",
                      {{"CatalogVersion", catalog},
                       {"StoreId", store},
                       {"ItemId", itemId},
                       {"Price", price},
                       {"VirtualCurrency", virtualCurrency}},
                      "Purchased Made");
}

// Starts the order with an empty error callback, so a failure shows in the log alone.
void MultiplePurchase(const std::string& catalog, const std::string& store,
                      const std::vector<ItemPurchaseRequest>& items, OrderCallback resultCallback) {
    StartOrder(catalog, store, items, std::move(resultCallback), {});
}

void MultiplePurchase(const std::string& catalog, const std::string& store,
                      const std::vector<ItemPurchaseRequest>& items, OrderCallback resultCallback,
                      Callback errorCallback) {
    StartOrder(catalog, store, items, std::move(resultCallback), std::move(errorCallback));
}

// Second step of an order, after StartOrder has given its id. This form names no payment provider
// and reports nothing back to the caller.
void DefinePaymentCurrency(const std::string& orderId, const std::string& currencyKey) {
    SendEconomyAndLog("PayForPurchase", {{"OrderId", orderId}, {"Currency", currencyKey}},
                      "Purchased Payment Defined");
}

// The answer's content is ignored, so resultCallback is a bare signal that the payment step went
// through and FinishPurchase can follow.
void DefinePaymentCurrency(const std::string& orderId, const std::string& currencyKey,
                           const std::string& providerName, Callback resultCallback,
                           Callback errorCallback) {
    Request::Send(
        "PayForPurchase",
        {{"OrderId", orderId}, {"ProviderName", providerName}, {"Currency", currencyKey}},
        [resultCallback](const nlohmann::json&) {
            LogLine("Purchased Payment Defined");
            RunEconomyCallback(resultCallback);
        },
        EconomyFailure(std::move(errorCallback)));
}

// Last step of an order. The items listed in the answer are dropped; use the overload below to
// receive them.
void FinishPurchase(const std::string& orderId) {
    SendEconomyAndLog("ConfirmPurchase", {{"OrderId", orderId}}, "Purchased Finished");
}

// Uses the same reader as GetInventory, but the confirmation lists its items under "Items" instead
// of "Inventory".
void FinishPurchase(const std::string& orderId, OrderItemsCallback resultCallback,
                    Callback errorCallback) {
    Request::Send(
        "ConfirmPurchase", {{"OrderId", orderId}},
        [resultCallback](const nlohmann::json& result) {
            LogLine("Purchased Finished");
            if (resultCallback) {
                resultCallback(item_instances_of(result, "Items"));
            }
        },
        EconomyFailure(std::move(errorCallback)));
}

} // namespace Economy::Purchase::Client

namespace Economy::VirtualCurrency::Client {

// Hands over the balance read from the answer, not a sum worked out here. On failure the callback
// stays uncalled, so a balance shown earlier remains as it was.
void AddVirtualCurrency(const std::string& virtualCurrency, std::int32_t amount,
                        BalanceCallback resultCallback) {
    Request::Send(
        "AddUserVirtualCurrency", {{"VirtualCurrency", virtualCurrency}, {"Amount", amount}},
        [resultCallback](const nlohmann::json& result) {
            LogLine("Added virtual currency");
            if (resultCallback) {
                resultCallback(BalanceOf(result));
            }
        },
        EconomyFailure());
}

// The method name carries the direction: to take 30 away, pass 30 and not -30. The callback
// receives the balance from the answer, read as for an addition.
void SubtractVirtualCurrency(const std::string& virtualCurrency, std::int32_t amount,
                             BalanceCallback resultCallback) {
    Request::Send(
        "SubtractUserVirtualCurrency", {{"VirtualCurrency", virtualCurrency}, {"Amount", amount}},
        [resultCallback](const nlohmann::json& result) {
            LogLine("Subtracted virtual currency");
            if (resultCallback) {
                resultCallback(BalanceOf(result));
            }
        },
        EconomyFailure());
}

} // namespace Economy::VirtualCurrency::Client

} // namespace VelmoraServer
