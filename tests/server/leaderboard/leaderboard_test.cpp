// The in-memory ranking: order, ties, moves and windows, checked against a sorted list.
#include "server/leaderboard/leaderboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace {

using backend_service::leaderboard::Leaderboard;
using backend_service::leaderboard::RankedEntry;

std::vector<std::int64_t> players_of(const std::vector<RankedEntry>& entries) {
    std::vector<std::int64_t> players;
    for (const RankedEntry& entry : entries) {
        players.push_back(entry.player);
    }
    return players;
}

TEST(Leaderboard, RanksByValueThenByEarlierSequenceThenByPlayer) {
    Leaderboard board;
    board.set(1, 50, 10);
    board.set(2, 80, 11);
    board.set(3, 50, 9);
    board.set(4, 50, 9);
    EXPECT_EQ(players_of(board.range(0, 10)), (std::vector<std::int64_t>{2, 3, 4, 1}));
    EXPECT_EQ(board.position_of(4), 2);
    EXPECT_EQ(board.position_of(99), std::nullopt);

    board.set(2, 10, 12); // a player who moves leaves their old place
    EXPECT_EQ(board.size(), 4);
    EXPECT_EQ(players_of(board.range(0, 10)), (std::vector<std::int64_t>{3, 4, 1, 2}));
    EXPECT_EQ(board.range(3, 5).front().position, 3);
    EXPECT_TRUE(board.range(4, 1).empty());
    EXPECT_TRUE(board.range(0, 0).empty());
}

TEST(Leaderboard, AgreesWithASortedListThroughRandomUpdates) {
    std::mt19937 random(7);
    Leaderboard board;
    std::map<std::int64_t, std::tuple<std::int32_t, std::int64_t>> truth;
    for (std::int64_t sequence = 1; sequence <= 3000; ++sequence) {
        const std::int64_t player = random() % 300;
        const auto value = static_cast<std::int32_t>(random() % 50) - 25;
        board.set(player, value, sequence);
        truth[player] = {value, sequence};
    }
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> sorted;
    for (const auto& [player, state] : truth) {
        sorted.emplace_back(-std::get<0>(state), std::get<1>(state), player);
    }
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(board.size(), static_cast<std::int64_t>(sorted.size()));
    const auto all = board.range(0, board.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::int64_t player = std::get<2>(sorted[i]);
        ASSERT_EQ(all[i].player, player);
        ASSERT_EQ(all[i].value, -std::get<0>(sorted[i]));
        ASSERT_EQ(board.position_of(player), static_cast<std::int64_t>(i));
    }
}

} // namespace
