// The leaderboard reads: rows made from the entries with the player's own marked, the top list
// asked of the backend once per refreshTime (120 s) of the device clock and served from memory
// in between, no request and no answer without a login, the cool-down that sets the flags again
// 120 s of play after it starts (restarted from zero by a second start), and the player's own
// entry.
#include "tests/game/ranking/ranking_fixture.h"

#include <vector>

namespace {

using namespace std::chrono_literals;
using ranking_fixture::Ranking;
using Rows = LeaderboardManager::Rows;

TEST_F(Ranking, TheTopListIsAskedOncePerRefreshTimeAndAnsweredFromMemoryInBetween) {
    LogIn();
    AnswerTop();
    std::vector<Rows> answers;
    auto keep = [&answers](Rows rows) { answers.push_back(std::move(rows)); };
    ranking.GetLeaderboardInfo("Gold Earned", 3, keep, {});
    Frames();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].size(), 3u);
    EXPECT_EQ(answers[0][1].name, "Bo");
    EXPECT_EQ(answers[0][1].position, 1);
    EXPECT_EQ(answers[0][1].value, 2250000);
    EXPECT_FALSE(answers[0][0].isCurrentUser);
    EXPECT_TRUE(answers[0][1].isCurrentUser);
    EXPECT_FALSE(ranking.canRefreshRanking());

    clock.advance(119s);
    ranking.GetLeaderboardInfo("Gold Earned", 3, keep, {});
    EXPECT_EQ(answers.size(), 2u); // at once, from memory
    EXPECT_EQ(Requests("GetLeaderboard"), 1);

    clock.advance(1s);
    AnswerTop();
    ranking.GetLeaderboardInfo("Gold Earned", 3, keep, {});
    Frames();
    EXPECT_EQ(Requests("GetLeaderboard"), 2);
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(Ranking, WithoutALoginNothingIsAskedAndNoCallbackRuns) {
    int calls = 0;
    ranking.GetLeaderboardInfo(
        "Gold Earned", 3, [&](Rows) { ++calls; }, [&] { ++calls; });
    ranking.GetLeaderboardAroundPlayerInfo(
        "Gold Earned", 100, [&](Rows) { ++calls; }, [&] { ++calls; });
    Frames();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(Ranking, ABackendErrorRunsTheErrorCallbackAndLeavesNothingCached) {
    LogIn();
    http.answer_data("GetAccountInfo", {{"AccountInfo", {{"PlayFabId", "P2"}}}});
    http.answer_error("GetLeaderboard", 400, "InvalidParams", 1000, "bad");
    int errors = 0;
    ranking.GetLeaderboardInfo(
        "Gold Earned", 3, [](Rows) {}, [&] { ++errors; });
    Frames();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(ranking.leaderboards.empty());
}

TEST_F(Ranking, TheCoolDownSetsBothFlagsRefreshTimeSecondsAfterItsLastStart) {
    LogIn();
    ranking.GetLeaderboardInfo("Gold Earned", 3, {}, {});
    ranking.GetLeaderboardPlayer("Gold Earned", {}, {});
    ASSERT_FALSE(ranking.canRefreshRanking());
    ASSERT_FALSE(ranking.canRefreshOptions());
    ranking.RefreshRanking();
    t.clock.run_for(60.0);
    ranking.RefreshRanking(); // the wait starts again from zero
    t.clock.run_for(119.0);
    EXPECT_FALSE(ranking.canRefreshRanking());
    t.clock.run_for(1.5);
    EXPECT_TRUE(ranking.canRefreshRanking());
    EXPECT_TRUE(ranking.canRefreshOptions());
}

TEST_F(Ranking, ThePlayersOwnEntryIsAskedWithoutTheAccountAndMarkedAsThePlayers) {
    LogIn();
    http.answer_data("GetLeaderboardAroundPlayer",
                     {{"Leaderboard", {Entry(4, "P2", "Bo", 2250000)}}});
    Rows own;
    ranking.GetLeaderboardPlayer("Gold Earned", [&](Rows rows) { own = std::move(rows); }, {});
    Frames();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(own[0].isCurrentUser);
    EXPECT_EQ(own[0].position, 4);
    EXPECT_EQ(Requests("GetAccountInfo"), 0);
    EXPECT_EQ(http.last_body()["MaxResultsCount"], 1);
}

} // namespace
