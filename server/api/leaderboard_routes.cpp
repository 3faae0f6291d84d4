// Leaderboard reads. Positions come from the in-memory index; each entry's id and display name
// from the player's row the first time a board shows them, from the index's labels after. A
// version not given means the statistic's current one.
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

nlohmann::json entry_json(RouteCall& call, const RankedEntry& entry) {
    if (const auto* label = call.state.boards.label_of(entry.player)) {
        return entry_json(*label, entry);
    }
    // Labels are read from the player's row the first time a board shows them, then kept.
    const auto player = call.store().player(entry.player);
    leaderboard::PlayerLabel label{player ? player->playfab_id : std::string(),
                                   player ? player->display_name : std::nullopt};
    if (player) {
        call.state.boards.set_label(entry.player, label);
    }
    return entry_json(label, entry);
}

nlohmann::json board_result(RouteCall& call, const std::vector<RankedEntry>& entries,
                            std::int64_t version) {
    nlohmann::json list = nlohmann::json::array();
    for (const RankedEntry& entry : entries) {
        list.push_back(entry_json(call, entry));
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
    const std::lock_guard boards_guard(call.state.boards_lock);
    const auto* board = call.state.boards.find(request.statistic, version);
    return board_result(
        call, board ? board->range(request.start, request.count) : std::vector<RankedEntry>{},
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
    const std::lock_guard boards_guard(call.state.boards_lock);
    const auto* board = call.state.boards.find(request.statistic, version);
    const std::int64_t size = board ? board->size() : 0;
    if (const auto position = board ? board->position_of(target->number) : std::nullopt) {
        return board_result(
            call, board->range(window_start(*position, size, request.count), request.count),
            version);
    }
    // A player without a value stands after the last place with 0, below the entries above.
    std::vector<RankedEntry> entries;
    if (board) {
        const std::int64_t above = std::min(request.count - 1, size);
        entries = board->range(size - above, above);
    }
    entries.push_back(RankedEntry{target->number, 0, size});
    return board_result(call, entries, version);
}

nlohmann::json get_friend_leaderboard(RouteCall& call) {
    const BoardRequest request = read_board_request(call.fields, true);
    call.fields.flag("IncludeFacebookFriends");
    call.fields.flag("IncludeSteamFriends");
    call.fields.text("XboxToken");
    call.fields.check();
    const std::int64_t version = version_of(call, request);
    const std::lock_guard boards_guard(call.state.boards_lock);
    const auto* board = call.state.boards.find(request.statistic, version);
    if (board == nullptr) {
        return board_result(call, {}, version);
    }
    // The player and their friends who have a value, in the board's order, placed anew.
    std::vector<std::int64_t> positions;
    const auto place = [&](std::int64_t player) {
        if (const auto position = board->position_of(player)) {
            positions.push_back(*position);
        }
    };
    place(call.player().number);
    for (const store::FriendRecord& entry : call.store().friends(call.player().number)) {
        place(entry.player.number);
    }
    std::sort(positions.begin(), positions.end());
    std::vector<RankedEntry> entries;
    const auto size = static_cast<std::int64_t>(positions.size());
    for (std::int64_t at = request.start; at < size && at < request.start + request.count; ++at) {
        const RankedEntry ranked = board->range(positions[static_cast<std::size_t>(at)], 1).front();
        entries.push_back(RankedEntry{ranked.player, ranked.value, at});
    }
    return board_result(call, entries, version);
}

} // namespace backend_service::routes
