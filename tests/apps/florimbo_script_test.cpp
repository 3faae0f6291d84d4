// The game run as a real process with an automation script: answers alone on standard output,
// one JSON line per command, read from a pipe; the same seed printing the same answers twice;
// the script options' errors, and the help listing the script commands.
#include <nlohmann/json.hpp>

#include "game/automation/script_runner.h"
#include "tests/apps/game_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using game_process::GameRun;
using game_process::RunGame;
using testing_support::TempDir;

// Runs `script` piped into the game's standard input, with a fresh data folder.
GameRun RunScript(const std::string& name, const std::string& script, const std::string& flags) {
    const TempDir folder("script-" + name);
    std::ofstream(folder / "script.txt") << script;
    return RunGame("cat " + (folder / "script.txt").string() + " | ",
                   "--headless --backend none --script - --data-dir " + (folder / "data").string() +
                       " " + flags,
                   folder);
}

// A merge by drag (its new plant screen closed by the back key), free boxes arriving at random
// times on random cells, the exit prompt.
const std::string kScript = "# open the board, merge two plants, play a while\n"
                            "dev scene Game\n"
                            "dev tutorial done\n"
                            "dev spawn cell:0 1\n"
                            "dev spawn cell:1 1\n"
                            "wait 1\n"
                            "drag cell:0 cell:1\n"
                            "wait 25\n"
                            "back\n" // closes the new plant screen the merge opened
                            "fly\n"
                            "back\n"
                            "state\n"
                            "log\n"
                            "quit\n"
                            "state\n";

TEST(FlorimboScript, AnswersAloneOnStandardOutputOneJsonLinePerCommandUntilQuit) {
    const GameRun run = RunScript("pipe", kScript, "--seed 3");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.size(), 13u) << run.err; // the state after quit is not run
    std::vector<nlohmann::json> answers;
    for (const std::string& line : run.out) {
        answers.push_back(nlohmann::json::parse(line)); // throws on anything but JSON
    }
    EXPECT_EQ(answers[0]["scene"], "Game");
    EXPECT_EQ(answers[4]["frames"], 30);
    EXPECT_EQ(answers[8]["error"], "unknown command \"fly\"");
    const nlohmann::json& state = answers[10];
    EXPECT_EQ(state["panels"]["open"], nlohmann::json::array({"Exit"}));
    EXPECT_EQ(state["board"]["cells"][1]["plant"], 2); // merged
    EXPECT_EQ(state["wallet"]["balances"]["xp"]["real"], 10);
    EXPECT_TRUE(answers[11]["lines"].is_array());
    EXPECT_EQ(answers[12], nlohmann::json({{"ok", true}}));
    // What the run says of itself, and the game's log, go to standard error.
    EXPECT_NE(run.err.find("florimbo: backend: none"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("paused and quit"), std::string::npos) << run.err;
}

TEST(FlorimboScript, TheSameSeedPrintsTheSameAnswersTwice) {
    const std::string script = "clock 2024-05-01T09:30:00\n" + kScript;
    const GameRun first = RunScript("seed-a", script, "--seed 11");
    const GameRun second = RunScript("seed-b", script, "--seed 11");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out.size(), 14u);
    EXPECT_EQ(first.out, second.out);
    // Free boxes came in those 25 seconds and opened into plants beside the merged one, where
    // the seed decided.
    const nlohmann::json cells = nlohmann::json::parse(first.out[11])["board"]["cells"];
    int plants = 0;
    for (const auto& cell : cells) {
        plants += cell["plant"].is_null() ? 0 : 1;
    }
    EXPECT_GT(plants, 1) << first.out[11];
}

TEST(FlorimboScript, ABackendThatCannotBeReachedIsSaidOnceAndInTheState) {
    const TempDir folder("script-unreachable");
    std::ofstream(folder / "script.txt") << "tap PrivacyAcceptButton\nwait 5\nstate\nlog\nquit\n";
    // Nothing listens on port 1; the first login fails and is retried every 2 seconds.
    const GameRun run =
        RunGame("",
                "--headless --backend http://127.0.0.1:1 --script " +
                    (folder / "script.txt").string() + " --data-dir " + (folder / "data").string(),
                folder);
    ASSERT_EQ(run.out.size(), 5u) << run.err;
    const nlohmann::json state = nlohmann::json::parse(run.out[2]);
    EXPECT_TRUE(state["load"]["loginError"]);
    const std::string error = state["login"]["error"];
    EXPECT_TRUE(error.starts_with("cannot reach http://127.0.0.1:1: ")) << error;
    int said = 0;
    const nlohmann::json log = nlohmann::json::parse(run.out[3]);
    for (const auto& line : log["lines"]) {
        said += line["message"].get<std::string>().starts_with("Backend: cannot reach") ? 1 : 0;
    }
    EXPECT_EQ(said, 1) << run.out[3];
}

TEST(FlorimboScript, AScriptLineThatIsNotUtf8IsRefusedAndTheRunSaves) {
    const GameRun run =
        RunScript("utf8", "dev scene Game\ntap \xFF\xFE\ndev give gold 5\nquit\n", "");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.size(), 4u) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out[1])["error"],
              "the line is not UTF-8 text (byte 0xFF at offset 4); it was not run");
    EXPECT_EQ(nlohmann::json::parse(run.out[2])["real"], 20005);
    EXPECT_NE(run.err.find("paused and quit"), std::string::npos) << run.err;
}

TEST(FlorimboScript, TheScriptOptionsErrorsAreNamed) {
    const TempDir folder("script-options");
    const std::string data = " --data-dir " + (folder / "data").string();
    GameRun run = RunGame("", "--help", folder);
    EXPECT_EQ(run.status, 0);
    std::string help;
    for (const std::string& line : run.out) {
        help += line + "\n";
    }
    EXPECT_NE(help.find("--script"), std::string::npos) << help;
    for (const ScriptCommand& command : ScriptRunner::Commands()) {
        EXPECT_NE(help.find("  " + std::string(command.usage) + "\n      " +
                            std::string(command.summary) + "\n"),
                  std::string::npos)
            << command.name;
    }

    run = RunGame("", "--headless --script - --seconds 3" + data, folder);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--script runs until the script ends"), std::string::npos) << run.err;

    run = RunGame("",
                  "--headless --backend none --script " + (folder / "missing.txt").string() + data,
                  folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--script: cannot read"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());

    run =
        RunGame("", "--headless --backend none --script " + folder.path().string() + data, folder);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--script: \"" + folder.path().string() + "\" is a folder"),
              std::string::npos)
        << run.err;
}

} // namespace
