// Player statistics: named signed 32-bit values per player, kept per statistic version. A
// write also moves the player on the statistic's leaderboard.
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/route_handlers.h"
#include "server/api/title_settings.h"

#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace backend_service::routes {

namespace {

// One entry of the request's Statistics array, as read_updates parsed it. The fields can be relied
// on only after the caller's check() has passed, since an entry with problems keeps an empty name
// or a value of 0.
struct StatisticUpdate {
    std::string at; // "Statistics[2]": where the request holds it
    std::string name;
    std::int32_t value = 0;
    // Empty when the client named no version, which means the current one. 64 bits hold the whole
    // unsigned 32-bit range and compare directly with the store's version.
    std::optional<std::int64_t> version;
};

// Problems are noted in `f` and not thrown, so one answer can list those of several entries. The
// caller has to run check() before it uses the result.
std::vector<StatisticUpdate> read_updates(RequestFields& f) {
    std::vector<StatisticUpdate> updates;
    const nlohmann::json* items = f.array("Statistics", true);
    if (items == nullptr) {
        return updates;
    }
    // An oversized array is refused before its entries are looked at, which also bounds how many
    // notes one request can cause.
    if (items->size() > limits::statistics_per_update) {
        f.note("Statistics", "The Statistics field may hold at most " +
                                 std::to_string(limits::statistics_per_update) + " updates.");
        return updates;
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        const std::string at = "Statistics[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            f.note(at, "Each statistic update must be an object.");
            // Without an object there are no fields to look up, but the entries after it are still
            // checked.
            continue;
        }
        StatisticUpdate update;
        update.at = at;
        const auto name = item.find("StatisticName");
        // The type test has to come before get_ref, which throws when the json value is not a
        // string.
        if (name == item.end() || !name->is_string() ||
            name->get_ref<const std::string&>().empty()) {
            f.note(at + ".StatisticName", "The StatisticName field is required.");
        } else if (name->get_ref<const std::string&>().size() > limits::identifier_bytes) {
            f.note(at + ".StatisticName", "The StatisticName field is too long.");
        } else {
            update.name = name->get<std::string>();
        }
        std::string problem;
        const auto value = item.find("Value");
        if (value == item.end() || value->is_null()) {
            f.note(at + ".Value", "The Value field is required.");
        } else if (const auto n = whole_number(*value, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max(), problem)) {
            update.value = static_cast<std::int32_t>(*n);
        } else {
            f.note(at + ".Value", "The Value field " + problem + ".");
        }
        // A null Version counts as not given; otherwise it must lie between 0 and 4294967295.
        if (const auto version = item.find("Version");
            version != item.end() && !version->is_null()) {
            update.version =
                whole_number(*version, 0, std::numeric_limits<std::uint32_t>::max(), problem);
            if (!update.version) {
                f.note(at + ".Version", "The Version field " + problem + ".");
            }
        }
        updates.push_back(std::move(update));
    }
    return updates;
}

// A statistic the title may not add, or a player may not hold, refuses the whole update.
void check_counts(store::BackendStore& store, std::int64_t player, std::int64_t title_before,
                  std::int64_t player_before) {
    // Counted after the writes and inside the same transaction, so statistics this request created
    // are included.
    const std::int64_t title_after = store.statistic_count();
    // Being over the limit is refused only if this request raised the count. A title at the limit
    // that adds one is refused, while a title already over it, say after the limit was lowered,
    // can still update the statistics it has.
    if (title_after > limits::statistics_per_title && title_after > title_before) {
        throw ApiError(ApiErrorName::InvalidParams, "The title has no room for more statistics",
                       {{"Statistics",
                         {"A title may have at most " +
                          std::to_string(limits::statistics_per_title) + " statistics."}}});
    }
    const std::int64_t player_after = store.player_statistic_count(player);
    // The same rule for one player: new values for statistics already held pass even above the
    // limit.
    if (player_after > limits::statistics_per_player && player_after > player_before) {
        throw ApiError(ApiErrorName::InvalidParams, "The player holds too many statistics",
                       {{"Statistics",
                         {"A player may hold at most " +
                          std::to_string(limits::statistics_per_player) + " statistics."}}});
    }
}

} // namespace

