// The leaderboards as the routes use them, behind one interface with two engines: the in-memory
// index of one instance (`MemoryRankings`) and the sorted sets of a Redis that every instance
// shares (`RedisRankings`). Both are safe to call from several threads at once, and both order
// a board the same way: the higher value first, then the earlier sequence, then the smaller
// player number.
//
// A call that cannot be answered (Redis gone, say) throws std::runtime_error; it never answers
// with a wrong position.
#pragma once

#include "server/leaderboard/leaderboard.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend_service::leaderboard {

// One statistic version's board.
struct BoardName {
    std::string_view statistic;
    std::int64_t version = 0;
};

// How an entry names its player.
struct PlayerLabel {
    std::string playfab_id;
    std::optional<std::string> display_name;

    bool operator==(const PlayerLabel&) const = default;
};

// What a board says of some players: its size, and each player's entry when they have one.
struct Placements {
    std::int64_t size = 0;
    std::vector<std::optional<RankedEntry>> entries;
};

// A run of entries in rank order, with each entry's kept label where there is one.
struct RankedRange {
    std::vector<RankedEntry> entries;
    std::vector<std::optional<PlayerLabel>> labels; // one per entry
};

// Fills an empty engine from the stored values at start: `add` once per stored value, then
// `finish`.
class RankingsFill {
public:
    virtual ~RankingsFill() = default;
    virtual void add(BoardName board, const Standing& standing) = 0;
    virtual void finish() = 0;
};

class Rankings {
public:
    virtual ~Rankings() = default;

    // Whether the engine holds nothing of the title yet and is to be filled from the database.
    virtual bool needs_fill() = 0;
    virtual std::unique_ptr<RankingsFill> fill() = 0;

    // Places the player with `value`, reached at `sequence`, moving them if already placed. A
    // standing older than the player's current one (a smaller sequence) changes nothing, so
    // that a late write of an old value never undoes a newer one.
    virtual void set(BoardName board, const Standing& standing) = 0;
    // Up to `count` entries from `start` on, in rank order, with their labels; none for an
    // unknown board.
    virtual RankedRange range(BoardName board, std::int64_t start, std::int64_t count) = 0;
    // The board's size and the entries of `players`, in the order asked.
    virtual Placements placements(BoardName board, const std::vector<std::int64_t>& players) = 0;

    // Sets a player's label, replacing the one kept; whoever changes a display name calls it.
    virtual void set_label(std::int64_t player, const PlayerLabel& label) = 0;
    // Keeps labels read from the players' rows, each only where the player has none yet (a
    // rename that lands meanwhile wins over an older row).
    virtual void add_labels(const std::vector<std::pair<std::int64_t, PlayerLabel>>& labels) = 0;
    // The kept label of each player, in the order asked.
    virtual std::vector<std::optional<PlayerLabel>>
    labels_of(const std::vector<std::int64_t>& players) = 0;
};

// Where the leaderboards live: an empty `redis` keeps them in memory; otherwise
// "redis://[[user]:password@]host[:port][/db]", with every key under `prefix` + title id + ":".
struct RankingsSettings {
    std::string redis;
    std::string prefix = "florimbo:";
    std::string title_id;
};

// The engine for `settings`; throws std::runtime_error naming the address when Redis is
// malformed or cannot be reached.
std::unique_ptr<Rankings> make_rankings(const RankingsSettings& settings);

} // namespace backend_service::leaderboard
