// The rewards around the board in the whole game, driven by a script: a return after an hour
// away offers the offline gold, which the back key takes without opening the exit prompt; and a
// roulette spin that the back key cannot leave, stopping on the drawn sector and announcing it.
#include "game/automation/script_runner.h"

#include "game/assembly/game_assembly.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using json = nlohmann::ordered_json;

// Members are destroyed in reverse order, so `t` stands first: the game and the runner both use
// its engine. GoogleTest builds a new fixture for each test, so no balance or panel carries over.
struct ScriptedRewards : ::testing::Test {
    testing_support::TestEngine t;
    std::unique_ptr<GameAssembly> game;
    std::unique_ptr<ScriptRunner> runner;

    ScriptedRewards() : game(game_testing::BootShippedGame(t.engine, t.clock)) {
        runner = std::make_unique<ScriptRunner>(t.engine, game.get(),
                                                game_testing::HeadlessHooks(t.platform, t.clock));
        // The clock is set before the scene opens, so the board starts at a fixed local time and
        // the later `clock +N` steps are measured from it.
        for (const char* line : {"clock 2026-05-01T09:00:00+02:00", "dev scene Game"}) {
            Answer(line);
        }
    }
    ~ScriptedRewards() override { runner.reset(); }

    // An `error` answer fails the test here, so commands that are meant to be refused go to
    // `runner->Execute` directly.
    json Answer(std::string_view line) {
        const auto answer = runner->Execute(line);
        EXPECT_TRUE(answer.has_value() && !answer->contains("error"))
            << line << ": " << answer.value_or(json()).dump();
        return answer.value_or(json());
    }
    // The `real` balance takes a grant at once, while `shown` may lag behind it as coins fly to
    // the counter.
    double RealGold() {
        return Answer("state")["wallet"]["balances"]["gold"]["real"].get<double>();
    }
};

TEST_F(ScriptedRewards, AnHourAwayOffersTheOfflineGoldAndTheBackKeyTakesItOnce) {
    Answer("dev spawn cell:0 1");
    Answer("wait 0.5");
    // Nothing is offered before the pause, so the offer found below comes from the return.
    EXPECT_EQ(Answer("state")["offline"]["open"], false);
    Answer("pause");
    Answer("clock +3600");
    Answer("resume");
    json state = Answer("state");
    ASSERT_EQ(state["offline"]["open"], true) << state["offline"].dump();
    EXPECT_EQ(state["offline"]["away"], 3600);
    const double offered = state["offline"]["gold"].get<double>();
    EXPECT_GT(offered, 0);
    // Read after the resume and before the back key, so the difference below is what taking the
    // offer added.
    const double gold = RealGold();

    Answer("back");
    Answer("wait 0.2");
    state = Answer("state");
    EXPECT_EQ(state["offline"]["open"], false);
    EXPECT_EQ(state["panels"]["open"], json::array());       // no exit prompt
    EXPECT_NEAR(RealGold() - gold, offered, offered * 0.01); // plus the plant's own cycles
}

// One press must act on the offer alone: Shop was opened before the pause and is still listed as
// open afterwards.
TEST_F(ScriptedRewards, OverAnOpenScreenTheBackKeyTakesTheOfflineGoldAndLeavesTheScreen) {
    Answer("dev spawn cell:0 1");
    Answer("dev panel Shop");
    Answer("pause");
    Answer("clock +600");
    Answer("resume");
    ASSERT_EQ(Answer("state")["offline"]["open"], true);
    Answer("back");
    Answer("wait 0.2");
    const json state = Answer("state");
    EXPECT_EQ(state["offline"]["open"], false);
    EXPECT_EQ(state["panels"]["open"], json::array({"Shop"}));
}

TEST_F(ScriptedRewards, TheBackKeyCannotLeaveATurningWheelWhichStopsOnItsDrawnSector) {
    // The five gems pay for exactly one spin: the balance is 0 as soon as the wheel turns.
    Answer("dev give gems 5");
    Answer("dev panel Roullete");
    Answer("tap RoulleteGemsButton");
    json state = Answer("state");
    ASSERT_EQ(state["roulette"]["spinning"], true) << state["roulette"].dump();
    EXPECT_EQ(state["wallet"]["balances"]["gems"]["real"], 0);
    Answer("back");
    Answer("wait 1");
    EXPECT_EQ(Answer("state")["panels"]["open"], json::array({"Roullete"}));

    // With the second already waited this makes 5.5 s, enough for the wheel to stop and the reward
    // screen to open.
    Answer("wait 4.5");
    state = Answer("state");
    EXPECT_EQ(state["roulette"]["spinning"], false);
    // The sector under the pointer is compared with the drawn one, not with a fixed sector, so the
    // check holds for whichever result comes up.
    EXPECT_EQ(state["roulette"]["underPointer"], state["roulette"]["result"]);
    EXPECT_EQ(state["panels"]["open"], json::array({"Reward", "Roullete"}));
    // The reward lies over the wheel and is closed first; the back key then leaves the wheel,
    // which it could not do during the spin.
    Answer("tap RewardScreenClose");
    Answer("back");
    Answer("wait 0.2");
    EXPECT_EQ(Answer("state")["panels"]["open"], json::array());
}

} // namespace

namespace {

TEST_F(ScriptedRewards, DevPanelShowsARegisteredPanelAndNoneHidesThemAll) {
    EXPECT_EQ(Answer("dev panel Gems"), (json{{"ok", true}, {"panel", "Gems"}, {"open", true}}));
    Answer("dev panel Achievements");
    // A panel shown this way does not replace the one before it: Gems and Achievements are both
    // open.
    EXPECT_EQ(Answer("state")["panels"]["open"].size(), 2u);
    EXPECT_EQ(Answer("dev panel none"), (json{{"ok", true}, {"panel", nullptr}, {"open", false}}));
    EXPECT_EQ(Answer("state")["panels"]["open"], json::array());
    EXPECT_EQ(runner->Execute("dev panel Nope").value(),
              (json{{"error", "dev panel: no panel named \"Nope\" in this scene"}}));
    EXPECT_EQ(runner->Execute("dev panel").value(),
              (json{{"error", "usage: dev panel NAME|none"}}));
}

} // namespace
