// Every leaderboard of the title, one per statistic name and version, built from the stored
// statistics at start and kept up to date by each write; and the label (id, display name) of
// every player a board has shown, so that a page of entries is read from memory, not row by row.
#pragma once

#include "server/leaderboard/leaderboard.h"
#include "server/leaderboard/rankings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace backend_service::leaderboard {

class LeaderboardIndex {
public:
    // The board of one statistic version, created empty on first use.
    Leaderboard& board(std::string_view statistic, std::int64_t version);
    // The board when any player has a value on it; nothing otherwise.
    const Leaderboard* find(std::string_view statistic, std::int64_t version) const;

    // Sets a player's label; whoever changes a display name sets it again.
    void set_label(std::int64_t player, PlayerLabel label);
    const PlayerLabel* label_of(std::int64_t player) const;

private:
    std::map<std::pair<std::string, std::int64_t>, Leaderboard, std::less<>> boards_;
    std::unordered_map<std::int64_t, PlayerLabel> labels_;
};

} // namespace backend_service::leaderboard
