// Checking and applying the operator's seed document.
#include "server/api/seed.h"

#include "server/api/data_limits.h"
#include "server/api/data_rules.h"
#include "server/api/economy_rules.h"
#include "server/api/route_handlers.h"
#include "server/api/title_settings.h"
#include "server/api/utc_time.h"
#include "server/auth/secure_random.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend_service {

namespace {

// Turns the operator's seed document into stored data in two stages. `apply_seed` first walks the
// document's parts and has the `read_` functions check them and collect the results in memory; the
// first problem ends the run through `refuse`, with the store still untouched. It then opens one
// transaction, writes the shared data and settings, has `write_economy` write the rest, and
// commits, so a seed is applied whole or not at all. A SharedChange is one collected write to the
// title or publisher data, and one without a value removes its key.
struct SharedChange {
    store::SharedDataStore store;
    std::string key;
    std::optional<std::string> value;
};

// Short enough for an error line: values can be a megabyte of text.
std::string shown(const nlohmann::json& value) {
    // Compact output with no indentation. The replace handler matters: by default dump throws on
    // text that is not valid UTF-8, and the message being built would be lost.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A text of up to 60 bytes is shown whole; one of 61 is cut to 57 plus three dots, so the
    // result never passes 60.
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// Ends the seed at its first problem. As it never returns, callers can go on to use the value they
// have just checked without an else branch.
[[noreturn]] void refuse(const std::string& field, const std::string& problem) {
    throw std::runtime_error("seed: " + field + ": " + problem);
}

void read_data(const nlohmann::json& part, const std::string& name, store::SharedDataStore which,
               std::vector<SharedChange>& changes) {
    if (!part.is_object()) {
        refuse(name, "expected an object of key to text, got " + shown(part));
    }
    for (const auto& [raw_key, value] : part.items()) {
        const std::string field = name + "." + raw_key;
        // The trimmed key is the one checked and stored, while `field` keeps the raw one so that
        // the operator can find it in the document. Keys "a" and "a " both become "a" and leave
        // two changes, applied one after the other.
        const std::string key = trimmed(raw_key);
        if (const std::string problem = key_problem(key); !problem.empty()) {
            refuse(field, problem);
        }
        if (key.size() > limits::key_bytes) {
            refuse(field, "keys may be at most " + std::to_string(limits::key_bytes) + " bytes");
        }
        if (value.is_null()) {
            changes.push_back({which, key, std::nullopt});
        } else if (!value.is_string()) {
            refuse(field, "expected text (or null to remove the key), got " + shown(value));
        } else if (value.get_ref<const std::string&>().size() > limits::shared_value_bytes) {
            refuse(field, "values may be at most " + std::to_string(limits::shared_value_bytes) +
                              " bytes");
        } else {
            changes.push_back({which, key, value.get<std::string>()});
        }
    }
}

struct SeedCatalog {
    std::string name;
    bool make_default = false;
    std::vector<nlohmann::json> items;
};

struct SeedStore {
    std::string catalog;
    std::string store_id;
    std::vector<nlohmann::json> items;
    nlohmann::json marketing;
    // Where the list stands in the document, such as stores[0].Store. write_store reports its
    // problems after reading has ended, when the index is no longer at hand.
    std::string field;
};

// Everything of the economy a seed sets.
struct SeedEconomy {
    std::vector<store::CurrencyType> currencies;
    std::vector<SeedCatalog> catalogs;
    std::vector<SeedStore> stores;
    std::vector<store::NewsRecord> news;
    // Without a value when the seed does not name the part, which leaves the stored setting alone;
    // an empty list gives "[]", and that is stored.
    std::optional<std::string> cloud_functions; // a JSON list
};

// Reports the first problem alone, since `refuse` throws. The readers call it after each entry, so
// an entry with a problem never reaches the write stage.
void refuse_problems(const economy::Problems& problems) {
    if (!problems.empty()) {
        refuse(problems.list.front().first, problems.list.front().second);
    }
}

// Returns the very object it was given, not a copy, so the argument must outlive the result.
const nlohmann::json& seed_list(const nlohmann::json& part, const std::string& name) {
    if (!part.is_array()) {
        refuse(name, "expected a list, got " + shown(part));
    }
    return part;
}

// Reads a required identifier. `name` is both the key looked up and the end of the reported field,
// as in catalogs[0].CatalogVersion. The limit counts bytes, not characters.
std::string seed_text(const nlohmann::json& entry, const std::string& field, const char* name) {
    const auto found = entry.find(name);
    if (found == entry.end() || !found->is_string() ||
        found->get_ref<const std::string&>().empty()) {
        refuse(field + "." + name, "required: non-empty text");
    }
    if (found->get_ref<const std::string&>().size() > limits::economy_id_bytes) {
        refuse(field + "." + name,
               "at most " + std::to_string(limits::economy_id_bytes) + " bytes");
    }
    return found->get<std::string>();
}

void read_currencies(const nlohmann::json& part, SeedEconomy& seeded) {
    const auto& listed = seed_list(part, "virtualCurrencies");
    for (std::size_t i = 0; i < listed.size(); ++i) {
        economy::Problems problems;
        seeded.currencies.push_back(economy::currency_type(
            listed[i], "virtualCurrencies[" + std::to_string(i) + "]", problems));
        refuse_problems(problems);
    }
}

void read_catalogs(const nlohmann::json& part, SeedEconomy& seeded) {
    const auto& listed = seed_list(part, "catalogs");
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::string field = "catalogs[" + std::to_string(i) + "]";
        if (!listed[i].is_object()) {
            refuse(field,
                   "expected an object with CatalogVersion and Catalog, got " + shown(listed[i]));
        }
        SeedCatalog catalog;
        catalog.name = seed_text(listed[i], field, "CatalogVersion");
        const nlohmann::json make_default = listed[i].value("SetAsDefaultCatalog", false);
        if (!make_default.is_boolean()) {
            refuse(field + ".SetAsDefaultCatalog",
                   "expected true or false, got " + shown(make_default));
        }
        catalog.make_default = make_default.get<bool>();
        // A missing Catalog reads as an empty list, but an explicit null is refused by seed_list.
        // The local variable keeps the value alive for `items`, which refers to it.
        const nlohmann::json catalog_part = listed[i].value("Catalog", nlohmann::json::array());
        const auto& items = seed_list(catalog_part, field + ".Catalog");
        for (std::size_t j = 0; j < items.size(); ++j) {
            economy::Problems problems;
            catalog.items.push_back(economy::catalog_item(
                items[j], field + ".Catalog[" + std::to_string(j) + "]", catalog.name, problems));
            refuse_problems(problems);
        }
        seeded.catalogs.push_back(std::move(catalog));
    }
}

void read_stores(const nlohmann::json& part, SeedEconomy& seeded) {
    const auto& listed = seed_list(part, "stores");
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::string field = "stores[" + std::to_string(i) + "]";
        if (!listed[i].is_object()) {
            refuse(field, "expected an object with CatalogVersion, StoreId and Store, got " +
                              shown(listed[i]));
        }
        SeedStore store;
        store.field = field + ".Store";
        store.catalog = seed_text(listed[i], field, "CatalogVersion");
        store.store_id = seed_text(listed[i], field, "StoreId");
        store.marketing = listed[i].value("MarketingData", nlohmann::json());
        const nlohmann::json store_part = listed[i].value("Store", nlohmann::json::array());
        const auto& items = seed_list(store_part, store.field);
        for (std::size_t j = 0; j < items.size(); ++j) {
            economy::Problems problems;
            store.items.push_back(economy::store_item(
                items[j], store.field + "[" + std::to_string(j) + "]", problems));
            refuse_problems(problems);
        }
        seeded.stores.push_back(std::move(store));
    }
}

