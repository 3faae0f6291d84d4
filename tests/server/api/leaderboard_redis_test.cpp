// The leaderboards in Redis as the routes use them: instances that share one Redis see each
// other's writes, an emptied Redis is filled again from the database with the same answers as
// the in-memory index, and a Redis that fails answers an internal error, never a wrong rank.
#include "tests/server/api/api_fixture.h"
#include "tests/support/throwaway_redis.h"

namespace {

using namespace api_testing;
using testing_support::ThrowawayRedis;

std::string test_prefix() {
    return std::string("test:") + testing::UnitTest::GetInstance()->current_test_info()->name() +
           ":";
}

json statistic(int value) {
    return {{"Statistics", {{{"StatisticName", "Gold Earned"}, {"Value", value}}}}};
}

class RedisLeaderboards : public ApiFixture {
protected:
    void SetUp() override {
        redis_ = ThrowawayRedis::shared();
        if (redis_ == nullptr) {
            GTEST_SKIP() << "redis-server is not installed: the Redis engine is not tested";
        }
        settings.redis = redis_->url();
        settings.redis_prefix = test_prefix();
        allow_client_statistics();
    }

    Player post(const std::string& custom_id, int value) {
        const Player player = login(custom_id);
        now += std::chrono::seconds(1);
        EXPECT_EQ(call("Client/UpdatePlayerStatistics", statistic(value), player.ticket).status,
                  200);
        return player;
    }

    // Every answer the three boards give, each player asking.
    json answers(const std::vector<Player>& players) {
        json all = json::array();
        for (const Player& player : players) {
            for (const char* route : {"Client/GetLeaderboard", "Client/GetLeaderboardAroundPlayer",
                                      "Client/GetFriendLeaderboard"}) {
                all.push_back(call(route,
                                   {{"StatisticName", "Gold Earned"}, {"MaxResultsCount", 3}},
                                   player.ticket)
                                  .body);
            }
        }
        return all;
    }

    ThrowawayRedis* redis_ = nullptr;
};

TEST_F(RedisLeaderboards, AnEmptiedRedisIsFilledAgainWithTheAnswersOfTheIndex) {
    std::vector<Player> players;
    for (const int value : {50, 80, 50, -3, 80, 50}) {
        players.push_back(post("player-" + std::to_string(players.size()), value));
    }
    ASSERT_EQ(
        call("Client/AddFriend", {{"FriendPlayFabId", players[4].playfab_id}}, players[0].ticket)
            .status,
        200);
    ASSERT_EQ(
        call("Client/UpdateUserTitleDisplayName", {{"DisplayName", "Zinnia"}}, players[2].ticket)
            .status,
        200);
    const json before = answers(players);

    // Everything of the title goes, as after a FLUSHALL.
    redis_->command({"EVAL",
                     "for _, key in ipairs(redis.call('KEYS', ARGV[1])) do "
                     "redis.call('DEL', key) end",
                     "0", test_prefix() + "*"});
    ASSERT_EQ(redis_->command({"EXISTS", test_prefix() + "F10B0:filled"}), ":0");
    reopen();
    EXPECT_EQ(redis_->command({"EXISTS", test_prefix() + "F10B0:filled"}), ":1");
    EXPECT_EQ(answers(players), before);

    settings.redis.clear(); // the same database with the leaderboards in memory
    reopen();
    EXPECT_EQ(answers(players), before);
}

TEST_F(RedisLeaderboards, TwoInstancesOnOneRedisRankEachOthersWrites) {
    const Player alice = post("alice", 40);
    // Another instance: a database of its own (one service holds a SQLite file), the same Redis.
    // Its reader and writer come after a player of its own so that its writer's number is not
    // alice's.
    testing_support::TempDir other_folder("api-other");
    backend_service::BackendApi other(other_folder / "backend.db", settings);
    other.apply_seed({{"titleSettings", {{"allowClientToPostPlayerStatistics", true}}}});
    const auto other_call = [&other, this](const std::string& route, const json& body,
                                           const std::string& ticket) {
        return json::parse(other.handle({route, body.dump(), ticket, "", client_address}).body);
    };
    const auto other_login = [&](const std::string& id) {
        return other_call("Client/LoginWithCustomID", {{"CustomId", id}, {"CreateAccount", true}},
                          "")["data"];
    };
    const json reader = other_login("reader");
    const json bob = other_login("bob");

    const json seen = other_call("Client/GetLeaderboard", {{"StatisticName", "Gold Earned"}},
                                 reader["SessionTicket"]);
    EXPECT_EQ(seen["data"]["Leaderboard"],
              (json{{{"PlayFabId", alice.playfab_id}, {"Position", 0}, {"StatValue", 40}}}));

    // A write and a new name through the other instance reach the first one's board.
    ASSERT_EQ(
        other_call("Client/UpdatePlayerStatistics", statistic(90), bob["SessionTicket"])["code"],
        200);
    ASSERT_EQ(
        call("Client/UpdateUserTitleDisplayName", {{"DisplayName", "Alice"}}, alice.ticket).status,
        200);
    const json around =
        call("Client/GetLeaderboardAroundPlayer", {{"StatisticName", "Gold Earned"}}, alice.ticket)
            .data()["Leaderboard"];
    ASSERT_EQ(around.size(), 2u);
    EXPECT_EQ(around[0]["PlayFabId"], bob["PlayFabId"]);
    EXPECT_EQ(around[1], (json{{"PlayFabId", alice.playfab_id},
                               {"DisplayName", "Alice"},
                               {"Position", 1},
                               {"StatValue", 40}}));
}

TEST_F(RedisLeaderboards, ARedisThatFailsAnswersAnInternalError) {
    auto own = std::make_unique<ThrowawayRedis>();
    settings.redis = own->url();
    reopen();
    const Player alice = post("alice", 40);
    own.reset();
    expect_error(call("Client/GetLeaderboard", {{"StatisticName", "Gold Earned"}}, alice.ticket),
                 "InternalServerError", 500);
    expect_error(call("Client/UpdatePlayerStatistics", statistic(50), alice.ticket),
                 "InternalServerError", 500);
    EXPECT_FALSE(logged.empty());

    // Unreachable at start: the service does not start, naming the address.
    try {
        reopen();
        ADD_FAILURE() << "started without its Redis";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(settings.redis.substr(8)), std::string::npos)
            << error.what();
    }
}

} // namespace
