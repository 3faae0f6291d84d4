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
using backend_service::leaderboard::Standing;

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

// The board's whole order and every player's position, against a sorted copy of `truth`
// (player -> value, sequence).
void expect_agrees(const Leaderboard& board,
                   const std::map<std::int64_t, std::tuple<std::int32_t, std::int64_t>>& truth) {
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> sorted;
    for (const auto& [player, state] : truth) {
        sorted.emplace_back(-std::get<0>(state), std::get<1>(state), player);
    }
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(board.size(), static_cast<std::int64_t>(sorted.size()));
    const auto all = board.range(0, board.size());
    ASSERT_EQ(all.size(), sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::int64_t player = std::get<2>(sorted[i]);
        ASSERT_EQ(all[i].player, player) << "at " << i;
        ASSERT_EQ(all[i].value, -std::get<0>(sorted[i]));
        ASSERT_EQ(all[i].position, static_cast<std::int64_t>(i));
        ASSERT_EQ(board.position_of(player), static_cast<std::int64_t>(i));
    }
}

// Boards small and large enough to span many blocks, built by posts or in one go, then moved
// about: each move takes a player out of one place and puts them in another.
TEST(Leaderboard, AgreesWithASortedListThroughRandomUpdates) {
    struct Case {
        const char* name;
        std::int64_t players;
        int values; // fewer values: more ties
        bool built_in_one_go;
        int updates;
    };
    const Case cases[] = {
        {"small board, many ties", 300, 50, false, 3000},
        {"many blocks from posts", 5000, 1000000, false, 20000},
        {"many blocks built at once", 5000, 40, true, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        Leaderboard board;
        std::map<std::int64_t, std::tuple<std::int32_t, std::int64_t>> truth;
        std::int64_t sequence = 0;
        const auto value_of = [&] { return static_cast<std::int32_t>(random() % c.values) - 20; };
        if (c.built_in_one_go) {
            std::vector<Standing> standings;
            for (std::int64_t player = 1; player <= c.players; ++player) {
                standings.push_back({player, ++sequence, value_of()});
                truth[player] = {standings.back().value, sequence};
            }
            std::shuffle(standings.begin(), standings.end(), random);
            board.assign(std::move(standings));
            expect_agrees(board, truth);
        }
        for (int update = 0; update < c.updates; ++update) {
            const std::int64_t player = static_cast<std::int64_t>(random() % c.players) + 1;
            const std::int32_t value = value_of();
            board.set(player, value, ++sequence);
            truth[player] = {value, sequence};
        }
        expect_agrees(board, truth);
    }
}

// The ends of a board of several blocks: a player who moves to the top or to the bottom, every
// entry of the first block leaving it, and windows that run past the last place.
TEST(Leaderboard, MovesToTheTopAndBottomAcrossBlocks) {
    Leaderboard board;
    std::vector<Standing> standings;
    std::map<std::int64_t, std::tuple<std::int32_t, std::int64_t>> truth;
    for (std::int64_t player = 1; player <= 2000; ++player) {
        standings.push_back({player, player, static_cast<std::int32_t>(player % 7)});
        truth[player] = {static_cast<std::int32_t>(player % 7), player};
    }
    board.assign(standings);
    std::int64_t sequence = 2000;
    const auto post = [&](std::int64_t player, std::int32_t value) {
        board.set(player, value, ++sequence);
        truth[player] = {value, sequence};
    };
    post(1000, 100); // to the top
    EXPECT_EQ(board.position_of(1000), 0);
    post(1000, -100); // to the very bottom
    EXPECT_EQ(board.position_of(1000), 1999);
    post(1001, -100); // the same value later: below the one who reached it first
    EXPECT_EQ(board.position_of(1001), 1999);
    // Every player of the top block drops to the bottom, so the block empties and goes.
    for (const RankedEntry& entry : board.range(0, 300)) {
        post(entry.player, -50);
    }
    expect_agrees(board, truth);
    EXPECT_EQ(board.range(1995, 10).size(), 5u);
    EXPECT_EQ(board.range(1999, 10).front().player, 1001);
    EXPECT_TRUE(board.range(-1, 10).empty());
}

TEST(Leaderboard, BuiltInOneGoKeepsTheLastStandingOfAPlayerNamedTwice) {
    Leaderboard board;
    board.assign({{1, 1, 10}, {2, 2, 20}, {1, 3, 30}, {3, 4, 20}, {3, 4, 20}});
    EXPECT_EQ(players_of(board.range(0, 10)), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(board.size(), 3);
    board.assign({});
    EXPECT_EQ(board.size(), 0);
    EXPECT_EQ(board.position_of(1), std::nullopt);
    board.set(5, 1, 1);
    EXPECT_EQ(board.position_of(5), 0);
}

} // namespace
