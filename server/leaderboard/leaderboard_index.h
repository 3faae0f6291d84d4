// Every leaderboard of the title, one per statistic name and version, built from the stored
// statistics at start and kept up to date by each write.
#pragma once

#include "server/leaderboard/leaderboard.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace backend_service::leaderboard {

class LeaderboardIndex {
public:
    // The board of one statistic version, created empty on first use.
    Leaderboard& board(std::string_view statistic, std::int64_t version);
    // The board when any player has a value on it; nothing otherwise.
    const Leaderboard* find(std::string_view statistic, std::int64_t version) const;

private:
    std::map<std::pair<std::string, std::int64_t>, Leaderboard, std::less<>> boards_;
};

} // namespace backend_service::leaderboard
