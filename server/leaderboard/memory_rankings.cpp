// The in-memory engine: every call takes the engine's lock once, so a route's question is
// answered from one state of the boards.
#include "server/leaderboard/memory_rankings.h"

#include <map>

namespace backend_service::leaderboard {

// One scan of the stored values, then one sort per board.
class MemoryRankingsFill final : public RankingsFill {
public:
    // Keeps a reference, so the rankings must outlive the fill.
    explicit MemoryRankingsFill(MemoryRankings& rankings) : rankings_(rankings) {}

    // Collects in the fill's own map without the engine's lock, so `set` and the reads can go on
    // during the scan.
    void add(BoardName board, const Standing& standing) override {
        standings_[{std::string(board.statistic), board.version}].push_back(standing);
    }

    void finish() override {
        // Held over all boards, so no write can slip in between the empty check below and the
        // filling of a board.
        const std::lock_guard hold(rankings_.mutex_);
        for (auto& [board, entries] : standings_) {
            Leaderboard& placed = rankings_.index_.board(board.first, board.second);
            // An empty board has no standing that could be newer, so the whole vector is handed
            // over without comparing sequences.
            if (placed.size() == 0) {
                placed.assign(std::move(entries));
                continue;
            }
            // A board written meanwhile keeps its newer standings.
            for (const Standing& standing : entries) {
                rankings_.set_locked(placed, standing);
            }
        }
        standings_.clear();
    }

private:
    MemoryRankings& rankings_;
    std::map<std::pair<std::string, std::int64_t>, std::vector<Standing>> standings_;
};

std::unique_ptr<RankingsFill> MemoryRankings::fill() {
    return std::make_unique<MemoryRankingsFill>(*this);
}

void MemoryRankings::set(BoardName board, const Standing& standing) {
    const std::lock_guard hold(mutex_);
    set_locked(index_.board(board.statistic, board.version), standing);
}

// Compares sequences, not values: with 8 kept, a standing of sequence 7 is dropped even if its
// value is higher. An equal sequence is written again. The caller must hold the lock, as this
// method takes none.
void MemoryRankings::set_locked(Leaderboard& board, const Standing& standing) {
    if (const auto current = board.standing_of(standing.player);
        current && current->sequence > standing.sequence) {
        return;
    }
    board.set(standing.player, standing.value, standing.sequence);
}

RankedRange MemoryRankings::range(BoardName board, std::int64_t start, std::int64_t count) {
    const std::lock_guard hold(mutex_);
    RankedRange range;
    // `find`, unlike `board`, adds no empty board when a reader asks for an unknown name.
    if (const Leaderboard* entries = index_.find(board.statistic, board.version)) {
        range.entries = entries->range(start, count);
    }
    range.labels.reserve(range.entries.size());
    for (const RankedEntry& entry : range.entries) {
        const PlayerLabel* label = index_.label_of(entry.player);
        // The label is copied while the lock is held, because the pointer leads into the index. A
        // missing label still takes a slot, which keeps `labels` parallel to `entries`.
        range.labels.push_back(label ? std::optional(*label) : std::nullopt);
    }
    return range;
}

Placements MemoryRankings::placements(BoardName board, const std::vector<std::int64_t>& players) {
    const std::lock_guard hold(mutex_);
    Placements placed;
    // Sized before the board is looked up, so an unknown board also answers one empty slot per
    // player, with size 0.
    placed.entries.resize(players.size());
    const Leaderboard* entries = index_.find(board.statistic, board.version);
    if (entries == nullptr) {
        return placed;
    }
    placed.size = entries->size();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto standing = entries->standing_of(players[i]);
        if (standing) {
            // The position is dereferenced unchecked: `standing_of` has just found the player, and
            // the lock keeps the board unchanged between the two calls.
            placed.entries[i] =
                RankedEntry{players[i], standing->value, *entries->position_of(players[i])};
        }
    }
    return placed;
}

void MemoryRankings::set_label(std::int64_t player, const PlayerLabel& label) {
    const std::lock_guard hold(mutex_);
    index_.set_label(player, label);
}

void MemoryRankings::add_labels(const std::vector<std::pair<std::int64_t, PlayerLabel>>& labels) {
    const std::lock_guard hold(mutex_);
    for (const auto& [player, label] : labels) {
        // The check and the write share one lock, so a rename through `set_label` cannot land
        // between them and be overwritten.
        if (index_.label_of(player) == nullptr) {
            index_.set_label(player, label);
        }
    }
}

std::vector<std::optional<PlayerLabel>>
MemoryRankings::labels_of(const std::vector<std::int64_t>& players) {
    const std::lock_guard hold(mutex_);
    std::vector<std::optional<PlayerLabel>> labels;
    labels.reserve(players.size());
    for (const std::int64_t player : players) {
        const PlayerLabel* label = index_.label_of(player);
        // A player without a label gets an empty slot, so result i belongs to `players[i]`.
        labels.push_back(label ? std::optional(*label) : std::nullopt);
    }
    return labels;
}

} // namespace backend_service::leaderboard
