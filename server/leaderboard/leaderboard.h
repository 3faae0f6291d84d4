// The ranking of one statistic version, kept in memory as an order-statistics tree so that a
// player's position and any window of the board are found in O(log n), never by a scan.
//
// Order: the higher value first; of two equal values, the one reached earlier (the smaller
// sequence number) first; then the smaller player number, so that the order is total.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace backend_service::leaderboard {

struct RankedEntry {
    std::int64_t player = 0;
    std::int32_t value = 0;
    std::int64_t position = 0; // 0 for the first place
};

class Leaderboard {
public:
    Leaderboard();
    ~Leaderboard();
    Leaderboard(Leaderboard&&) noexcept;
    Leaderboard& operator=(Leaderboard&&) noexcept;

    // Places the player with `value`, reached at `sequence`; moves them if already placed.
    void set(std::int64_t player, std::int32_t value, std::int64_t sequence);

    std::int64_t size() const;
    std::optional<std::int64_t> position_of(std::int64_t player) const;
    // Up to `count` entries from `start` on, in rank order.
    std::vector<RankedEntry> range(std::int64_t start, std::int64_t count) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

} // namespace backend_service::leaderboard
