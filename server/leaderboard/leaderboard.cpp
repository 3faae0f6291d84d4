// The sorted blocks behind a leaderboard. A block splits in two when it grows to twice the
// size it is built with and goes when it is empty; either rebuilds the Fenwick tree, which
// costs one pass over the blocks' sizes, once every few hundred changes at most.
#include "server/leaderboard/leaderboard.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace backend_service::leaderboard {

namespace {

constexpr std::size_t block_size = 256;

bool ranks_before(const Standing& a, const Standing& b) {
    if (a.value != b.value) {
        return a.value > b.value;
    }
    if (a.sequence != b.sequence) {
        return a.sequence < b.sequence;
    }
    return a.player < b.player;
}

bool same(const Standing& a, const Standing& b) {
    return a.player == b.player && a.value == b.value && a.sequence == b.sequence;
}

} // namespace

void Leaderboard::assign(std::vector<Standing> standings) {
    placed_ = {};
    for (const Standing& standing : standings) {
        placed_[standing.player] = {standing.sequence, standing.value};
    }
    // A player named twice keeps only the standing that was named last.
    std::erase_if(standings, [this](const Standing& standing) {
        const Placed& kept = *placed_.find(standing.player);
        return kept.sequence != standing.sequence || kept.value != standing.value;
    });
    std::sort(standings.begin(), standings.end(), ranks_before);
    standings.erase(std::unique(standings.begin(), standings.end(), same), standings.end());

    blocks_.clear();
    for (auto from = standings.begin(); from != standings.end();) {
        const auto to = from + std::min<std::ptrdiff_t>(block_size, standings.end() - from);
        blocks_.emplace_back(from, to);
        from = to;
    }
    size_ = static_cast<std::int64_t>(standings.size());
    rebuild_counts();
}

void Leaderboard::set(std::int64_t player, std::int32_t value, std::int64_t sequence) {
    if (Placed* placed = placed_.find(player)) {
        erase({player, placed->sequence, placed->value});
    }
    placed_[player] = {sequence, value};
    insert({player, sequence, value});
}

std::optional<std::int64_t> Leaderboard::position_of(std::int64_t player) const {
    const Placed* placed = placed_.find(player);
    if (placed == nullptr) {
        return std::nullopt;
    }
    const Standing standing{player, placed->sequence, placed->value};
    const std::size_t block = block_for(standing);
    const auto& entries = blocks_[block];
    const auto at = std::lower_bound(entries.begin(), entries.end(), standing, ranks_before);
    return entries_before(block) + (at - entries.begin());
}

std::optional<Standing> Leaderboard::standing_of(std::int64_t player) const {
    const Placed* placed = placed_.find(player);
    if (placed == nullptr) {
        return std::nullopt;
    }
    return Standing{player, placed->sequence, placed->value};
}

std::vector<RankedEntry> Leaderboard::range(std::int64_t start, std::int64_t count) const {
    std::vector<RankedEntry> entries;
    if (start < 0 || count <= 0 || start >= size_) {
        return entries;
    }
    const std::int64_t end = std::min(size_, start + count);
    entries.reserve(static_cast<std::size_t>(end - start));
    auto [block, before] = block_at(start);
    auto at = static_cast<std::size_t>(start - before);
    for (std::int64_t position = start; position < end; ++position, ++at) {
        if (at == blocks_[block].size()) {
            ++block;
            at = 0;
        }
        const Standing& standing = blocks_[block][at];
        entries.push_back(RankedEntry{standing.player, standing.value, position});
    }
    return entries;
}

std::size_t Leaderboard::block_for(const Standing& standing) const {
    // The first block whose last entry does not rank before the standing; the last block
    // for a standing below every entry.
    std::size_t low = 0;
    std::size_t high = blocks_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (ranks_before(blocks_[middle].back(), standing)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return std::min(low, blocks_.size() - 1);
}

void Leaderboard::insert(const Standing& standing) {
    ++size_;
    if (blocks_.empty()) {
        blocks_.push_back({standing});
        rebuild_counts();
        return;
    }
    const std::size_t block = block_for(standing);
    auto& entries = blocks_[block];
    entries.insert(std::lower_bound(entries.begin(), entries.end(), standing, ranks_before),
                   standing);
    if (entries.size() >= 2 * block_size) {
        split(block);
    } else {
        add_count(block, 1);
    }
}

void Leaderboard::erase(const Standing& standing) {
    --size_;
    const std::size_t block = block_for(standing);
    auto& entries = blocks_[block];
    entries.erase(std::lower_bound(entries.begin(), entries.end(), standing, ranks_before));
    if (entries.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
        rebuild_counts();
    } else {
        add_count(block, -1);
    }
}

void Leaderboard::split(std::size_t block) {
    auto& entries = blocks_[block];
    const auto half = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2);
    std::vector<Standing> upper(half, entries.end());
    entries.erase(half, entries.end());
    entries.shrink_to_fit();
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
    rebuild_counts();
}

void Leaderboard::rebuild_counts() {
    const std::size_t n = blocks_.size();
    counts_.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        counts_[i] += static_cast<std::int64_t>(blocks_[i - 1].size());
        if (const std::size_t parent = i + (i & (~i + 1)); parent <= n) {
            counts_[parent] += counts_[i];
        }
    }
}

void Leaderboard::add_count(std::size_t block, std::int64_t delta) {
    for (std::size_t i = block + 1; i < counts_.size(); i += i & (~i + 1)) {
        counts_[i] += delta;
    }
}

std::int64_t Leaderboard::entries_before(std::size_t block) const {
    std::int64_t sum = 0;
    for (std::size_t i = block; i > 0; i -= i & (~i + 1)) {
        sum += counts_[i];
    }
    return sum;
}

std::pair<std::size_t, std::int64_t> Leaderboard::block_at(std::int64_t position) const {
    const std::size_t n = blocks_.size();
    std::size_t block = 0;
    std::int64_t before = 0;
    for (std::size_t step = std::bit_floor(n); step > 0; step >>= 1) {
        if (block + step <= n && before + counts_[block + step] <= position) {
            block += step;
            before += counts_[block];
        }
    }
    return {block, before};
}

} // namespace backend_service::leaderboard
