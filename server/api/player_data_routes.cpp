// Player data: each player's key-value entries (title-specific and publisher-wide), readable
// by the player, their Public entries by any player, all of them by the operator.
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/data_rules.h"
#include "server/api/route_handlers.h"
#include "server/api/utc_time.h"

#include <limits>
#include <unordered_map>

namespace backend_service::routes {

namespace {

using store::Permission;
using store::PlayerDataStore;
using store::PlayerRecord;

constexpr auto max_version = std::numeric_limits<std::int64_t>::max();

std::string_view permission_text(Permission permission) {
    return permission == Permission::Public ? "Public" : "Private";
}

enum class Reader { Owner, OtherPlayer };

// GetUserDataResult: Data (key to UserDataRecord), DataVersion, PlayFabId.
nlohmann::json read_player_data(RouteCall& call, PlayerDataStore which, const PlayerRecord& owner,
                                Reader reader, const std::vector<std::string>& keys,
                                std::optional<std::int64_t> if_changed_from) {
    store::BackendStore& store = call.store();
    const std::int64_t version = store.player_data_version(which, owner.number);
    nlohmann::json data = nlohmann::json::object();
    if (!if_changed_from || version > *if_changed_from) {
        for (const auto& [key, entry] : store.player_data(which, owner.number, keys)) {
            if (reader == Reader::OtherPlayer && entry.permission != Permission::Public) {
                continue;
            }
            data[key] = {{"Value", entry.value},
                         {"LastUpdated", entry.last_updated},
                         {"Permission", permission_text(entry.permission)}};
        }
    }
    return {{"PlayFabId", owner.playfab_id}, {"Data", data}, {"DataVersion", version}};
}

// A client's read: their own entries, or another player's Public ones.
nlohmann::json client_read(RouteCall& call, PlayerDataStore which) {
    RequestFields& f = call.fields;
    const auto keys = f.texts("Keys", limits::keys_per_read).value_or(std::vector<std::string>{});
    const auto playfab_id = f.text("PlayFabId");
    const auto since = f.integer("IfChangedFromDataVersion", 0, max_version);
    f.check();
    if (!playfab_id || *playfab_id == call.player().playfab_id) {
        return read_player_data(call, which, call.player(), Reader::Owner, keys, since);
    }
    const auto other = call.store().player_by_id(*playfab_id);
    if (!other) {
        throw ApiError(ApiErrorName::AccountNotFound, "User not found");
    }
    return read_player_data(call, which, *other, Reader::OtherPlayer, keys, since);
}

using DataChange = store::PlayerDataChange; // the value is a view into the request's body

// One change per key, in the order of the request: a key named again (after trimming, or in
// Data and KeysToRemove both) takes its last change and counts once.
class DataChanges {
public:
    void add(std::string key, std::optional<std::string_view> value) {
        const auto [at, added] = index_.try_emplace(key, changes_.size());
        if (added) {
            changes_.push_back({std::move(key), value});
        } else {
            changes_[at->second].value = value;
        }
    }
    const std::vector<DataChange>& list() const { return changes_; }

private:
    std::vector<DataChange> changes_;
    std::unordered_map<std::string, std::size_t> index_;
};

// A write may not take the player beyond what one player may hold; a player already beyond it
// (from before the limits) may still write what does not grow their data.
void check_usage(const store::DataUsage& before, const store::DataUsage& after) {
    if (after.keys > limits::keys_per_player && after.keys > before.keys) {
        throw ApiError(ApiErrorName::TooManyKeys, "A player may hold at most " +
                                                      std::to_string(limits::keys_per_player) +
                                                      " data keys");
    }
    if (after.bytes > limits::data_bytes_per_player && after.bytes > before.bytes) {
        throw ApiError(ApiErrorName::DataLengthExceeded,
                       "A player's data may be at most " +
                           std::to_string(limits::data_bytes_per_player) +
                           " bytes of keys and values");
    }
}

} // namespace

nlohmann::json get_user_data(RouteCall& call) {
    return client_read(call, PlayerDataStore::Title);
}

nlohmann::json get_user_publisher_data(RouteCall& call) {
    return client_read(call, PlayerDataStore::Publisher);
}

nlohmann::json admin_get_user_data(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string playfab_id = f.required_text("PlayFabId");
    const auto keys = f.texts("Keys", limits::keys_per_read).value_or(std::vector<std::string>{});
    const auto since = f.integer("IfChangedFromDataVersion", 0, max_version);
    f.check();
    const auto owner = call.store().player_by_id(playfab_id);
    if (!owner) {
        throw ApiError(ApiErrorName::AccountNotFound, "User not found");
    }
    return read_player_data(call, PlayerDataStore::Title, *owner, Reader::Owner, keys, since);
}

nlohmann::json update_user_data(RouteCall& call) {
    RequestFields& f = call.fields;
    DataChanges changes;
    if (const nlohmann::json* data = f.object("Data")) {
        for (const auto& [raw_key, value] : data->items()) {
            std::string key = trimmed(raw_key);
            if (const std::string problem = key_problem(key); !problem.empty()) {
                f.note("Data", "Data " + problem + ".");
            } else if (value.is_string()) {
                changes.add(std::move(key), value.get_ref<const std::string&>());
            } else if (value.is_null()) {
                changes.add(std::move(key), std::nullopt);
            } else {
                f.note("Data", "Data values must be strings, or null to remove the key.");
            }
        }
    }
    for (const std::string& raw_key :
         f.texts("KeysToRemove").value_or(std::vector<std::string>{})) {
        std::string key = trimmed(raw_key);
        if (const std::string problem = key_problem(key); !problem.empty()) {
            f.note("KeysToRemove", "KeysToRemove " + problem + ".");
        } else {
            changes.add(std::move(key), std::nullopt);
        }
    }
    Permission permission = Permission::Private;
    if (const auto text = f.text("Permission")) {
        if (*text == "Public") {
            permission = Permission::Public;
        } else if (*text != "Private") {
            f.note("Permission", "The Permission field must be \"Private\" or \"Public\".");
        }
    }
    f.check();

    if (changes.list().size() > limits::keys_per_update) {
        throw ApiError(ApiErrorName::TooManyKeys, "One update may change at most " +
                                                      std::to_string(limits::keys_per_update) +
                                                      " keys");
    }
    for (const DataChange& change : changes.list()) {
        if (change.key.size() > limits::key_bytes) {
            throw ApiError(ApiErrorName::KeyLengthExceeded, "Keys may be at most " +
                                                                std::to_string(limits::key_bytes) +
                                                                " bytes long");
        }
        if (change.value && change.value->size() > limits::player_value_bytes) {
            throw ApiError(ApiErrorName::DataLengthExceeded,
                           "A player data value may be at most " +
                               std::to_string(limits::player_value_bytes) + " bytes");
        }
    }

    const std::string now = utc_text(call.now);
    std::int64_t version = 0;
    // Only now, and with SQLite in a group with other writers: everything above needs no
    // database.
    call.write([&](store::BackendStore& store) {
        call.check_session();
        const std::int64_t player = call.player().number;
        // The usage before and after the writes, from the index of sizes: a refusal rolls them
        // back.
        const store::PlayerDataUpdate update = store.update_player_data(
            PlayerDataStore::Title, player, changes.list(), permission, now);
        check_usage(update.before, update.after);
        version = update.version;
    });
    return {{"DataVersion", version}};
}

} // namespace backend_service::routes
