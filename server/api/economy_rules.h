// The shapes of the virtual economy's documents, shared by the operator routes and the seed:
// catalogue items, store items and currency types are checked here and kept as the JSON the
// clients read back, and item instances are written out in the shape clients expect.
#pragma once

#include "server/store/backend_store.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend_service::economy {

// The price code of real money, in cents; no player holds a balance of it.
inline constexpr std::string_view real_money = "RM";
// Balances and prices are 32-bit: a balance stays within these, a change beyond is cut off.
inline constexpr std::int64_t balance_min = -2147483648LL;
inline constexpr std::int64_t balance_max = 2147483647LL;

// What is wrong with a document, field by field ("Catalog[2].VirtualCurrencyPrices.GM").
struct Problems {
    std::vector<std::pair<std::string, std::string>> list;
    void add(std::string field, std::string problem) {
        list.emplace_back(std::move(field), std::move(problem));
    }
    bool empty() const { return list.empty(); }
};

// Two capital letters or digits ("GM").
bool currency_code_ok(std::string_view code);

// A catalogue item as clients read it, `CatalogVersion` set to `catalog`.
nlohmann::json catalog_item(const nlohmann::json& raw, const std::string& field,
                            const std::string& catalog, Problems& problems);
nlohmann::json store_item(const nlohmann::json& raw, const std::string& field, Problems& problems);
store::CurrencyType currency_type(const nlohmann::json& raw, const std::string& field,
                                  Problems& problems);

// The item's prices by currency code (an absent or mistyped member: none).
std::map<std::string, std::int64_t> prices(const nlohmann::json& item);

// An ItemInstance of the inventory and purchase answers.
nlohmann::json instance_json(const store::ItemInstanceRecord& instance);

// The catalogue a request names, or the title's default one when it names none.
std::string catalog_or_default(store::BackendStore& store, const std::optional<std::string>& named);
// Records the default catalogue (the first one ever set, or one set as the default).
void note_catalog(store::BackendStore& store, const std::string& catalog, bool make_default);

// Writes a catalogue's items: all of them (`replace`) or over the ones it has.
void write_catalog(store::BackendStore& store, const std::string& catalog,
                   const std::vector<nlohmann::json>& items, bool replace);
// Writes a store: its items must be in the catalogue (problems otherwise, nothing written).
void write_store(store::BackendStore& store, const std::string& catalog,
                 const std::string& store_id, const std::vector<nlohmann::json>& items,
                 const nlohmann::json& marketing, bool replace, const std::string& field,
                 Problems& problems);

// `balance` plus `change`, kept within the 32-bit range.
std::int64_t clamped_balance(std::int64_t balance, std::int64_t change);

// A new instance of a catalogue item for the player, paid `price` in `currency`; a stackable
// consumable joins the player's instance of the same item. Returns the instance as written.
store::ItemInstanceRecord grant_item(store::BackendStore& store, std::int64_t player,
                                     const std::string& catalog, const nlohmann::json& item,
                                     const std::string& now,
                                     const std::optional<std::string>& currency, std::int64_t price,
                                     const std::optional<std::string>& annotation);

// A catalogue item with the prices it sells at: the store's where a store is named (the store
// must exist and list the item), else the catalogue's. Throws StoreNotFound or ItemNotFound.
struct PricedItem {
    nlohmann::json item;
    std::map<std::string, std::int64_t> prices;
};
PricedItem priced_item(store::BackendStore& store, const std::string& catalog,
                       const std::optional<std::string>& store_id, const std::string& item_id);

// A news time ("2024-05-01T12:00:00Z", milliseconds optional) as the service writes times
// ("2024-05-01T12:00:00.000Z"), so that news sort by it; nothing for any other text.
std::optional<std::string> normalised_news_time(const std::string& text);

// The player's balances as the answers show them: {"GM": 120}.
nlohmann::json balances_json(store::BackendStore& store, std::int64_t player);

} // namespace backend_service::economy
