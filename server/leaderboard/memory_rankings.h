// The leaderboards of one instance, in its memory: the index of sorted blocks under a lock of
// its own, filled from the database at every start. It cannot see what other instances write,
// so it serves a service that runs alone.
#pragma once

#include "server/leaderboard/leaderboard_index.h"
#include "server/leaderboard/rankings.h"

#include <mutex>

namespace backend_service::leaderboard {

class MemoryRankings final : public Rankings {
public:
    // Always: memory starts empty.
    bool needs_fill() override { return true; }
    std::unique_ptr<RankingsFill> fill() override;

    void set(BoardName board, const Standing& standing) override;
    RankedRange range(BoardName board, std::int64_t start, std::int64_t count) override;
    Placements placements(BoardName board, const std::vector<std::int64_t>& players) override;

    void set_label(std::int64_t player, const PlayerLabel& label) override;
    void add_labels(const std::vector<std::pair<std::int64_t, PlayerLabel>>& labels) override;
    std::vector<std::optional<PlayerLabel>>
    labels_of(const std::vector<std::int64_t>& players) override;

private:
    friend class MemoryRankingsFill;

    // `set` with the lock held.
    static void set_locked(Leaderboard& board, const Standing& standing);

    std::mutex mutex_;
    LeaderboardIndex index_;
};

} // namespace backend_service::leaderboard
