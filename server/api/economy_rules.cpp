// Checking the economy's documents and writing them, and the grant of an item.
#include "server/api/economy_rules.h"

#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/request_fields.h"
#include "server/auth/secure_random.h"

#include <cctype>
#include <cstdio>

namespace backend_service::economy {

namespace {

// The title setting that remembers the default catalogue.
constexpr std::string_view economy_default_catalog_setting = "defaultCatalogVersion";

// Checks the catalogue, store and currency JSON an operator sends, writes it to the BackendStore,
// and later prices and grants items from it. The checkers do not throw on a bad field: they add to
// a shared Problems list and go on, so their results may be used only when that list is empty. The
// writers and grant_item rely on this and read ItemId without testing it. No function here opens a
// transaction, so a caller whose writes belong together must open one around them.
void economy_optional_text(const nlohmann::json& raw, const char* name, const std::string& field,
                           Problems& problems) {
    const auto found = raw.find(name);
    if (found != raw.end() && !found->is_null() && !found->is_string()) {
        problems.add(field + "." + name, "expected text");
    }
}

// An absent field or a JSON null passes; the number 1 or the text "true" is a problem, since
// nothing is converted.
void economy_optional_flag(const nlohmann::json& raw, const char* name, const std::string& field,
                           Problems& problems) {
    const auto found = raw.find(name);
    if (found != raw.end() && !found->is_null() && !found->is_boolean()) {
        problems.add(field + "." + name, "expected true or false");
    }
}

// Unlike the optional fields, a null counts as missing here. A missing or empty id comes back as
// empty text, while one that is too long is reported and still returned, so the caller can go on
// checking the rest.
std::string economy_required_id(const nlohmann::json& raw, const char* name,
                                const std::string& field, Problems& problems) {
    const auto found = raw.find(name);
    // The order of the tests matters: get_ref throws on a value that is not text, so the type must
    // be known first.
    if (found == raw.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        problems.add(field + "." + name, "required: non-empty text");
        return {};
    }
    const std::string& id = found->get_ref<const std::string&>();
    if (id.size() > limits::economy_id_bytes) {
        problems.add(field + "." + name,
                     "at most " + std::to_string(limits::economy_id_bytes) + " bytes");
    }
    return id;
}

// {"GM": 100, "RM": 99}: each code two capital letters or digits (or, for real money,
// `three_letter` ISO codes), each price 0 to the 32-bit maximum.
void economy_prices(const nlohmann::json& raw, const char* name, const std::string& field,
                    bool iso_codes, Problems& problems) {
    const auto found = raw.find(name);
    if (found == raw.end() || found->is_null()) {
        return;
    }
    const std::string where = field + "." + name;
    if (!found->is_object()) {
        problems.add(where, "expected an object of currency code to price");
        return;
    }
    for (const auto& [code, price] : found->items()) {
        // Real-money prices use three-letter codes such as USD, the others two characters such as
        // GM. RM passes as a price code here, although currency_type refuses it as a currency of
        // its own.
        const bool code_ok = iso_codes
                                 ? code.size() == 3 && std::isupper(code[0]) != 0 &&
                                       std::isupper(code[1]) != 0 && std::isupper(code[2]) != 0
                                 : currency_code_ok(code);
        // A bad code does not end the entry: its price is checked too, so one entry can add two
        // problems under the same name.
        if (!code_ok) {
            problems.add(where + "." + code, iso_codes
                                                 ? "a currency code is three capital letters"
                                                 : "a currency code is two capital letters or "
                                                   "digits");
        }
        std::string problem;
        // whole_number gives no value when the price is not acceptable and leaves the reason in
        // problem, which completes the message.
        if (!whole_number(price, 0, balance_max, problem)) {
            problems.add(where + "." + code, "the price " + problem);
        }
    }
}

} // namespace

// "GM", "G1" and "42" pass; "gm" and "GOLD" do not.
bool currency_code_ok(std::string_view code) {
    if (code.size() != 2) {
        return false;
    }
    for (const char c : code) {
        // The cast is needed because the character tests are undefined for negative values, which
        // a plain char can hold for bytes above 127.
        if (!(std::isupper(static_cast<unsigned char>(c)) != 0 ||
              std::isdigit(static_cast<unsigned char>(c)) != 0)) {
            return false;
        }
    }
    return true;
}

// Returns a copy of the item with its fields as sent, including ones not checked here, so unknown
// fields are stored and handed back to clients. An item that is not an object yields JSON null,
// which keeps the caller's list in step with the request but must not reach write_catalog.
nlohmann::json catalog_item(const nlohmann::json& raw, const std::string& field,
                            const std::string& catalog, Problems& problems) {
    if (!raw.is_object()) {
        problems.add(field, "expected a catalogue item object");
        return {};
    }
    economy_required_id(raw, "ItemId", field, problems);
    // These fields may be missing; only a wrong type is a problem.
    for (const char* name :
         {"ItemClass", "DisplayName", "Description", "CustomData", "ItemImageUrl"}) {
        economy_optional_text(raw, name, field, problems);
    }
    for (const char* name :
         {"IsStackable", "IsTradable", "IsLimitedEdition", "CanBecomeCharacter"}) {
        economy_optional_flag(raw, name, field, problems);
    }
    economy_prices(raw, "VirtualCurrencyPrices", field, false, problems);
    economy_prices(raw, "RealCurrencyPrices", field, true, problems);
    if (const auto consumable = raw.find("Consumable");
        consumable != raw.end() && !consumable->is_null()) {
        if (!consumable->is_object()) {
            problems.add(field + ".Consumable", "expected an object");
        } else if (const auto uses = consumable->find("UsageCount");
                   uses != consumable->end() && !uses->is_null()) {
            std::string problem;
            // A count of 0 is refused: an item that can be used up starts with at least one use.
            if (!whole_number(*uses, 1, balance_max, problem)) {
                problems.add(field + ".Consumable.UsageCount", "the count " + problem);
            }
        }
    }
    if (const auto container = raw.find("Container");
        container != raw.end() && !container->is_null()) {
        const std::string where = field + ".Container";
        if (!container->is_object()) {
            problems.add(where, "expected an object");
        } else {
            economy_optional_text(*container, "KeyItemId", where, problems);
            if (const auto contents = container->find("ItemContents");
                contents != container->end() && !contents->is_null()) {
                // When the value is not a list, the loop runs over an empty one and texts stays
                // false. An empty list is accepted. The ids are not looked up, so a container may
                // name items that are not in the catalogue yet.
                bool texts = contents->is_array();
                for (const auto& id : texts ? *contents : nlohmann::json::array()) {
                    texts = texts && id.is_string();
                }
                if (!texts) {
                    problems.add(where + ".ItemContents", "expected a list of item ids");
                }
            }
            economy_prices(*container, "VirtualCurrencyContents", where, false, problems);
        }
    }
    nlohmann::json item = raw;
    // The catalogue named by the request wins over any CatalogVersion inside the item, so an item
    // copied from another catalogue does not keep its old name.
    item["CatalogVersion"] = catalog;
    return item;
}

// Checks the form alone. Whether the catalogue has the item is left to write_store, which has the
// store at hand. Prices given here later take the place of the catalogue's in priced_item.
nlohmann::json store_item(const nlohmann::json& raw, const std::string& field, Problems& problems) {
    if (!raw.is_object()) {
        problems.add(field, "expected a store item object");
        return {};
    }
    economy_required_id(raw, "ItemId", field, problems);
    economy_prices(raw, "VirtualCurrencyPrices", field, false, problems);
    economy_prices(raw, "RealCurrencyPrices", field, true, problems);
    return raw;
}

store::CurrencyType currency_type(const nlohmann::json& raw, const std::string& field,
                                  Problems& problems) {
    store::CurrencyType currency;
    if (!raw.is_object()) {
        problems.add(field, "expected a currency object");
        return currency;
    }
    currency.code = economy_required_id(raw, "CurrencyCode", field, problems);
    // An empty code has already been reported as missing, so it is passed over here to avoid a
    // second problem for the same field.
    if (!currency.code.empty() &&
        (!currency_code_ok(currency.code) || currency.code == real_money)) {
        problems.add(field + ".CurrencyCode",
                     "two capital letters or digits, and not RM (real money)");
    }
    economy_optional_text(raw, "DisplayName", field, problems);
    // A missing or null DisplayName falls back to the code, so a currency sent as GM alone is
    // displayed as GM. The test also protects the lookup after it: operator[] on a const object
    // must not be used with a key that is absent.
    currency.display_name = raw.value("DisplayName", nlohmann::json()).is_string()
                                ? raw["DisplayName"].get<std::string>()
                                : currency.code;
    if (const auto deposit = raw.find("InitialDeposit");
        deposit != raw.end() && !deposit->is_null()) {
        std::string problem;
        if (const auto amount = whole_number(*deposit, 0, balance_max, problem)) {
            currency.initial_deposit = *amount;
        } else {
            problems.add(field + ".InitialDeposit", "the deposit " + problem);
        }
    }
    return currency;
}

// Reads leniently, as it works on stored documents: a missing or malformed list gives no prices,
// and a price that is not an integer is left out. {"GM": 100, "GE": 1.5} gives GM 100 alone.
// Real-money prices are not read.
std::map<std::string, std::int64_t> prices(const nlohmann::json& item) {
    std::map<std::string, std::int64_t> found;
    const auto listed = item.find("VirtualCurrencyPrices");
    if (listed == item.end() || !listed->is_object()) {
        return found;
    }
    for (const auto& [code, price] : listed->items()) {
        if (price.is_number_integer()) {
            found[code] = price.get<std::int64_t>();
        }
    }
    return found;
}

// Fields without a value are left out rather than sent as null, so a client can take the presence
// of RemainingUses to mean that the item is counted.
nlohmann::json instance_json(const store::ItemInstanceRecord& instance) {
    nlohmann::json out = {{"ItemId", instance.item_id},
                          {"ItemInstanceId", instance.instance_id},
                          {"CatalogVersion", instance.catalog},
                          {"PurchaseDate", instance.purchase_date},
                          {"UnitPrice", instance.unit_price}};
    if (instance.item_class) {
        out["ItemClass"] = *instance.item_class;
    }
    if (instance.display_name) {
        out["DisplayName"] = *instance.display_name;
    }
    if (instance.remaining_uses) {
        out["RemainingUses"] = *instance.remaining_uses;
    }
    if (instance.unit_currency) {
        out["UnitCurrency"] = *instance.unit_currency;
    }
    if (instance.annotation) {
        out["Annotation"] = *instance.annotation;
    }
    return out;
}

// Empty text in the request counts as no name and leads to the default catalogue as well.
std::string catalog_or_default(store::BackendStore& store,
                               const std::optional<std::string>& named) {
    if (named && !named->empty()) {
        return *named;
    }
    return store.title_setting(economy_default_catalog_setting).value_or("");
}

// The first catalogue written becomes the default without being asked for. If "1.0" is written
// first and "2.0" later without the flag, the default stays "1.0"; with the flag it moves to
// "2.0".
void note_catalog(store::BackendStore& store, const std::string& catalog, bool make_default) {
    if (make_default || !store.title_setting(economy_default_catalog_setting)) {
        store.put_title_setting(economy_default_catalog_setting, catalog);
    }
}

// Clearing has to come before the writes, or it would remove the new items too. It also leaves the
// catalogue empty for a moment, so the caller's transaction should cover the whole call. The items
// must have passed catalog_item, since a missing ItemId makes at() throw.
void write_catalog(store::BackendStore& store, const std::string& catalog,
                   const std::vector<nlohmann::json>& items, bool replace) {
    if (replace) {
        store.clear_catalog(catalog);
    }
    for (const nlohmann::json& item : items) {
        store.put_catalog_item(catalog, item.at("ItemId").get<std::string>(), item.dump());
    }
}

void write_store(store::BackendStore& store, const std::string& catalog,
                 const std::string& store_id, const std::vector<nlohmann::json>& items,
                 const nlohmann::json& marketing, bool replace, const std::string& field,
                 Problems& problems) {
    // A store is kept as one document, so an update reads the old list, changes it in memory and
    // writes the whole back. A replacement starts from this empty list and never looks at the old
    // document.
    nlohmann::json listed = nlohmann::json::array();
    nlohmann::json kept_marketing = marketing;
    if (!replace) {
        if (const auto existing = store.store_document(catalog, store_id)) {
            const nlohmann::json old = nlohmann::json::parse(*existing);
            listed = old.value("Store", nlohmann::json::array());
            // Null means the request gave no marketing data. Data that was given replaces the old
            // as a whole; the two are not merged.
            if (kept_marketing.is_null()) {
                kept_marketing = old.value("MarketingData", nlohmann::json());
            }
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& id = items[i].at("ItemId").get_ref<const std::string&>();
        // The lookup sees the catalogue as it is now, so a catalogue has to be written before the
        // stores that sell from it.
        if (!store.catalog_item(catalog, id)) {
            problems.add(field + "[" + std::to_string(i) + "].ItemId",
                         "the store's catalogue has no item of this id");
            // The remaining items are still checked, so the operator learns of all unknown ids in
            // one answer.
            continue;
        }
        // Items are matched by id and changed in place, which keeps their order: a stored list A,
        // B updated with B and C becomes A, new B, C. An id given twice in one request ends up
        // once, with the later entry.
        bool replaced = false;
        for (auto& old : listed) {
            if (old.value("ItemId", "") == id) {
                old = items[i];
                replaced = true;
            }
        }
        if (!replaced) {
            listed.push_back(items[i]);
        }
    }
    // One problem stops the whole write, including problems the caller had already collected in
    // the same list.
    if (!problems.empty()) {
        return;
    }
    nlohmann::json document = {{"Store", listed}};
    if (!kept_marketing.is_null()) {
        document["MarketingData"] = kept_marketing;
    }
    store.put_store_document(catalog, store_id, document.dump());
}

// Adds and then holds the result within the balance range instead of failing: balance_max - 5 with
// a change of 10 gives balance_max, and the 5 beyond it are lost.
std::int64_t clamped_balance(std::int64_t balance, std::int64_t change) {
    const std::int64_t sum = balance + change; // both 32-bit: no 64-bit overflow
    return sum > balance_max ? balance_max : sum < balance_min ? balance_min : sum;
}

// Gives the player one item, either by adding uses to a stack they hold or by creating a new
// instance. The item is the catalogue's JSON, from which class, name and uses are copied, so later
// catalogue changes do not reach instances already granted. The stack and the count are read
// before the write, so a caller granting several items should keep them in one transaction.
store::ItemInstanceRecord grant_item(store::BackendStore& store, std::int64_t player,
                                     const std::string& catalog, const nlohmann::json& item,
                                     const std::string& now,
                                     const std::optional<std::string>& currency, std::int64_t price,
                                     const std::optional<std::string>& annotation) {
    const std::string item_id = item.at("ItemId").get<std::string>();
    std::optional<std::int64_t> uses;
    if (const auto consumable = item.find("Consumable");
        consumable != item.end() && consumable->is_object()) {
        if (const auto count = consumable->find("UsageCount");
            count != consumable->end() && count->is_number_integer()) {
            uses = count->get<std::int64_t>();
        }
    }
    // Only an item with a use count can be stacked. With UsageCount 5 and a stack of 3 left, that
    // stack is set to 8 and no instance is added. The stack is returned with its own purchase
    // date, price and annotation; the ones passed in are not used.
    if (uses && item.value("IsStackable", false)) {
        if (auto stack = store.instance_of_item(player, catalog, item_id);
            stack && stack->remaining_uses) {
            stack->remaining_uses = clamped_balance(*stack->remaining_uses, *uses);
            store.set_remaining_uses(stack->row, *stack->remaining_uses);
            return *stack;
        }
    }
    // Tested after stacking, so a player at the limit can still top up a stack. With 9,999
    // instances one more is allowed, with 10,000 none.
    if (store.item_count(player) >= limits::items_per_player) {
        throw ApiError(ApiErrorName::InvalidParams, "A player may hold at most " +
                                                        std::to_string(limits::items_per_player) +
                                                        " items");
    }
    store::ItemInstanceRecord instance;
    instance.instance_id = auth::random_id();
    instance.player = player;
    instance.catalog = catalog;
    instance.item_id = item_id;
    if (item.contains("ItemClass") && item["ItemClass"].is_string()) {
        instance.item_class = item["ItemClass"].get<std::string>();
    }
    if (item.contains("DisplayName") && item["DisplayName"].is_string()) {
        instance.display_name = item["DisplayName"].get<std::string>();
    }
    // Stays empty for an item without a UsageCount, which marks the instance as not counted.
    instance.remaining_uses = uses;
    instance.purchase_date = now;
    instance.unit_currency = currency;
    instance.unit_price = price;
    instance.annotation = annotation;
    store.add_item_instance(instance);
    return instance;
}

// Finds the item and what it costs, in the catalogue or in one of its stores. The item must be in
// the catalogue even when a store is named. An empty store id counts as none.
PricedItem priced_item(store::BackendStore& store, const std::string& catalog,
                       const std::optional<std::string>& store_id, const std::string& item_id) {
    const auto text = store.catalog_item(catalog, item_id);
    if (!text) {
        throw ApiError(ApiErrorName::ItemNotFound, "The catalogue has no item of that id");
    }
    PricedItem priced{nlohmann::json::parse(*text), {}};
    priced.prices = prices(priced.item);
    if (store_id && !store_id->empty()) {
        const auto document = store.store_document(catalog, *store_id);
        if (!document) {
            throw ApiError(ApiErrorName::StoreNotFound, "The catalogue has no store of that id");
        }
        // The list is kept in a variable of its own because entry points into it.
        const nlohmann::json listed =
            nlohmann::json::parse(*document).value("Store", nlohmann::json::array());
        const nlohmann::json* entry = nullptr;
        for (const auto& candidate : listed) {
            if (candidate.value("ItemId", "") == item_id) {
                // The search does not stop at a match, so if an id were listed twice the last
                // entry would count.
                entry = &candidate;
            }
        }
        if (entry == nullptr) {
            throw ApiError(ApiErrorName::ItemNotFound, "The store does not sell that item");
        }
        // The store's prices replace the catalogue's as a set. With GM 100 and GE 5 in the
        // catalogue and GM 80 in the store, the item costs GM 80 and can no longer be bought for
        // GE. An entry without the field keeps the catalogue's prices.
        if (entry->contains("VirtualCurrencyPrices")) {
            priced.prices = prices(*entry);
        }
    }
    return priced;
}

nlohmann::json balances_json(store::BackendStore& store, std::int64_t player) {
    // Started as an object so that a player without balances gets {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [code, balance] : store.balances(player)) {
        out[code] = balance;
    }
    return out;
}

// "2024-05-01T12:00:00Z", with or without milliseconds, as the service writes times
// ("2024-05-01T12:00:00.000Z"); nothing for any other text.
std::optional<std::string> normalised_news_time(const std::string& text) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millis = 0;
    char tail[4] = {};
    // The tail takes up to three characters after the seconds, so seven values are read and the
    // tail must be exactly Z. For "12:00:00.000Z" it holds ".00", this form fails, and the one
    // with milliseconds is tried next.
    const bool whole = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%3s", &year, &month, &day,
                                   &hour, &minute, &second, tail) == 7 &&
                       std::string(tail) == "Z";
    const bool with_millis =
        !whole &&
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%1s", &year, &month, &day, &hour,
                    &minute, &second, &millis, tail) == 8 &&
        std::string(tail) == "Z";
    // sscanf checks only how many digits there are, so month 13 or hour 24 gets this far and is
    // turned away here.
    if ((!whole && !with_millis) || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || year < 1970 ||
        year > 9999 || millis < 0 || millis > 999) {
        return std::nullopt;
    }
    char out[96]; // room for any int, which the compiler cannot rule out
    // "2024-05-01T12:00:00Z" leaves millis at 0 and is written as "2024-05-01T12:00:00.000Z". With
    // fixed widths and years of four digits, these texts sort in order of time.
    std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", year, month, day, hour,
                  minute, second, millis);
    return std::string(out);
}

} // namespace backend_service::economy