void read_news(const nlohmann::json& part, SeedEconomy& seeded) {
    const auto& listed = seed_list(part, "news");
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::string field = "news[" + std::to_string(i) + "]";
        if (!listed[i].is_object()) {
            refuse(field,
                   "expected an object with Title, Body and Timestamp, got " + shown(listed[i]));
        }
        // An absent field reads as null and so fails the same test as a wrong type, while empty
        // text passes. The lookups below depend on this loop: [] on a const object requires that
        // the key exists.
        for (const char* name : {"Title", "Body", "Timestamp"}) {
            if (!listed[i].value(name, nlohmann::json()).is_string()) {
                refuse(field + "." + name, "required: text");
            }
        }
        const auto when = economy::normalised_news_time(listed[i]["Timestamp"].get<std::string>());
        if (!when) {
            refuse(field + ".Timestamp", "expected a UTC time such as 2024-05-01T12:00:00Z, got " +
                                             shown(listed[i]["Timestamp"]));
        }
        // The id stays empty until write_economy finds that the item is new. The time kept is the
        // normalised one, which the lookup there uses.
        seeded.news.push_back(store::NewsRecord{"", *when, listed[i]["Title"].get<std::string>(),
                                                listed[i]["Body"].get<std::string>()});
    }
}

void read_cloud_functions(const nlohmann::json& part, SeedEconomy& seeded) {
    const auto& listed = seed_list(part, "cloudScriptFunctions");
    const auto known = routes::cloud_function_names();
    std::string names;
    for (const std::string_view name : known) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // The type test must come first: get<std::string> throws on a value that is not text, and
        // the operator would see that error in place of the known names.
        if (!listed[i].is_string() ||
            std::find(known.begin(), known.end(), listed[i].get<std::string>()) == known.end()) {
            refuse("cloudScriptFunctions[" + std::to_string(i) + "]",
                   "unknown function " + shown(listed[i]) + " (known: " + names + ")");
        }
    }
    seeded.cloud_functions = listed.dump();
}

