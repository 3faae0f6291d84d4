// The routes on PostgreSQL, through two service instances on one database: a player logged in
// on one is answered by the other, with the data and statistics either wrote.
#include "server/api/backend_api.h"
#include "tests/support/throwaway_postgres.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
using testing_support::ThrowawayPostgres;

json call(backend_service::BackendApi& api, const std::string& route, const json& body,
          const std::string& ticket = "", const std::string& secret = "") {
    const auto response = api.handle({route, body.dump(), ticket, secret, "127.0.0.1"});
    json answer = json::parse(response.body);
    EXPECT_EQ(response.status, 200) << route << ": " << response.body;
    return answer.value("data", json::object());
}

TEST(ServiceOnPostgres, AnyInstanceAnswersAnyPlayer) {
    ThrowawayPostgres* cluster = ThrowawayPostgres::shared();
    if (cluster == nullptr) {
        GTEST_SKIP() << "no PostgreSQL for the tests: " << ThrowawayPostgres::why_not();
    }
    const std::string database = cluster->url(cluster->fresh_database());
    backend_service::ApiSettings settings;
    settings.password_limits = backend_service::auth::PasswordLimits::cheapest();
    settings.secret_key = "operator";
    settings.database_connections = 2;
    backend_service::BackendApi first(database, settings);
    backend_service::BackendApi second(database, settings);
    first.apply_seed({{"titleSettings", {{"allowClientToPostPlayerStatistics", true}}}});

    const json login =
        call(first, "Client/LoginWithCustomID", {{"CustomId", "rose"}, {"CreateAccount", true}});
    const std::string ticket = login.value("SessionTicket", "");
    ASSERT_FALSE(ticket.empty());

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
}

} // namespace
