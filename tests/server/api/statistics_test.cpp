// Player statistics: the title switch for clients' posts, versions, and 32-bit values.
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;

// Posts statistics as one player and reads them back, with a fresh login before each test. The
// post and statistics helpers wrap the two client routes, so a test deals only with the JSON array
// of entries. Client posts are refused until allow_client_statistics turns the title's switch on,
// so a test that expects a post to be judged on its content calls that first.
class Statistics : public ApiFixture {
protected:
    Player alice;
    void SetUp() override { alice = login("alice"); }

    Answer post(const json& statistics) {
        return call("Client/UpdatePlayerStatistics", {{"Statistics", statistics}}, alice.ticket);
    }
    json statistics(const json& body = json::object()) {
        return call("Client/GetPlayerStatistics", body, alice.ticket).data()["Statistics"];
    }
};

TEST_F(Statistics, ClientsMayPostOnlyWhenTheTitleAllowsIt) {
    const Answer refused = post({{{"StatisticName", "Gold Earned"}, {"Value", 5}, {"Version", 0}}});
    expect_error(refused, "APINotEnabledForGameClientAccess");
    EXPECT_EQ(refused.error_code(), 1082);
    EXPECT_TRUE(statistics().empty());

    allow_client_statistics();
    // The same entry as before, now accepted: the switch was the only difference. Version 0 is the
    // current version of a new statistic, so naming it is allowed.
    ASSERT_EQ(post({{{"StatisticName", "Gold Earned"}, {"Value", 5}, {"Version", 0}}}).status, 200);
    EXPECT_EQ(statistics(),
              (json{{{"StatisticName", "Gold Earned"}, {"Value", 5}, {"Version", 0}}}));

    // The switch takes effect on the running service, with no reopen.
    api().apply_seed({{"titleSettings", {{"allowClientToPostPlayerStatistics", false}}}});
    expect_error(post({{{"StatisticName", "Gold Earned"}, {"Value", 6}}}),
                 "APINotEnabledForGameClientAccess");
}

TEST_F(Statistics, ValuesAreSigned32BitAndTheLastPostWins) {
    allow_client_statistics();
    // The two ends of the range, 2^31 - 1 and -2^31, are both accepted.
    ASSERT_EQ(post({{{"StatisticName", "High"}, {"Value", 2147483647}},
                    {{"StatisticName", "Low"}, {"Value", -2147483648LL}}})
                  .status,
              200);
    // The post replaces the value: adding would give -2147483649. High is not named and keeps its
    // value.
    ASSERT_EQ(post({{{"StatisticName", "Low"}, {"Value", -1}}}).status, 200);
    // Version is still 0 after Low's second post, so it does not count writes.
    EXPECT_EQ(statistics(),
              (json{{{"StatisticName", "High"}, {"Value", 2147483647}, {"Version", 0}},
                    {{"StatisticName", "Low"}, {"Value", -1}, {"Version", 0}}}));
    EXPECT_EQ(statistics({{"StatisticNames", {"Low"}}}).size(), 1u);

    // One above the range, one below it, a fraction and a number sent as text.
    for (const json& value : {json(2147483648LL), json(-2147483649LL), json(1.5), json("7")}) {
        SCOPED_TRACE(value.dump());
        const Answer answer = post({{{"StatisticName", "High"}, {"Value", value}}});
        expect_error(answer, "InvalidParams");
        EXPECT_TRUE(answer.body["errorDetails"].contains("Statistics[0].Value"));
    }
    EXPECT_EQ(statistics({{"StatisticNames", {"High"}}})[0]["Value"], 2147483647);
}

TEST_F(Statistics, AVersionOtherThanTheCurrentOneIsRefusedAndNothingOfTheRequestIsKept) {
    allow_client_statistics();
    // A is valid and names no version; B names 1 while a new statistic is at 0. B's fault must
    // discard A too.
    const Answer answer = post({{{"StatisticName", "A"}, {"Value", 1}},
                                {{"StatisticName", "B"}, {"Value", 2}, {"Version", 1}}});
    expect_error(answer, "StatisticVersionInvalid");
    EXPECT_EQ(answer.error_code(), 1198);
    EXPECT_TRUE(statistics().empty());
    // The board is asked as well, since a ranking entry for A could remain even where the
    // statistic itself was dropped.
    const Answer board = call("Client/GetLeaderboard", {{"StatisticName", "A"}}, alice.ticket);
    EXPECT_TRUE(board.data()["Leaderboard"].empty());
}

} // namespace
