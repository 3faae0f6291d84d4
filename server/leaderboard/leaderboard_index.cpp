// The title's leaderboards by statistic and version.
#include "server/leaderboard/leaderboard_index.h"

namespace backend_service::leaderboard {

// Holds boards in one map and player labels in another, with no lock of its own, so callers must
// serialise access. `board` creates what it misses, while `find` and `label_of` give null instead.
// Their pointers lead into the maps, not to copies.
Leaderboard& LeaderboardIndex::board(std::string_view statistic, std::int64_t version) {
    return boards_[{std::string(statistic), version}];
}

const Leaderboard* LeaderboardIndex::find(std::string_view statistic, std::int64_t version) const {
    const auto found = boards_.find(std::pair{std::string(statistic), version});
    return found == boards_.end() ? nullptr : &found->second;
}

void LeaderboardIndex::set_label(std::int64_t player, PlayerLabel label) {
    labels_[player] = std::move(label);
}

const PlayerLabel* LeaderboardIndex::label_of(std::int64_t player) const {
    const auto found = labels_.find(player);
    return found == labels_.end() ? nullptr : &found->second;
}

} // namespace backend_service::leaderboard
