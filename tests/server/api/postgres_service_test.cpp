// The routes on PostgreSQL, through two service instances on one database and one Redis: a player
// logged in on one is answered by the other, with the data and statistics either wrote, and both
// show the same leaderboard.
#include "server/api/backend_api.h"
#include "tests/support/throwaway_postgres.h"
#include "tests/support/throwaway_redis.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
using testing_support::ThrowawayPostgres;
using testing_support::ThrowawayRedis;

// Runs two BackendApi instances on one fresh PostgreSQL database and one Redis prefix, and
// alternates requests between them so that state written through one is read through the other.
// The helper sends a request in-process through handle, expects status 200 and hands back the
// answer's data object. The steps build on each other: the versions, the statistic and the ranking
// checked late in the test come from the earlier writes, so reordering them changes the expected
// numbers.
json call(backend_service::BackendApi& api, const std::string& route, const json& body,
          const std::string& ticket = "", const std::string& secret = "") {
    // Filled by position: ticket and secret are both strings, so swapping them would still
    // compile.
    const auto response = api.handle({route, body.dump(), ticket, secret, "127.0.0.1"});
    // Parsing comes before the status check, so a body that is not JSON throws here and the route
    // is not printed.
    json answer = json::parse(response.body);
    EXPECT_EQ(response.status, 200) << route << ": " << response.body;
    // An answer without data becomes an empty object, so the caller's own checks fail instead of a
    // lookup throwing.
    return answer.value("data", json::object());
}

TEST(ServiceOnPostgres, AnyInstanceAnswersAnyPlayer) {
    ThrowawayPostgres* cluster = ThrowawayPostgres::shared();
    if (cluster == nullptr) {
        GTEST_SKIP() << "no PostgreSQL for the tests: " << ThrowawayPostgres::why_not();
    }
    ThrowawayRedis* redis = ThrowawayRedis::shared();
    if (redis == nullptr) {
        GTEST_SKIP() << "redis-server is not installed: the shared leaderboards are not tested";
    }
    // The exact versions and row counts below hold only on a database that starts empty.
    const std::string database = cluster->url(cluster->fresh_database());
    backend_service::ApiSettings settings;
    settings.redis = redis->url();
    settings.redis_prefix = "two-instances:";
    settings.password_limits = backend_service::auth::PasswordLimits::cheapest();
    settings.secret_key = "operator";
    settings.database_connections = 2;
    backend_service::BackendApi first(database, settings);
    backend_service::BackendApi second(database, settings);
    // Applied through the first instance only; the statistics post through the second needs this
    // switch to be on.
    first.apply_seed({{"titleSettings", {{"allowClientToPostPlayerStatistics", true}}}});

    const json login =
        call(first, "Client/LoginWithCustomID", {{"CustomId", "rose"}, {"CreateAccount", true}});
    const std::string ticket = login.value("SessionTicket", "");
    ASSERT_FALSE(ticket.empty());

    // The ticket was issued by the first instance. The second one's write gives version 1 and the
    // next write, through the first, must give 2; a counter kept inside each instance would give 1
    // again.
    EXPECT_EQ(call(second, "Client/UpdateUserData", {{"Data", {{"Save", "abc"}}}}, ticket)
                  .value("DataVersion", 0),
              1);
    EXPECT_EQ(call(first, "Client/UpdateUserData", {{"Data", {{"Gold", "12"}}}}, ticket)
                  .value("DataVersion", 0),
              2);
    const json data = call(first, "Client/GetUserData", json::object(), ticket);
    EXPECT_EQ(data["Data"]["Save"]["Value"], "abc");
    EXPECT_EQ(data["Data"]["Gold"]["Value"], "12");
    EXPECT_EQ(data.value("DataVersion", 0), 2);

    call(second, "Client/UpdatePlayerStatistics",
         {{"Statistics", {{{"StatisticName", "gold"}, {"Value", 42}}}}}, ticket);
    const json statistics = call(first, "Client/GetPlayerStatistics", json::object(), ticket);
    ASSERT_EQ(statistics["Statistics"].size(), 1u) << statistics.dump();
    EXPECT_EQ(statistics["Statistics"][0]["Value"], 42);

    // A second player ranks above the first through the other instance; both show one board.
    const std::string other_ticket =
        call(second, "Client/LoginWithCustomID", {{"CustomId", "tulip"}, {"CreateAccount", true}})
            .value("SessionTicket", "");
    call(first, "Client/UpdatePlayerStatistics",
         {{"Statistics", {{{"StatisticName", "gold"}, {"Value", 50}}}}}, other_ticket);
    const json board = {{"StatisticName", "gold"}, {"StartPosition", 0}, {"MaxResultsCount", 10}};
    const json from_first = call(first, "Client/GetLeaderboard", board, ticket)["Leaderboard"];
    const json from_second = call(second, "Client/GetLeaderboard", board, ticket)["Leaderboard"];
    ASSERT_EQ(from_first.size(), 2u) << from_first.dump();
    EXPECT_EQ(from_first, from_second);
    EXPECT_EQ(from_first[0]["StatValue"], 50);
    EXPECT_EQ(from_first[1]["StatValue"], 42);
    // One result leaves room for the asking player alone. Rose's 42 is below tulip's 50 and
    // positions count from zero, so she is at 1; the default of -1 makes a missing field fail.
    const json around = {{"StatisticName", "gold"}, {"MaxResultsCount", 1}};
    EXPECT_EQ(
        call(second, "Client/GetLeaderboardAroundPlayer", around, ticket)["Leaderboard"][0].value(
            "Position", -1),
        1);
}

} // namespace