nlohmann::json get_player_statistics(RouteCall& call) {
    RequestFields& f = call.fields;
    const auto names = f.texts("StatisticNames", limits::statistic_names_per_request);
    f.check();
    std::unordered_set<std::string> wanted;
    if (names) {
        wanted.insert(names->begin(), names->end());
    }
    nlohmann::json statistics = nlohmann::json::array();
    for (const store::StatisticRecord& record :
         call.store().current_statistics(call.player().number)) {
        // Without StatisticNames every current statistic is returned; with an empty list none is.
        // A requested name the player has no record for is simply absent from the answer, not an
        // error.
        if (names && !wanted.contains(record.name)) {
            continue;
        }
        statistics.push_back(
            {{"StatisticName", record.name}, {"Value", record.value}, {"Version", record.version}});
    }
    return {{"Statistics", statistics}};
}

nlohmann::json update_player_statistics(RouteCall& call) {
    // The title setting is tested before the body is read, so a title that has this switched off
    // gives the same answer whatever was posted.
    if (!title_flag(call.store(), allow_client_statistics)) {
        throw ApiError(ApiErrorName::APINotEnabledForGameClientAccess,
                       "This title does not let clients post player statistics");
    }
    RequestFields& f = call.fields;
    const std::vector<StatisticUpdate> updates = read_updates(f);
    f.check();

    // A statistic named twice is checked twice and written once, with its last value.
    std::unordered_map<std::string_view, std::size_t> last_of;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        // Later entries overwrite earlier ones: for the names A, B, A the map ends as A = 2 and B
        // = 1, so entry 0 is skipped in the write loop. The keys are views into `updates`, which
        // must stay alive and unchanged while the map is used.
        last_of[updates[i].name] = i;
    }

    store::BackendStore& store = call.store();
    const std::int64_t player = call.player().number;
    std::vector<store::StatisticRecord> written;
    auto transaction = store.begin();
    // Both counts must be taken before the first create_statistic, because check_counts compares
    // them with the counts after the writes.
    const std::int64_t title_before = store.statistic_count();
    const std::int64_t player_before = store.player_statistic_count(player);
    for (std::size_t i = 0; i < updates.size(); ++i) {
        const StatisticUpdate& update = updates[i];
        store.create_statistic(update.name);
        const std::int64_t current = store.statistic_version(update.name).value_or(0);
        // With current version 3, an update naming 2 is closed, one naming 4 does not exist, and
        // one naming 3 or nothing goes on. A throw here also keeps earlier entries of the request
        // from being committed.
        if (update.version && *update.version < current) {
            throw ApiError(ApiErrorName::StatisticVersionClosedForWrites,
                           "The version " + update.at +
                               " names is closed; the current version is " +
                               std::to_string(current));
        }
        if (update.version && *update.version > current) {
            throw ApiError(ApiErrorName::StatisticVersionInvalid,
                           "The version " + update.at +
                               " names does not exist; the current version is " +
                               std::to_string(current));
        }
        if (last_of[update.name] != i) {
            continue;
        }
        // An unchanged value keeps its place among equal values; a new one goes after them.
        const auto previous = store.player_statistic(player, update.name, current);
        // If the stored value is 50 with sequence 7, posting 50 keeps 7, while posting 60, or a
        // first value, draws a new sequence.
        const std::int64_t sequence = previous && previous->value == update.value
                                          ? previous->sequence
                                          : store.next_statistic_sequence();
        store::StatisticRecord record{player, update.name, current, update.value, sequence};
        store.put_player_statistic(record);
        written.push_back(std::move(record));
    }
    // This has to run before commit(), as its throw is what refuses the whole update.
    check_counts(store, player, title_before, player_before);
    transaction.commit();
    // Only committed values reach the leaderboards.
    if (!written.empty()) {
        call.state.rankings->add_labels(
            {{player, {call.player().playfab_id, call.player().display_name}}});
    }
    // `written` holds one record per name, since repeated names were skipped above. Each goes to
    // the board of its name and version with the sequence that was stored, so both sides order
    // equal values by the same number.
    for (const store::StatisticRecord& record : written) {
        call.state.rankings->set({record.name, record.version},
                                 {record.player, record.sequence, record.value});
    }
    return nlohmann::json::object();
}

} // namespace backend_service::routes
