// What a player holds: item instances and virtual currency balances, consumed, unlocked,
// bought with virtual currency, and changed by the operator.
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/economy_rules.h"
#include "server/api/route_handlers.h"
#include "server/api/title_settings.h"
#include "server/api/utc_time.h"

namespace backend_service::routes {

namespace {

nlohmann::json inventory_of(RouteCall& call, const store::PlayerRecord& player) {
    nlohmann::json items = nlohmann::json::array();
    for (const store::ItemInstanceRecord& instance : call.store().inventory(player.number)) {
        items.push_back(economy::instance_json(instance));
    }
    return {{"PlayFabId", player.playfab_id},
            {"Inventory", items},
            {"VirtualCurrency", economy::balances_json(call.store(), player.number)},
            {"VirtualCurrencyRechargeTimes", nlohmann::json::object()}};
}

// A defined currency's code from `VirtualCurrency`; InvalidVirtualCurrency for any other.
std::string defined_currency(RouteCall& call, const std::string& code) {
    if (!call.store().currency(code)) {
        throw ApiError(ApiErrorName::InvalidVirtualCurrency,
                       "The title defines no virtual currency of that code");
    }
    return code;
}

// Add (sign 1) or subtract (sign -1) `Amount` of `VirtualCurrency` for `player`.
nlohmann::json change_balance(RouteCall& call, const store::PlayerRecord& player, int sign) {
    RequestFields& f = call.fields;
    const std::string code = f.required_text("VirtualCurrency");
    const auto amount = f.integer("Amount", 0, economy::balance_max);
    if (!amount && !f.has_problems()) {
        f.note("Amount", "The Amount field is required.");
    }
    f.check();
    defined_currency(call, code);
    store::BackendStore& store = call.store();
    auto transaction = store.begin();
    const std::int64_t before = store.balance(player.number, code);
    const std::int64_t after = economy::clamped_balance(before, sign * *amount);
    store.set_balance(player.number, code, after);
    transaction.commit();
    return {{"PlayFabId", player.playfab_id},
            {"VirtualCurrency", code},
            {"BalanceChange", after - before},
            {"Balance", after}};
}

// One use of an instance gone (the instance with it when none remain), or the instance when
// it has no count of uses.
void use_up(store::BackendStore& store, const store::ItemInstanceRecord& instance) {
    if (instance.remaining_uses && *instance.remaining_uses > 1) {
        store.set_remaining_uses(instance.row, *instance.remaining_uses - 1);
    } else {
        store.remove_item_instance(instance.row);
    }
}

store::PlayerRecord named_player(RouteCall& call) {
    const std::string id = call.fields.required_text("PlayFabId");
    call.fields.check();
    auto player = call.store().player_by_id(id);
    if (!player) {
        throw ApiError(ApiErrorName::AccountNotFound, "No player has that PlayFabId");
    }
    return *player;
}

} // namespace

nlohmann::json get_user_inventory(RouteCall& call) {
    call.fields.check();
    nlohmann::json out = inventory_of(call, call.player());
    out.erase("PlayFabId");
    return out;
}

nlohmann::json admin_get_user_inventory(RouteCall& call) {
    return inventory_of(call, named_player(call));
}

nlohmann::json consume_item(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string instance_id = f.required_text("ItemInstanceId");
    const auto count = f.integer("ConsumeCount", 1, economy::balance_max);
    if (!count && !f.has_problems()) {
        f.note("ConsumeCount", "The ConsumeCount field is required.");
    }
    f.text("CharacterId");
    f.check();
    store::BackendStore& store = call.store();
    // Read in the transaction that uses it up, so that two requests cannot both use one use.
    auto transaction = store.begin();
    const auto instance = store.item_instance(call.player().number, instance_id);
    if (!instance) {
        throw ApiError(ApiErrorName::ItemNotFound, "The player holds no item instance of that id");
    }
    if (!instance->remaining_uses || *instance->remaining_uses < *count) {
        throw ApiError(ApiErrorName::NoRemainingUses,
                       "The item instance has fewer uses left than the ConsumeCount");
    }
    const std::int64_t left = *instance->remaining_uses - *count;
    if (left == 0) {
        store.remove_item_instance(instance->row);
    } else {
        store.set_remaining_uses(instance->row, left);
    }
    transaction.commit();
    return {{"ItemInstanceId", instance_id}, {"RemainingUses", left}};
}

nlohmann::json unlock_container_instance(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string container_id = f.required_text("ContainerItemInstanceId");
    const auto key_id = f.nonempty_text("KeyItemInstanceId");
    const auto catalog_named = f.nonempty_text("CatalogVersion");
    f.text("CharacterId");
    f.check();
    store::BackendStore& store = call.store();
    const std::int64_t player = call.player().number;
    // Read in the transaction that opens it, so that two requests cannot both empty it.
    auto transaction = store.begin();
    const auto container = store.item_instance(player, container_id);
    if (!container) {
        throw ApiError(ApiErrorName::ContainerNotOwned,
                       "The player holds no container instance of that id");
    }
    const std::string catalog = catalog_named.value_or(container->catalog);
    const auto item_text = store.catalog_item(catalog, container->item_id);
    const nlohmann::json item = item_text ? nlohmann::json::parse(*item_text) : nlohmann::json();
    if (!item.is_object() || !item.contains("Container") || !item["Container"].is_object()) {
        throw ApiError(ApiErrorName::InvalidContainerItem, "The item instance is not a container");
    }
    const nlohmann::json& contents = item["Container"];
    std::optional<store::ItemInstanceRecord> key;
    if (const std::string needed = contents.value("KeyItemId", ""); !needed.empty()) {
        key = key_id ? store.item_instance(player, *key_id) : std::nullopt;
        if (!key || key->item_id != needed) {
            throw ApiError(ApiErrorName::KeyNotOwned, "The player holds no key for the container");
        }
    }
    const std::string now = utc_text(call.now);
    nlohmann::json unlocked = nlohmann::json::array();
    nlohmann::json credited = nlohmann::json::object();
    for (const auto& id : contents.value("ItemContents", nlohmann::json::array())) {
        const auto granted = store.catalog_item(catalog, id.get<std::string>());
        if (!granted) {
            throw ApiError(ApiErrorName::ItemNotFound,
                           "The container holds an item the catalogue does not list");
        }
        unlocked.push_back(economy::instance_json(
            economy::grant_item(store, player, catalog, nlohmann::json::parse(*granted), now,
                                std::nullopt, 0, std::nullopt)));
    }
    for (const auto& [code, amount] :
         economy::prices({{"VirtualCurrencyPrices",
                           contents.value("VirtualCurrencyContents", nlohmann::json::object())}})) {
        store.set_balance(player, code,
                          economy::clamped_balance(store.balance(player, code), amount));
        credited[code] = amount;
    }
    use_up(store, *container);
    if (key) {
        use_up(store, *key);
    }
    transaction.commit();
    nlohmann::json out = {{"UnlockedItems", unlocked}, {"VirtualCurrency", credited}};
    if (key) {
        out["UnlockedWithItemInstanceId"] = key->instance_id;
    }
    return out;
}

nlohmann::json purchase_item(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string item_id = f.required_text("ItemId");
    const std::string currency = f.required_text("VirtualCurrency");
    const auto price = f.integer("Price", 0, economy::balance_max);
    if (!price && !f.has_problems()) {
        f.note("Price", "The Price field is required.");
    }
    const auto store_id = f.nonempty_text("StoreId");
    const std::string catalog = economy::catalog_or_default(call.store(), f.text("CatalogVersion"));
    f.text("CharacterId");
    f.check();
    store::BackendStore& store = call.store();
    const economy::PricedItem priced = economy::priced_item(store, catalog, store_id, item_id);
    const auto listed = priced.prices.find(currency);
    if (listed == priced.prices.end() || currency == economy::real_money) {
        throw ApiError(ApiErrorName::WrongVirtualCurrency,
                       "The item has no price in that virtual currency");
    }
    if (listed->second != *price) {
        throw ApiError(ApiErrorName::WrongPrice, "The Price is not the item's price");
    }
    const std::int64_t player = call.player().number;
    // The balance is read in the transaction of the debit and the grant, which stand or fall
    // together.
    auto transaction = store.begin();
    const std::int64_t balance = store.balance(player, currency);
    if (balance < *price) {
        throw ApiError(ApiErrorName::InsufficientFunds,
                       "The player's balance does not cover the price");
    }
    store.set_balance(player, currency, balance - *price);
    const store::ItemInstanceRecord granted = economy::grant_item(
        store, player, catalog, priced.item, utc_text(call.now), currency, *price, std::nullopt);
    transaction.commit();
    return {{"Items", nlohmann::json::array({economy::instance_json(granted)})}};
}

nlohmann::json add_user_virtual_currency(RouteCall& call) {
    if (!title_flag(call.store(), allow_client_add_currency)) {
        throw ApiError(ApiErrorName::APINotEnabledForGameClientAccess,
                       "The title does not let clients add virtual currency");
    }
    return change_balance(call, call.player(), 1);
}

nlohmann::json subtract_user_virtual_currency(RouteCall& call) {
    if (!title_flag(call.store(), allow_client_subtract_currency)) {
        throw ApiError(ApiErrorName::APINotEnabledForGameClientAccess,
                       "The title does not let clients subtract virtual currency");
    }
    return change_balance(call, call.player(), -1);
}

nlohmann::json admin_add_user_virtual_currency(RouteCall& call) {
    const std::string id = call.fields.required_text("PlayFabId");
    auto player = id.empty() ? std::nullopt : call.store().player_by_id(id);
    if (!player) {
        call.fields.check();
        throw ApiError(ApiErrorName::AccountNotFound, "No player has that PlayFabId");
    }
    return change_balance(call, *player, 1);
}

nlohmann::json admin_grant_items_to_users(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string catalog = economy::catalog_or_default(call.store(), f.text("CatalogVersion"));
    const nlohmann::json* grants = f.array("ItemGrants", true);
    if (grants != nullptr && grants->size() > limits::grants_per_request) {
        f.note("ItemGrants", "The ItemGrants field may list at most " +
                                 std::to_string(limits::grants_per_request) + " grants.");
    }
    for (std::size_t i = 0; grants != nullptr && i < grants->size(); ++i) {
        const nlohmann::json& grant = (*grants)[i];
        if (!grant.is_object() || !grant.value("PlayFabId", nlohmann::json()).is_string() ||
            !grant.value("ItemId", nlohmann::json()).is_string()) {
            f.note("ItemGrants[" + std::to_string(i) + "]",
                   "Each grant needs a PlayFabId and an ItemId.");
        }
    }
    f.check();
    store::BackendStore& store = call.store();
    const std::string now = utc_text(call.now);
    nlohmann::json results = nlohmann::json::array();
    auto transaction = store.begin();
    for (const nlohmann::json& grant : *grants) {
        const std::string playfab_id = grant["PlayFabId"].get<std::string>();
        const std::string item_id = grant["ItemId"].get<std::string>();
        const auto player = store.player_by_id(playfab_id);
        const auto item = store.catalog_item(catalog, item_id);
        nlohmann::json result = {{"PlayFabId", playfab_id}, {"ItemId", item_id}};
        if (!player || !item) {
            result["Result"] = false;
            results.push_back(result);
            continue;
        }
        std::optional<std::string> annotation;
        if (grant.contains("Annotation") && grant["Annotation"].is_string()) {
            annotation = grant["Annotation"].get<std::string>();
        }
        result.update(economy::instance_json(economy::grant_item(store, player->number, catalog,
                                                                 nlohmann::json::parse(*item), now,
                                                                 std::nullopt, 0, annotation)));
        result["Result"] = true;
        results.push_back(result);
    }
    transaction.commit();
    return {{"ItemGrantResults", results}};
}

} // namespace backend_service::routes
