// What one request may carry and what one player may hold: long lists are refused before any
// work under the lock, a name repeated in one request counts once, a player or title at a cap
// is refused whole, and no refusal repeats what the request chose.
#include "server/api/data_limits.h"
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;
namespace limits = backend_service::limits;

class Limits : public ApiFixture {
protected:
    Player alice;
    void SetUp() override {
        allow_client_statistics();
        alice = login("alice");
    }

    Answer update(const json& body, const Player& who) {
        return call("Client/UpdateUserData", body, who.ticket);
    }
    Answer post(const json& statistics, const Player& who) {
        return call("Client/UpdatePlayerStatistics", {{"Statistics", statistics}}, who.ticket);
    }
    // Posts `count` statistics named `prefix`0, `prefix`1, ... as full updates.
    void post_many(const std::string& prefix, int count, const Player& who) {
        for (int first = 0; first < count;) {
            json updates = json::array();
            for (std::size_t i = 0; i < limits::statistics_per_update && first < count; ++i) {
                updates.push_back(
                    {{"StatisticName", prefix + std::to_string(first++)}, {"Value", 1}});
            }
            ASSERT_EQ(post(updates, who).status, 200);
        }
    }
    json data_of(const Player& who) {
        return call("Client/GetUserData", json::object(), who.ticket).data();
    }
};

json names(std::size_t count, const std::string& name = "") {
    json list = json::array();
    for (std::size_t i = 0; i < count; ++i) {
        list.push_back(name.empty() ? "n" + std::to_string(i) : name);
    }
    return list;
}

