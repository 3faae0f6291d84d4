// Purchases of several items in three steps: StartPurchase makes the player's order,
// PayForPurchase chooses how it is paid, ConfirmPurchase takes the payment and grants the items
// in one transaction. Each step answers only its own player and only in its turn.
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/economy_rules.h"
#include "server/api/route_handlers.h"
#include "server/api/title_settings.h"
#include "server/api/utc_time.h"
#include "server/auth/secure_random.h"

namespace backend_service::routes {

namespace {

// The provider of payments in the title's virtual currencies, and the sandbox's, which grants
// real-money items without taking any money.
constexpr std::string_view order_title_provider = "TitleVirtualCurrency";
constexpr std::string_view order_sandbox_provider = "Sandbox";

constexpr std::string_view order_created = "CreateCart";
constexpr std::string_view order_paid_in_currency = "Init";
constexpr std::string_view order_approved = "Approved";
constexpr std::string_view order_succeeded = "Succeeded";

// The order's total in `currency`; nothing when a line has no price in it.
std::optional<std::int64_t> order_total(const nlohmann::json& lines, const std::string& currency) {
    std::int64_t total = 0;
    for (const nlohmann::json& line : lines) {
        const auto prices = economy::prices(line);
        const auto found = prices.find(currency);
        if (found == prices.end()) {
            return std::nullopt;
        }
        total += found->second * line.value("Quantity", std::int64_t{1});
    }
    return total;
}

store::OrderRecord players_order(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string order_id = f.required_text("OrderId");
    f.check();
    auto order = call.store().order(call.player().number, order_id);
    if (!order) {
        throw ApiError(ApiErrorName::PurchaseDoesNotExist, "The player has no order of that id");
    }
    return *order;
}

} // namespace

nlohmann::json start_purchase(RouteCall& call) {
    RequestFields& f = call.fields;
    const auto store_id = f.nonempty_text("StoreId");
    const std::string catalog = economy::catalog_or_default(call.store(), f.text("CatalogVersion"));
    const nlohmann::json* items = f.array("Items", true);
    std::int64_t units = 0;
    for (std::size_t i = 0; items != nullptr && i < items->size(); ++i) {
        const nlohmann::json& line = (*items)[i];
        const std::string field = "Items[" + std::to_string(i) + "]";
        std::string problem;
        if (!line.is_object() || !line.value("ItemId", nlohmann::json()).is_string()) {
            f.note(field, "Each item needs an ItemId.");
        } else if (const auto quantity = whole_number(line.value("Quantity", nlohmann::json(1)), 1,
                                                      limits::items_per_order, problem)) {
            units += *quantity;
        } else {
            f.note(field + ".Quantity", "The Quantity field " + problem + ".");
        }
    }
    if (items != nullptr && items->empty()) {
        f.note("Items", "The Items field must list at least one item.");
    }
    if (units > limits::items_per_order) {
        f.note("Items",
               "One order may hold at most " + std::to_string(limits::items_per_order) + " items.");
    }
    f.check();
    store::BackendStore& store = call.store();
    nlohmann::json lines = nlohmann::json::array();
    nlohmann::json contents = nlohmann::json::array();
    for (const nlohmann::json& line : *items) {
        const std::string item_id = line["ItemId"].get<std::string>();
        const economy::PricedItem priced = economy::priced_item(store, catalog, store_id, item_id);
        nlohmann::json prices = nlohmann::json::object();
        for (const auto& [code, price] : priced.prices) {
            prices[code] = price;
        }
        const std::int64_t quantity = line.value("Quantity", std::int64_t{1});
        lines.push_back({{"ItemId", item_id},
                         {"Quantity", quantity},
                         {"VirtualCurrencyPrices", prices},
                         {"Annotation", line.value("Annotation", nlohmann::json())}});
        nlohmann::json shown = {{"ItemId", item_id}, {"VirtualCurrencyPrices", prices}};
        for (const char* name : {"ItemClass", "DisplayName", "Description"}) {
            if (priced.item.contains(name)) {
                shown[name] = priced.item[name];
            }
        }
        for (std::int64_t unit = 0; unit < quantity; ++unit) {
            contents.push_back(shown);
        }
    }
    // Every currency each line has a price in is a way to pay.
    const bool sandbox = title_flag(store, allow_sandbox_payments);
    nlohmann::json options = nlohmann::json::array();
    for (const auto& [code, price] : economy::prices(lines.at(0))) {
        const auto total = order_total(lines, code);
        if (!total) {
            continue;
        }
        if (code == economy::real_money) {
            if (sandbox) {
                options.push_back({{"Currency", code},
                                   {"ProviderName", order_sandbox_provider},
                                   {"Price", *total},
                                   {"StoreCredit", 0}});
            }
        } else {
            options.push_back({{"Currency", code},
                               {"ProviderName", order_title_provider},
                               {"Price", *total},
                               {"StoreCredit", 0}});
        }
    }
    store::OrderRecord order{auth::random_id(), call.player().number,       catalog,      store_id,
                             lines.dump(),      std::string(order_created), std::nullopt, 0,
                             std::nullopt,      utc_text(call.now)};
    auto transaction = store.begin();
    store.add_order(order);
    transaction.commit();
    return {{"OrderId", order.order_id},
            {"Contents", contents},
            {"PaymentOptions", options},
            {"VirtualCurrencyBalances", economy::balances_json(store, call.player().number)}};
}

nlohmann::json pay_for_purchase(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string currency = f.required_text("Currency");
    const auto provider = f.nonempty_text("ProviderName");
    f.text("ProviderTransactionId");
    store::BackendStore& store = call.store();
    // Read in the transaction that moves it on, so that two requests cannot both pay for it.
    auto transaction = store.begin();
    store::OrderRecord order = players_order(call);
    if (order.status != order_created) {
        throw ApiError(ApiErrorName::InvalidPurchaseTransactionStatus,
                       "The order has been paid already");
    }
    const nlohmann::json lines = nlohmann::json::parse(order.contents);
    if (currency == economy::real_money) {
        if (provider != order_sandbox_provider || !title_flag(store, allow_sandbox_payments)) {
            throw ApiError(ApiErrorName::InvalidPaymentProvider,
                           "The title takes real money through no such payment provider");
        }
    } else if (provider && *provider != order_title_provider) {
        throw ApiError(ApiErrorName::InvalidPaymentProvider,
                       "Virtual currency is paid through the TitleVirtualCurrency provider");
    } else if (!store.currency(currency)) {
        throw ApiError(ApiErrorName::InvalidVirtualCurrency,
                       "The title defines no virtual currency of that code");
    }
    const auto total = order_total(lines, currency);
    if (!total) {
        throw ApiError(ApiErrorName::WrongVirtualCurrency,
                       "An item of the order has no price in that currency");
    }
    if (currency != economy::real_money && store.balance(order.player, currency) < *total) {
        throw ApiError(ApiErrorName::InsufficientFunds,
                       "The player's balance does not cover the order");
    }
    order.status = currency == economy::real_money ? order_approved : order_paid_in_currency;
    order.currency = currency;
    order.price = *total;
    order.provider =
        currency == economy::real_money ? order_sandbox_provider : order_title_provider;
    store.update_order(order);
    transaction.commit();
    return {{"OrderId", order.order_id},
            {"Status", order.status},
            {"PurchaseCurrency", currency},
            {"PurchasePrice", *total},
            {"CreditApplied", 0},
            {"VirtualCurrency", economy::balances_json(store, order.player)}};
}

nlohmann::json confirm_purchase(RouteCall& call) {
    store::BackendStore& store = call.store();
    // Read in the transaction that grants its items, so that two requests cannot both do so.
    auto transaction = store.begin();
    store::OrderRecord order = players_order(call);
    if (order.status != order_paid_in_currency && order.status != order_approved) {
        throw ApiError(ApiErrorName::InvalidPurchaseTransactionStatus,
                       order.status == order_succeeded ? "The order has been confirmed already"
                                                       : "The order has not been paid yet");
    }
    const nlohmann::json lines = nlohmann::json::parse(order.contents);
    const std::string currency = order.currency.value_or("");
    const std::string now = utc_text(call.now);
    if (order.status == order_paid_in_currency) {
        const std::int64_t balance = store.balance(order.player, currency);
        if (balance < order.price) {
            throw ApiError(ApiErrorName::InsufficientFunds,
                           "The player's balance no longer covers the order");
        }
        store.set_balance(order.player, currency, balance - order.price);
    }
    nlohmann::json granted = nlohmann::json::array();
    for (const nlohmann::json& line : lines) {
        const auto item = store.catalog_item(order.catalog, line["ItemId"].get<std::string>());
        if (!item) {
            throw ApiError(ApiErrorName::ItemNotFound,
                           "An item of the order has left the catalogue");
        }
        const auto prices = economy::prices(line);
        const std::int64_t unit_price = prices.contains(currency) ? prices.at(currency) : 0;
        std::optional<std::string> annotation;
        if (line.contains("Annotation") && line["Annotation"].is_string()) {
            annotation = line["Annotation"].get<std::string>();
        }
        for (std::int64_t unit = 0; unit < line.value("Quantity", std::int64_t{1}); ++unit) {
            granted.push_back(economy::instance_json(economy::grant_item(
                store, order.player, order.catalog, nlohmann::json::parse(*item), now, currency,
                unit_price, annotation)));
        }
    }
    order.status = order_succeeded;
    store.update_order(order);
    transaction.commit();
    return {{"OrderId", order.order_id}, {"PurchaseDate", now}, {"Items", granted}};
}

} // namespace backend_service::routes
