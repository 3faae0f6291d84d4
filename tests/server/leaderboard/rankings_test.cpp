// Both leaderboard engines against the same cases: the in-memory index and the sorted sets in a
// throwaway Redis must give the same order, positions, windows and labels.
#include "server/leaderboard/memory_rankings.h"
#include "server/leaderboard/redis_rankings.h"
#include "tests/support/throwaway_redis.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace backend_service::leaderboard;
using testing_support::ThrowawayRedis;

enum class Engine { Memory, Redis };

// A key prefix per test, so that the tests of one program keep apart on the one server.
std::string test_prefix() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string("test:") + test->test_suite_name() + "." + test->name() + ":";
}

class RankingsTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (GetParam() == Engine::Redis) {
            redis_ = ThrowawayRedis::shared();
            if (redis_ == nullptr) {
                GTEST_SKIP() << "redis-server is not installed: the Redis engine is not tested";
            }
        }
    }

    std::unique_ptr<Rankings> make() const {
        if (GetParam() == Engine::Memory) {
            return std::make_unique<MemoryRankings>();
        }
        std::string error;
        return std::make_unique<RedisRankings>(*parse_redis_address(redis_->url(), error),
                                               test_prefix());
    }

    ThrowawayRedis* redis_ = nullptr;
};

const BoardName gold{"Gold Earned", 0};

// (player, value, position) of the whole board.
using Row = std::tuple<std::int64_t, std::int32_t, std::int64_t>;
std::vector<Row> rows_of(const std::vector<RankedEntry>& entries) {
    std::vector<Row> rows;
    for (const RankedEntry& entry : entries) {
        rows.emplace_back(entry.player, entry.value, entry.position);
    }
    return rows;
}

