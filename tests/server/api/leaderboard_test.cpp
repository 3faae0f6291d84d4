// Leaderboard reads over the service: order and ties, paging, the window around a player, the
// board of the player and their friends, and the boards after a restart; each with the
// leaderboards in memory and in a throwaway Redis.
#include "tests/server/api/api_fixture.h"
#include "tests/support/throwaway_redis.h"

namespace {

using namespace api_testing;

enum class Engine { Memory, Redis };

class Leaderboards : public ApiFixture, public testing::WithParamInterface<Engine> {
protected:
    std::vector<Player> players;

    void SetUp() override {
        if (GetParam() == Engine::Redis) {
            const auto* redis = testing_support::ThrowawayRedis::shared();
            if (redis == nullptr) {
                GTEST_SKIP() << "redis-server is not installed: the Redis engine is not tested";
            }
            const auto* test = testing::UnitTest::GetInstance()->current_test_info();
            settings.redis = redis->url();
            settings.redis_prefix = std::string("test:") + test->name() + ":";
        }
        allow_client_statistics();
    }

    // Player i posts values[i], in that order, one second apart.
    void post_all(const std::vector<int>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (players.size() <= i) {
                players.push_back(login("player-" + std::to_string(i)));
            }
            post(players[i], values[i]);
        }
    }
    void post(const Player& player, int value) {
        now += std::chrono::seconds(1);
        ASSERT_EQ(call("Client/UpdatePlayerStatistics",
                       {{"Statistics", {{{"StatisticName", "Gold Earned"}, {"Value", value}}}}},
                       player.ticket)
                      .status,
                  200);
    }
    json board(const std::string& route, json body, const Player& as) {
        body["StatisticName"] = "Gold Earned";
        const Answer answer = call(route, body, as.ticket);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.data()["Leaderboard"];
    }
    // The player numbers (index in `players`) of a board's entries, in order.
    std::vector<int> who(const json& entries) const {
        std::vector<int> numbers;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            for (std::size_t i = 0; i < players.size(); ++i) {
                if (entries[e]["PlayFabId"] == players[i].playfab_id) {
                    numbers.push_back(static_cast<int>(i));
                }
            }
            EXPECT_EQ(entries[e]["Position"], entries[0]["Position"].get<int>() + int(e));
        }
        return numbers;
    }
};

TEST_P(Leaderboards, HigherValuesRankFirstAndEqualValuesByWhoReachedThemFirst) {
    post_all({50, 80, 50, -3, 80});
    const json top = board("Client/GetLeaderboard", {{"StartPosition", 0}}, players[0]);
    EXPECT_EQ(who(top), (std::vector<int>{1, 4, 0, 2, 3}));
    EXPECT_EQ(top[0]["Position"], 0);
    EXPECT_EQ(top[4]["StatValue"], -3);
    EXPECT_FALSE(top[0].contains("DisplayName"));

    // Posting the same value again keeps the place; a new value goes after those who had it.
    post(players[1], 80);
    post(players[0], 49);
    post(players[0], 50);
    EXPECT_EQ(who(board("Client/GetLeaderboard", json::object(), players[0])),
              (std::vector<int>{1, 4, 2, 0, 3}));

    reopen();
    EXPECT_EQ(who(board("Client/GetLeaderboard", json::object(), players[0])),
              (std::vector<int>{1, 4, 2, 0, 3}));
}

TEST_P(Leaderboards, PagesFollowStartPositionAndMaxResultsCount) {
    std::vector<int> values;
    for (int v = 0; v < 25; ++v) {
        values.push_back(100 - v);
    }
    post_all(values);
    EXPECT_EQ(board("Client/GetLeaderboard", json::object(), players[0]).size(), 10u);
    const json page = board("Client/GetLeaderboard",
                            {{"StartPosition", 20}, {"MaxResultsCount", 100}}, players[0]);
    EXPECT_EQ(who(page), (std::vector<int>{20, 21, 22, 23, 24}));
    EXPECT_EQ(page[0]["Position"], 20);
    EXPECT_TRUE(board("Client/GetLeaderboard", {{"StartPosition", 25}}, players[0]).empty());
    for (const json count : {0, 101}) {
        const Answer refused =
            call("Client/GetLeaderboard",
                 {{"StatisticName", "Gold Earned"}, {"MaxResultsCount", count}}, players[0].ticket);
        expect_error(refused, "InvalidParams");
    }
    EXPECT_TRUE(
        call("Client/GetLeaderboard", {{"StatisticName", "Nobody posts this"}}, players[0].ticket)
            .data()["Leaderboard"]
            .empty());
}

