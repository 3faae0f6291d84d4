// Leaderboard reads. Positions come from the rankings (in memory or in Redis); each entry's id
// and display name from the player's row the first time a board shows them, from the rankings'
// labels after. A version not given means the statistic's current one.
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/route_handlers.h"

#include <algorithm>
#include <limits>

namespace backend_service::routes {

namespace {

using leaderboard::RankedEntry;

struct BoardRequest {
    std::string statistic;
    std::int64_t start = 0;
    std::int64_t count = limits::default_results;
    std::optional<std::int64_t> version;
};

BoardRequest read_board_request(RequestFields& f, bool has_start) {
    BoardRequest request;
    request.statistic = f.required_text("StatisticName");
    if (has_start) {
        request.start =
            f.integer("StartPosition", 0, std::numeric_limits<std::int32_t>::max()).value_or(0);
    }
    request.count =
        f.integer("MaxResultsCount", 1, limits::max_results).value_or(limits::default_results);
    request.version = f.integer("Version", 0, std::numeric_limits<std::uint32_t>::max());
    f.flag("UseSpecificVersion");
    f.object("ProfileConstraints");
    return request;
}

std::int64_t version_of(RouteCall& call, const BoardRequest& request) {
    return request.version.value_or(call.store().statistic_version(request.statistic).value_or(0));
}

nlohmann::json entry_json(const leaderboard::PlayerLabel& label, const RankedEntry& entry) {
    nlohmann::json json = {
        {"PlayFabId", label.playfab_id}, {"Position", entry.position}, {"StatValue", entry.value}};
    if (label.display_name) {
        json["DisplayName"] = *label.display_name;
    }
    return json;
}

// The entries with their labels: those `range` came without are asked of the rankings, and
// those the rankings lack are read from the players' rows, then kept.
nlohmann::json board_result(RouteCall& call, leaderboard::RankedRange range, std::int64_t version) {
    leaderboard::Rankings& rankings = *call.state.rankings;
    std::vector<RankedEntry>& entries = range.entries;
    auto& labels = range.labels;
    if (labels.size() < entries.size()) {
        std::vector<std::int64_t> players;
        for (std::size_t i = labels.size(); i < entries.size(); ++i) {
            players.push_back(entries[i].player);
        }
        for (auto& label : rankings.labels_of(players)) {
            labels.push_back(std::move(label));
        }
    }
    std::vector<std::pair<std::int64_t, leaderboard::PlayerLabel>> read;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (labels[i]) {
            continue;
        }
        const auto player = call.store().player(entries[i].player);
        labels[i] = leaderboard::PlayerLabel{player ? player->playfab_id : std::string(),
                                             player ? player->display_name : std::nullopt};
        if (player) {
            read.emplace_back(entries[i].player, *labels[i]);
        }
    }
    rankings.add_labels(read);
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        list.push_back(entry_json(*labels[i], entries[i]));
    }
    return {{"Leaderboard", list}, {"Version", version}};
}

// `count` entries around `position` on a board of `size`: the player in the middle (one more
// below than above for an even count), shifted to stay on the board near its ends.
std::int64_t window_start(std::int64_t position, std::int64_t size, std::int64_t count) {
    std::int64_t start = position - (count - 1) / 2;
    start = std::min(start, size - count);
    return std::max<std::int64_t>(start, 0);
}

} // namespace

nlohmann::json get_leaderboard(RouteCall& call) {
    const BoardRequest request = read_board_request(call.fields, true);
    call.fields.check();
    const std::int64_t version = version_of(call, request);
    return board_result(
        call,
        call.state.rankings->range({request.statistic, version}, request.start, request.count),
        version);
}

nlohmann::json get_leaderboard_around_player(RouteCall& call) {
    const BoardRequest request = read_board_request(call.fields, false);
    const auto playfab_id = call.fields.text("PlayFabId");
    call.fields.check();
    std::optional<store::PlayerRecord> target = call.caller;
    if (playfab_id && *playfab_id != call.player().playfab_id) {
        target = call.store().player_by_id(*playfab_id);
        if (!target) {
            throw ApiError(ApiErrorName::AccountNotFound, "User not found");
        }
    }
    const std::int64_t version = version_of(call, request);
    leaderboard::Rankings& rankings = *call.state.rankings;
    const leaderboard::BoardName board{request.statistic, version};
    const leaderboard::Placements placed = rankings.placements(board, {target->number});
    if (const auto& entry = placed.entries.front()) {
        return board_result(
            call,
            rankings.range(board, window_start(entry->position, placed.size, request.count),
                           request.count),
            version);
    }
    // A player without a value stands after the last place with 0, below the entries above.
    const std::int64_t above = std::min(request.count - 1, placed.size);
    leaderboard::RankedRange entries = rankings.range(board, placed.size - above, above);
    entries.entries.push_back(RankedEntry{target->number, 0, placed.size});
    return board_result(call, std::move(entries), version);
}

nlohmann::json get_friend_leaderboard(RouteCall& call) {
    const BoardRequest request = read_board_request(call.fields, true);
    call.fields.flag("IncludeFacebookFriends");
    call.fields.flag("IncludeSteamFriends");
    call.fields.text("XboxToken");
    call.fields.check();
    const std::int64_t version = version_of(call, request);
    // The player and their friends who have a value, in the board's order, placed anew.
    std::vector<std::int64_t> players = {call.player().number};
    for (const store::FriendRecord& entry : call.store().friends(call.player().number)) {
        players.push_back(entry.player.number);
    }
    std::vector<RankedEntry> ranked;
    for (const auto& entry :
         call.state.rankings->placements({request.statistic, version}, players).entries) {
        if (entry) {
            ranked.push_back(*entry);
        }
    }
    std::sort(ranked.begin(), ranked.end(),
              [](const RankedEntry& a, const RankedEntry& b) { return a.position < b.position; });
    std::vector<RankedEntry> entries;
    const auto size = static_cast<std::int64_t>(ranked.size());
    for (std::int64_t at = request.start; at < size && at < request.start + request.count; ++at) {
        const RankedEntry& entry = ranked[static_cast<std::size_t>(at)];
        entries.push_back(RankedEntry{entry.player, entry.value, at});
    }
    return board_result(call, {std::move(entries), {}}, version);
}

} // namespace backend_service::routes