// Expects the caller's open transaction. Currencies and catalogues go first, so that they are
// already written when the stores, which name a catalogue, follow.
void write_economy(store::BackendStore& store, const SeedEconomy& seeded) {
    for (const store::CurrencyType& currency : seeded.currencies) {
        store.put_currency(currency);
    }
    for (const SeedCatalog& catalog : seeded.catalogs) {
        economy::write_catalog(store, catalog.name, catalog.items, true);
        economy::note_catalog(store, catalog.name, catalog.make_default);
    }
    for (const SeedStore& listed : seeded.stores) {
        economy::Problems problems;
        economy::write_store(store, listed.catalog, listed.store_id, listed.items, listed.marketing,
                             true, listed.field, problems);
        refuse_problems(problems); // the transaction is rolled back: nothing is applied
    }
    // The seed is applied at every start: a news item it already added is not added again.
    for (store::NewsRecord news : seeded.news) {
        // An item counts as already added when its time and title match. A changed Body alone is
        // therefore not stored, and a changed Title adds a second item.
        if (!store.news_exists(news.timestamp, news.title)) {
            news.news_id = auth::random_id();
            store.add_news(news);
        }
    }
    if (seeded.cloud_functions) {
        store.put_title_setting(cloud_script_functions, *seeded.cloud_functions);
    }
}

} // namespace

void apply_seed(store::BackendStore& store, const nlohmann::json& seed) {
    if (!seed.is_object()) {
        refuse("(document)", "expected an object, got " + shown(seed));
    }
    std::vector<SharedChange> changes;
    std::vector<std::pair<std::string, std::string>> settings;
    SeedEconomy seeded;
    // nlohmann::json keeps object keys sorted, so parts are read by name and not as written, for
    // example catalogs before news. This decides which problem is reported first; the order of the
    // kinds of writes below is fixed.
    for (const auto& [name, part] : seed.items()) {
        if (name == "titleData") {
            read_data(part, name, store::SharedDataStore::Title, changes);
        } else if (name == "publisherData") {
            read_data(part, name, store::SharedDataStore::Publisher, changes);
        } else if (name == "titleSettings") {
            if (!part.is_object()) {
                refuse(name, "expected an object, got " + shown(part));
            }
            for (const auto& [setting, value] : part.items()) {
                const std::string field = name + "." + setting;
                if (std::find(std::begin(title_flags), std::end(title_flags), setting) ==
                    std::end(title_flags)) {
                    std::string known;
                    for (const std::string_view flag : title_flags) {
                        known += (known.empty() ? "" : ", ") + std::string(flag);
                    }
                    refuse(field, "unknown setting (known: " + known + ")");
                }
                if (!value.is_boolean()) {
                    refuse(field, "expected true or false, got " + shown(value));
                }
                settings.emplace_back(setting, value.get<bool>() ? "true" : "false");
            }
        } else if (name == "virtualCurrencies") {
            read_currencies(part, seeded);
        } else if (name == "catalogs") {
            read_catalogs(part, seeded);
        } else if (name == "stores") {
            read_stores(part, seeded);
        } else if (name == "news") {
            read_news(part, seeded);
        } else if (name == "cloudScriptFunctions") {
            read_cloud_functions(part, seeded);
        } else {
            // A misspelt part stops the seed; skipping it would leave the operator believing it
            // had been applied.
            refuse(name, "unknown part (known: titleData, publisherData, titleSettings, "
                         "virtualCurrencies, catalogs, stores, news, cloudScriptFunctions)");
        }
    }

    // Opened once every part has been read, so a refusal above has nothing to undo.
    auto transaction = store.begin();
    for (const SharedChange& change : changes) {
        if (change.value) {
            store.put_shared_data(change.store, change.key, *change.value);
        } else {
            store.remove_shared_data(change.store, change.key);
        }
    }
    for (const auto& [name, value] : settings) {
        store.put_title_setting(name, value);
    }
    write_economy(store, seeded);
    // Must stay last: an exception before it leaves the transaction uncommitted and the store as
    // it was.
    transaction.commit();
}

} // namespace backend_service
