// The order-statistics tree behind a leaderboard: libstdc++'s policy-based red-black tree with
// subtree sizes, plus a map from player to the key under which they stand.
#include "server/leaderboard/leaderboard.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <tuple>
#include <unordered_map>

namespace backend_service::leaderboard {

namespace {

struct Key {
    std::int32_t value;
    std::int64_t sequence;
    std::int64_t player;
};

struct RankOrder {
    bool operator()(const Key& a, const Key& b) const {
        return std::tuple(-std::int64_t{a.value}, a.sequence, a.player) <
               std::tuple(-std::int64_t{b.value}, b.sequence, b.player);
    }
};

using RankTree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, RankOrder, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

} // namespace

struct Leaderboard::Tree {
    RankTree ranks;
    std::unordered_map<std::int64_t, Key> keys;
};

Leaderboard::Leaderboard() : tree_(std::make_unique<Tree>()) {}
Leaderboard::~Leaderboard() = default;
Leaderboard::Leaderboard(Leaderboard&&) noexcept = default;
Leaderboard& Leaderboard::operator=(Leaderboard&&) noexcept = default;

void Leaderboard::set(std::int64_t player, std::int32_t value, std::int64_t sequence) {
    const Key key{value, sequence, player};
    if (const auto placed = tree_->keys.find(player); placed != tree_->keys.end()) {
        tree_->ranks.erase(placed->second);
        placed->second = key;
    } else {
        tree_->keys.emplace(player, key);
    }
    tree_->ranks.insert(key);
}

std::int64_t Leaderboard::size() const {
    return static_cast<std::int64_t>(tree_->ranks.size());
}

std::optional<std::int64_t> Leaderboard::position_of(std::int64_t player) const {
    const auto placed = tree_->keys.find(player);
    if (placed == tree_->keys.end()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(tree_->ranks.order_of_key(placed->second));
}

std::vector<RankedEntry> Leaderboard::range(std::int64_t start, std::int64_t count) const {
    std::vector<RankedEntry> entries;
    if (start < 0 || count <= 0 || start >= size()) {
        return entries;
    }
    auto at = tree_->ranks.find_by_order(static_cast<std::size_t>(start));
    for (std::int64_t position = start; at != tree_->ranks.end() && position < start + count;
         ++at, ++position) {
        entries.push_back(RankedEntry{at->player, at->value, position});
    }
    return entries;
}

} // namespace backend_service::leaderboard
