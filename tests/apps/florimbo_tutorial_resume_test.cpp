// A first tutorial interrupted by quitting goes on at the saved phase at the next start, with the
// same data folder.
#include "tests/apps/game_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using game_process::GameRun;
using game_process::RunGame;
using testing_support::TempDir;

// Searches from the end, because a script's closing `quit` may leave an answer after the one to
// `state`. Each line visited must be JSON, or the parse throws. With no answer that has a
// "tutorial", the result is a null value.
nlohmann::json LastState(const GameRun& run) {
    for (auto line = run.out.rbegin(); line != run.out.rend(); ++line) {
        nlohmann::json answer = nlohmann::json::parse(*line);
        if (answer.contains("tutorial")) {
            return answer;
        }
    }
    return {};
}

// Each call uses the same "data" folder, which is how a second start finds what the first one
// saved. The script's temporary stream closes at the end of its statement, so the text is on disk
// before the game reads it.
GameRun Play(const TempDir& folder, const std::string& name, const std::string& script) {
    std::ofstream(folder / name) << script;
    return RunGame("",
                   "--headless --backend none --seed 3 --script " + (folder / name).string() +
                       " --data-dir " + (folder / "data").string(),
                   folder);
}

TEST(FlorimboTutorialResume, AFirstTutorialLeftAtItsFourthPhaseGoesOnThereAtTheNextStart) {
    const TempDir folder("tutorial-resume");
    const GameRun first = Play(folder, "first.txt",
                               "tap PrivacyAcceptButton\nwait 6\n"
                               "tap TutorialNextButton\ntap TutorialNextButton\n"
                               "tap TutorialNextButton\nwait 1\n"
                               "tap ItemGeneratorButton\nwait 1\nstate\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    // Phases count from zero: three taps on Next lead from 0 to 3, the fourth phase.
    EXPECT_EQ(LastState(first)["tutorial"]["phase"], 3) << first.err;

    // This script taps nothing, so the phase and the plant can only come from the data folder.
    const GameRun second = Play(folder, "second.txt", "wait 6\nstate\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    const nlohmann::json state = LastState(second);
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["tutorial"]["running"], "BeginTutorial");
    EXPECT_EQ(state["tutorial"]["phase"], 3);
    EXPECT_EQ(state["tutorial"]["highlighted"], "ItemGeneratorButton");
    int plants = 0;
    for (const auto& cell : state["board"]["cells"]) {
        plants += cell["plant"].is_null() ? 0 : 1;
    }
    EXPECT_EQ(plants, 1); // the plant bought before quitting
}

} // namespace
