// Checking and applying the operator's seed document.
#include "server/api/seed.h"

#include "server/api/data_limits.h"
#include "server/api/data_rules.h"
#include "server/api/title_settings.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend_service {

namespace {

struct SharedChange {
    store::SharedDataStore store;
    std::string key;
    std::optional<std::string> value;
};

// Short enough for an error line: values can be a megabyte of text.
std::string shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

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

} // namespace

void apply_seed(store::BackendStore& store, const nlohmann::json& seed) {
    if (!seed.is_object()) {
        refuse("(document)", "expected an object, got " + shown(seed));
    }
    std::vector<SharedChange> changes;
    std::vector<std::pair<std::string, std::string>> settings;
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
                if (setting != allow_client_statistics) {
                    refuse(field,
                           "unknown setting (known: " + std::string(allow_client_statistics) + ")");
                }
                if (!value.is_boolean()) {
                    refuse(field, "expected true or false, got " + shown(value));
                }
                settings.emplace_back(setting, value.get<bool>() ? "true" : "false");
            }
        } else {
            refuse(name, "unknown part (known: titleData, publisherData, titleSettings)");
        }
    }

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
    transaction.commit();
}

} // namespace backend_service