TEST_F(Limits, ListsLongerThanALimitAreRefusedAndTheLongestAllowedAreAnswered) {
    struct Case {
        std::string route;
        std::string field;
        std::size_t longest;
    };
    const std::vector<Case> cases = {
        {"Client/GetPlayerStatistics", "StatisticNames", limits::statistic_names_per_request},
        {"Client/GetUserData", "Keys", limits::keys_per_read},
        {"Client/GetUserPublisherData", "Keys", limits::keys_per_read},
        {"Client/GetTitleData", "Keys", limits::keys_per_read},
        {"Client/GetPublisherData", "Keys", limits::keys_per_read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        EXPECT_EQ(call(c.route, {{c.field, names(c.longest)}}, alice.ticket).status, 200);
        const Answer refused = call(c.route, {{c.field, names(c.longest + 1)}}, alice.ticket);
        expect_error(refused, "InvalidParams");
        EXPECT_TRUE(refused.body["errorDetails"].contains(c.field)) << refused.body.dump();
    }
    // The requests that once held every other one up for seconds.
    expect_error(
        call("Client/GetPlayerStatistics", {{"StatisticNames", names(40'000)}}, alice.ticket),
        "InvalidParams");
    expect_error(call("Client/GetUserData", {{"Keys", names(100'000, "Save")}}, alice.ticket),
                 "InvalidParams");
    expect_error(admin("Admin/GetUserData", {{"PlayFabId", alice.playfab_id},
                                             {"Keys", names(limits::keys_per_read + 1)}}),
                 "InvalidParams");

    json too_many = json::array();
    for (std::size_t i = 0; i <= limits::statistics_per_update; ++i) {
        too_many.push_back({{"StatisticName", "S" + std::to_string(i)}, {"Value", 1}});
    }
    const Answer refused = post(too_many, alice);
    expect_error(refused, "InvalidParams");
    EXPECT_TRUE(refused.body["errorDetails"].contains("Statistics"));
    too_many.erase(too_many.size() - 1);
    EXPECT_EQ(post(too_many, alice).status, 200);
}

TEST_F(Limits, ANameRepeatedInOneRequestCountsOnceAndTakesItsLastValue) {
    // Ten distinct keys, one of them written, trimmed alike and removed many times over.
    json data = json::object();
    for (int i = 0; i < 9; ++i) {
        data["K" + std::to_string(i)] = "v";
    }
    data["Gone"] = "v";
    data[" Gone "] = "again";
    const Answer written = update({{"Data", data}, {"KeysToRemove", names(20, "Gone")}}, alice);
    ASSERT_EQ(written.status, 200) << written.body.dump();
    const json stored = data_of(alice)["Data"];
    EXPECT_EQ(stored.size(), 9u);
    EXPECT_FALSE(stored.contains("Gone"));

    const json read =
        call("Client/GetUserData", {{"Keys", {"K1", "K1", "K2", "K1"}}}, alice.ticket).data();
    EXPECT_EQ(read["Data"].size(), 2u);

    ASSERT_EQ(post({{{"StatisticName", "S"}, {"Value", 1}}, {{"StatisticName", "S"}, {"Value", 7}}},
                   alice)
                  .status,
              200);
    const json statistics =
        call("Client/GetPlayerStatistics", {{"StatisticNames", {"S", "S"}}}, alice.ticket)
            .data()["Statistics"];
    EXPECT_EQ(statistics, (json{{{"StatisticName", "S"}, {"Value", 7}, {"Version", 0}}}));
}

TEST_F(Limits, APlayerMayHoldOnlySoManyKeys) {
    for (std::int64_t first = 0; first < limits::keys_per_player;) {
        json data = json::object();
        for (std::size_t i = 0; i < limits::keys_per_update; ++i) {
            data["K" + std::to_string(first++)] = "v";
        }
        ASSERT_EQ(update({{"Data", data}}, alice).status, 200);
    }
    const json before = data_of(alice);
    expect_error(update({{"Data", {{"One more", "v"}}}}, alice), "TooManyKeys");
    // Rewriting a key, or swapping one for another, keeps the count.
    EXPECT_EQ(update({{"Data", {{"K0", "w"}}}}, alice).status, 200);
    EXPECT_EQ(update({{"Data", {{"New", "v"}, {"K1", nullptr}}}}, alice).status, 200);
    EXPECT_EQ(data_of(alice)["Data"].size(), before["Data"].size());
    // Another player's room is their own.
    EXPECT_EQ(update({{"Data", {{"One more", "v"}}}}, login("bob")).status, 200);
}

TEST_F(Limits, APlayerMayHoldOnlySoManyBytesAndARefusedWriteKeepsNothing) {
    const std::string full(limits::player_value_bytes, 'v');
    json data = json::object();
    const auto values =
        static_cast<std::int64_t>(limits::data_bytes_per_player / limits::player_value_bytes);
    for (std::int64_t i = 0; i + 1 < values; ++i) {
        data["V" + std::to_string(i)] = full;
    }
    ASSERT_EQ(update({{"Data", data}}, alice).status, 200);
    const json before = data_of(alice);

    // One value more would pass the total by the bytes of the keys.
    const Answer refused = update({{"Data", {{"Last", full}, {"Small", "s"}}}}, alice);
    expect_error(refused, "DataLengthExceeded");
    EXPECT_EQ(refused.error_code(), 1146);
    EXPECT_EQ(data_of(alice), before);

    // A smaller value fits, and replacing a large value with a small one makes room.
    EXPECT_EQ(update({{"Data", {{"Last", std::string(1000, 'v')}}}}, alice).status, 200);
    EXPECT_EQ(update({{"Data", {{"V0", "small"}, {"Last", full}}}}, alice).status, 200);
}

TEST_F(Limits, ATitleAndAPlayerMayHaveOnlySoManyStatistics) {
    post_many("mine", static_cast<int>(limits::statistics_per_player), alice);
    const Answer refused = post({{{"StatisticName", "one more"}, {"Value", 1}}}, alice);
    expect_error(refused, "InvalidParams");
    EXPECT_TRUE(refused.body["errorDetails"].contains("Statistics"));
    EXPECT_EQ(post({{{"StatisticName", "mine0"}, {"Value", 5}}}, alice).status, 200);
    EXPECT_EQ(call("Client/GetPlayerStatistics", json::object(), alice.ticket)
                  .data()["Statistics"]
                  .size(),
              limits::statistics_per_player);

    // The title fills up with other players' statistics; then nobody adds one, while the
    // statistics it has still take posts.
    int players = 0;
    for (auto left = limits::statistics_per_title - limits::statistics_per_player; left > 0;) {
        const auto count = std::min(left, limits::statistics_per_player);
        post_many("p" + std::to_string(players) + "-", static_cast<int>(count),
                  login("player" + std::to_string(players)));
        ++players;
        left -= count;
    }
    const Player bob = login("bob");
    expect_error(post({{{"StatisticName", "brand new"}, {"Value", 1}}}, bob), "InvalidParams");
    EXPECT_EQ(post({{{"StatisticName", "mine1"}, {"Value", 1}}}, bob).status, 200);
    EXPECT_EQ(call("Client/GetLeaderboard", {{"StatisticName", "brand new"}}, bob.ticket)
                  .data()["Leaderboard"]
                  .size(),
              0u);
}

TEST_F(Limits, NoRefusalRepeatsAKeyNameOrValueTheRequestChose) {
    ASSERT_EQ(post({{{"StatisticName", "Marker-stat"}, {"Value", 1}}}, alice).status, 200);
    const std::string marker = "Marker";
    const std::string long_key = marker + std::string(limits::key_bytes, 'k');
    const std::string large = marker + std::string(limits::player_value_bytes, 'v');
    const std::string shared_large = marker + std::string(limits::shared_value_bytes, 'v');
    json eleven = json::object();
    for (int i = 0; i < 11; ++i) {
        eleven[marker + std::to_string(i)] = marker;
    }
    struct Case {
        std::string route;
        json body;
    };
    const std::vector<Case> cases = {
        {"Client/UpdateUserData", {{"Data", {{marker, large}}}}},
        {"Client/UpdateUserData", {{"Data", {{long_key, marker}}}}},
        {"Client/UpdateUserData", {{"Data", {{"!" + marker, marker}}}}},
        {"Client/UpdateUserData", {{"Data", eleven}}},
        {"Client/UpdatePlayerStatistics",
         {{"Statistics", {{{"StatisticName", "Marker-stat"}, {"Value", 1}, {"Version", 9}}}}}},
        {"Client/GetUserData", {{"PlayFabId", marker}}},
        {"Client/" + marker, json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route + " " + c.body.dump().substr(0, 80));
        const Answer answer = call(c.route, c.body, alice.ticket);
        EXPECT_GE(answer.status, 400);
        EXPECT_EQ(answer.body.dump().find(marker), std::string::npos)
            << answer.body.dump().substr(0, 300);
    }
    const Answer shared =
        call_text("Admin/SetTitleData", json{{"Key", marker}, {"Value", shared_large}}.dump(), "",
                  operator_key);
    expect_error(shared, "DataLengthExceeded");
    EXPECT_EQ(shared.body.dump().find(marker), std::string::npos);
}

} // namespace
