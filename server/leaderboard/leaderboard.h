// The ranking of one statistic version, kept in memory so that a player's position and any
// window of the board are found in O(log n), never by a scan.
//
// Order: the higher value first; of two equal values, the one reached earlier (the smaller
// sequence number) first; then the smaller player number, so that the order is total.
//
// The entries stand in sorted blocks of a few hundred, with a Fenwick tree over the blocks'
// sizes for positions: 24 bytes an entry and 16 a player, a tenth of what a node-based tree
// costs, and a board of a million is built from its rows with one sort.
#pragma once

#include "server/leaderboard/player_table.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace backend_service::leaderboard {

struct RankedEntry {
    std::int64_t player = 0;
    std::int32_t value = 0;
    std::int64_t position = 0; // 0 for the first place
};

// One player's value on a board and when they reached it.
struct Standing {
    std::int64_t player = 0;
    std::int64_t sequence = 0;
    std::int32_t value = 0;
};

class Leaderboard {
public:
    // Replaces the board with `standings`, one per player (the last one counts for a player
    // named twice).
    void assign(std::vector<Standing> standings);

    // Places the player with `value`, reached at `sequence`; moves them if already placed.
    void set(std::int64_t player, std::int32_t value, std::int64_t sequence);

    std::int64_t size() const { return size_; }
    std::optional<std::int64_t> position_of(std::int64_t player) const;
    // The player's value and sequence here; nothing when they have no value.
    std::optional<Standing> standing_of(std::int64_t player) const;
    // Up to `count` entries from `start` on, in rank order.
    std::vector<RankedEntry> range(std::int64_t start, std::int64_t count) const;

private:
    struct Placed {
        std::int64_t sequence = 0;
        std::int32_t value = 0;
    };

    // The block that holds `standing`, or would hold it if placed.
    std::size_t block_for(const Standing& standing) const;
    void insert(const Standing& standing);
    void erase(const Standing& standing);
    void split(std::size_t block);
    void rebuild_counts();
    void add_count(std::size_t block, std::int64_t delta);
    // Entries in the blocks before `block`.
    std::int64_t entries_before(std::size_t block) const;
    // The block holding position `position`, and the entries before it.
    std::pair<std::size_t, std::int64_t> block_at(std::int64_t position) const;

    std::vector<std::vector<Standing>> blocks_;
    std::vector<std::int64_t> counts_; // Fenwick tree over the blocks' sizes, 1-based
    PlayerTable<Placed> placed_;
    std::int64_t size_ = 0;
};

} // namespace backend_service::leaderboard