TEST_P(Leaderboards, TheWindowAroundAPlayerCentresThemAndStaysOnTheBoard) {
    post_all({100, 90, 80, 70, 60, 50, 40});
    struct Case {
        int player;
        int count;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {3, 1, {3}},       {3, 3, {2, 3, 4}}, {3, 4, {2, 3, 4, 5}},
        {0, 3, {0, 1, 2}}, {6, 3, {4, 5, 6}}, {5, 10, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player) + ", count " + std::to_string(c.count));
        EXPECT_EQ(who(board("Client/GetLeaderboardAroundPlayer", {{"MaxResultsCount", c.count}},
                            players[c.player])),
                  c.expected);
    }
    // Around another player, named by id.
    EXPECT_EQ(
        who(board("Client/GetLeaderboardAroundPlayer",
                  {{"PlayFabId", players[1].playfab_id}, {"MaxResultsCount", 1}}, players[6])),
        (std::vector<int>{1}));
}

TEST_P(Leaderboards, APlayerWithoutAValueStandsAfterTheLastPlace) {
    post_all({30, 20});
    players.push_back(login("newcomer"));
    const json around =
        board("Client/GetLeaderboardAroundPlayer", {{"MaxResultsCount", 2}}, players[2]);
    EXPECT_EQ(who(around), (std::vector<int>{1, 2}));
    EXPECT_EQ(around[1],
              (json{{"PlayFabId", players[2].playfab_id}, {"Position", 2}, {"StatValue", 0}}));
}

TEST_P(Leaderboards, TheFriendBoardRanksThePlayerAndTheirFriendsAmongThemselves) {
    post_all({30, 20, 50, 40, 10});
    // Without friends the player stands alone.
    const json alone =
        board("Client/GetFriendLeaderboard",
              {{"IncludeFacebookFriends", true}, {"IncludeSteamFriends", false}}, players[1]);
    EXPECT_EQ(alone,
              (json{{{"PlayFabId", players[1].playfab_id}, {"Position", 0}, {"StatValue", 20}}}));
    EXPECT_TRUE(board("Client/GetFriendLeaderboard", {{"StartPosition", 1}}, players[1]).empty());
    EXPECT_TRUE(board("Client/GetFriendLeaderboard", json::object(), login("quiet")).empty());

    // Player 1's friends 3 and 4; player 2 is not one of them, and a friend's own list is not
    // the player's.
    for (const int i : {3, 4}) {
        ASSERT_EQ(call("Client/AddFriend", {{"FriendPlayFabId", players[i].playfab_id}},
                       players[1].ticket)
                      .status,
                  200);
    }
    const json friends = board("Client/GetFriendLeaderboard", json::object(), players[1]);
    EXPECT_EQ(who(friends), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(friends[0]["Position"], 0);
    EXPECT_EQ(friends[2]["StatValue"], 10);
    EXPECT_EQ(who(board("Client/GetFriendLeaderboard",
                        {{"StartPosition", 1}, {"MaxResultsCount", 1}}, players[1])),
              std::vector<int>{1});
    EXPECT_EQ(who(board("Client/GetFriendLeaderboard", json::object(), players[3])),
              std::vector<int>{3});
}

TEST_P(Leaderboards, EntriesCarryTheDisplayName) {
    const Answer registered = call("Client/RegisterPlayFabUser", {{"Username", "alice"},
                                                                  {"Email", "alice@example.org"},
                                                                  {"Password", "secret1"},
                                                                  {"DisplayName", "Alice G"}});
    const Player alice{registered.data()["SessionTicket"], registered.data()["PlayFabId"]};
    post(alice, 10);
    EXPECT_EQ(board("Client/GetLeaderboard", json::object(), alice)[0]["DisplayName"], "Alice G");

    // A new name reaches the board at once, and again after a restart.
    ASSERT_EQ(call("Client/UpdateUserTitleDisplayName", {{"DisplayName", "Alice H"}}, alice.ticket)
                  .status,
              200);
    EXPECT_EQ(board("Client/GetLeaderboard", json::object(), alice)[0]["DisplayName"], "Alice H");
    reopen();
    EXPECT_EQ(board("Client/GetLeaderboard", json::object(), alice)[0]["DisplayName"], "Alice H");
}

INSTANTIATE_TEST_SUITE_P(Engines, Leaderboards, testing::Values(Engine::Memory, Engine::Redis),
                         [](const testing::TestParamInfo<Engine>& info) {
                             return info.param == Engine::Memory ? "Memory" : "Redis";
                         });

} // namespace