TEST_P(RankingsTest, OrderTiesAndMovesAgreeWithTheIndex) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::string what;
        std::vector<Standing> sets; // {player, sequence, value}, in order
        std::vector<Row> board;
    };
    const std::vector<Case> cases = {
        {"equal values: the earlier sequence, then the smaller player",
         {{1, 10, 50}, {2, 11, 80}, {4, 9, 50}, {3, 9, 50}},
         {{2, 80, 0}, {3, 50, 1}, {4, 50, 2}, {1, 50, 3}}},
        {"a player moved down leaves their old place",
         {{1, 10, 50}, {2, 11, 80}, {3, 12, 60}, {2, 13, 10}},
         {{3, 60, 0}, {1, 50, 1}, {2, 10, 2}}},
        {"a player moved up to a tie goes after those who had the value",
         {{1, 10, 50}, {2, 11, 80}, {3, 12, 60}, {1, 13, 80}},
         {{2, 80, 0}, {1, 80, 1}, {3, 60, 2}}},
        {"an older standing changes nothing",
         {{1, 20, 70}, {1, 10, 90}, {2, 5, 30}},
         {{1, 70, 0}, {2, 30, 1}}},
        {"the same standing again keeps the place",
         {{1, 10, 50}, {2, 11, 50}, {1, 10, 50}},
         {{1, 50, 0}, {2, 50, 1}}},
        {"negative and extreme values, large numbers",
         {{1, 1, 0}, {2, 2, -5}, {3, 3, lowest}, {4, 4, highest}, {1LL << 40, 1LL << 50, 0}},
         {{4, highest, 0}, {1, 0, 1}, {1LL << 40, 0, 2}, {2, -5, 3}, {3, lowest, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rankings = make();
        const BoardName board{c.what, 1};
        for (const Standing& standing : c.sets) {
            rankings->set(board, standing);
        }
        EXPECT_EQ(rows_of(rankings->range(board, 0, 100).entries), c.board);
        // Every player's own placement agrees with the whole board.
        std::vector<std::int64_t> players = {999};
        for (const Row& row : c.board) {
            players.push_back(std::get<0>(row));
        }
        const Placements placed = rankings->placements(board, players);
        EXPECT_EQ(placed.size, static_cast<std::int64_t>(c.board.size()));
        ASSERT_EQ(placed.entries.size(), players.size());
        EXPECT_FALSE(placed.entries[0].has_value()) << "a player without a value";
        for (std::size_t i = 0; i < c.board.size(); ++i) {
            ASSERT_TRUE(placed.entries[i + 1].has_value());
            EXPECT_EQ(rows_of({*placed.entries[i + 1]}), std::vector<Row>{c.board[i]});
        }
    }
}

TEST_P(RankingsTest, WindowsStopAtTheEndsAndUnknownBoardsAreEmpty) {
    const auto rankings = make();
    for (std::int64_t player = 1; player <= 5; ++player) {
        rankings->set(gold, {player, player, static_cast<std::int32_t>(100 - player)});
    }
    EXPECT_EQ(rows_of(rankings->range(gold, 3, 10).entries),
              (std::vector<Row>{{4, 96, 3}, {5, 95, 4}}));
    EXPECT_EQ(rows_of(rankings->range(gold, 0, 2).entries),
              (std::vector<Row>{{1, 99, 0}, {2, 98, 1}}));
    EXPECT_TRUE(rankings->range(gold, 5, 3).entries.empty());
    EXPECT_TRUE(rankings->range(gold, 0, 0).entries.empty());

    // Another version, or another statistic whose name runs into the version, is another board.
    EXPECT_TRUE(rankings->range({"Gold Earned", 1}, 0, 10).entries.empty());
    rankings->set({"Gold Earned:0", 0}, {9, 1, 7});
    EXPECT_EQ(rankings->range(gold, 0, 10).entries.size(), 5U);
    const Placements unknown = rankings->placements({"Nobody posts this", 0}, {1, 2});
    EXPECT_EQ(unknown.size, 0);
    EXPECT_FALSE(unknown.entries.at(0) || unknown.entries.at(1));
}

TEST_P(RankingsTest, LabelsAreKeptAddedOnlyWhereMissingAndReplacedOnARename) {
    const auto rankings = make();
    rankings->add_labels({{1, {"AAAA", std::nullopt}}, {2, {"BBBB", "Blüte ✿"}}});
    rankings->add_labels({{1, {"AAAA", "stale row"}}}); // a label kept is not overwritten
    EXPECT_EQ(rankings->labels_of({2, 3, 1}),
              (std::vector<std::optional<PlayerLabel>>{PlayerLabel{"BBBB", "Blüte ✿"}, std::nullopt,
                                                       PlayerLabel{"AAAA", std::nullopt}}));
    rankings->set_label(1, {"AAAA", "Renamed"});
    EXPECT_EQ(rankings->labels_of({1}).front(), (PlayerLabel{"AAAA", "Renamed"}));

    // A page of the board comes with the labels kept.
    rankings->set(gold, {3, 1, 30});
    rankings->set(gold, {1, 2, 10});
    const RankedRange page = rankings->range(gold, 0, 5);
    EXPECT_EQ(rows_of(page.entries), (std::vector<Row>{{3, 30, 0}, {1, 10, 1}}));
    EXPECT_EQ(page.labels, (std::vector<std::optional<PlayerLabel>>{
                               std::nullopt, PlayerLabel{"AAAA", "Renamed"}}));
    EXPECT_TRUE(rankings->labels_of({}).empty());
}

TEST_P(RankingsTest, AFillFromTheStoredValuesKeepsNewerStandings) {
    const auto rankings = make();
    EXPECT_TRUE(rankings->needs_fill());
    rankings->set(gold, {1, 20, 70}); // written by another instance while this one fills
    const auto fill = rankings->fill();
    for (std::int64_t player = 1; player <= 2500; ++player) { // more than one batch
        fill->add(gold, {player, player, static_cast<std::int32_t>(player % 100)});
    }
    fill->add({"Other", 3}, {7, 1, 5});
    fill->finish();
    EXPECT_EQ(rankings->placements(gold, {1}).entries.front()->value, 70);
    EXPECT_EQ(rankings->placements(gold, {}).size, 2500);
    // Of the 25 players with 99, the one with the smallest sequence is first.
    EXPECT_EQ(rows_of(rankings->range(gold, 0, 2).entries),
              (std::vector<Row>{{99, 99, 0}, {199, 99, 1}}));
    EXPECT_EQ(rows_of(rankings->range({"Other", 3}, 0, 5).entries), (std::vector<Row>{{7, 5, 0}}));
}

TEST_P(RankingsTest, ThreadsWritingAndReadingAtOnceLoseNothing) {
    const auto rankings = make();
    constexpr int threads = 4;
    constexpr int players_each = 100;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&rankings, t] {
            for (int i = 0; i < players_each; ++i) {
                const std::int64_t player = t * players_each + i + 1;
                rankings->set(gold, {player, player, static_cast<std::int32_t>(player)});
                rankings->add_labels({{player, {"P" + std::to_string(player), std::nullopt}}});
                rankings->placements(gold, {player});
                rankings->range(gold, 0, 10);
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    const RankedRange all = rankings->range(gold, 0, threads * players_each);
    ASSERT_EQ(all.entries.size(), static_cast<std::size_t>(threads * players_each));
    for (std::size_t i = 0; i < all.entries.size(); ++i) {
        EXPECT_EQ(all.entries[i].player, threads * players_each - static_cast<std::int64_t>(i));
        EXPECT_EQ(all.labels[i]->playfab_id, "P" + std::to_string(all.entries[i].player));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RankingsTest, testing::Values(Engine::Memory, Engine::Redis),
                         [](const testing::TestParamInfo<Engine>& info) {
                             return info.param == Engine::Memory ? "Memory" : "Redis";
                         });

// Redis's own behaviour: the fill marker, a restart of the service, failures.
class RedisRankingsTest : public testing::Test {
protected:
    void SetUp() override {
        redis_ = ThrowawayRedis::shared();
        if (redis_ == nullptr) {
            GTEST_SKIP() << "redis-server is not installed";
        }
    }
    RedisAddress address(const std::string& url) const {
        std::string error;
        return *parse_redis_address(url, error);
    }
    ThrowawayRedis* redis_ = nullptr;
};

TEST_F(RedisRankingsTest, OnceFilledTheBoardsOutliveTheInstanceUntilRedisIsEmptied) {
    {
        RedisRankings first(address(redis_->url()), test_prefix());
        ASSERT_TRUE(first.needs_fill());
        const auto fill = first.fill();
        fill->add(gold, {1, 1, 10});
        fill->finish();
    }
    RedisRankings second(address(redis_->url()), test_prefix());
    EXPECT_FALSE(second.needs_fill());
    EXPECT_EQ(second.range(gold, 0, 1).entries.front().player, 1);
    RedisRankings other_title(address(redis_->url()), test_prefix() + "other:");
    EXPECT_TRUE(other_title.needs_fill());

    // Scripts lost (a restart of Redis without its data would lose both) are loaded again.
    EXPECT_EQ(redis_->command({"SCRIPT", "FLUSH"}), "+OK");
    second.set(gold, {2, 2, 20});
    EXPECT_EQ(second.placements(gold, {2}).entries.front()->position, 0);
}

TEST_F(RedisRankingsTest, AConnectionRedisClosedIsReplacedWithoutFailingTheCall) {
    RedisRankings rankings(address(redis_->url()), test_prefix());
    rankings.set(gold, {1, 1, 10});
    // As after a restart of Redis or its idle time-out: every kept connection is closed.
    EXPECT_NE(redis_->command({"CLIENT", "KILL", "TYPE", "normal"}), ":0");
    EXPECT_EQ(rankings.placements(gold, {1}).entries.front()->value, 10);
}

TEST_F(RedisRankingsTest, AnUnreachableRedisIsNamedWithoutItsPassword) {
    try {
        RedisRankings rankings(address("redis://:hunter2@127.0.0.1:1/3"), "x:");
        ADD_FAILURE() << "connected to nothing";
    } catch (const RedisFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("redis://127.0.0.1:1/3"), std::string::npos)
            << failure.what();
        EXPECT_EQ(std::string(failure.what()).find("hunter2"), std::string::npos);
    }
}

TEST_F(RedisRankingsTest, AWrongPasswordAndAKeyOfAnotherTypeFailInsteadOfAnswering) {
    EXPECT_THROW(
        RedisRankings(address("redis://:wrong@127.0.0.1:" + std::to_string(redis_->port())),
                      test_prefix()),
        RedisFailure);
    RedisRankings rankings(address(redis_->url()), test_prefix());
    redis_->command({"SET", test_prefix() + "board:Gold Earned:0", "not a sorted set"});
    EXPECT_THROW(rankings.range(gold, 0, 10).entries, RedisFailure);
    EXPECT_THROW(rankings.set(gold, {1, 1, 1}), RedisFailure);
    // The connection that saw the error answers the next call.
    EXPECT_TRUE(rankings.range({"Fine", 0}, 0, 10).entries.empty());
}

TEST_F(RedisRankingsTest, ARedisThatGoesAwayFailsEveryCallAfter) {
    auto own = std::make_unique<ThrowawayRedis>();
    RedisRankings rankings(address(own->url()), "x:");
    rankings.set(gold, {1, 1, 10});
    own.reset();
    EXPECT_THROW(rankings.range(gold, 0, 10).entries, RedisFailure);
    EXPECT_THROW(rankings.placements(gold, {1}), RedisFailure);
}

} // namespace
