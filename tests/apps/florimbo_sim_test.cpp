// The balance simulator run as a real process: its runs repeat for a seed, a player that never
// buys keeps exactly what it earned, a run agrees with the game's own `state` document when its
// commands are replayed, the plots are written, and bad options are named. Every run here covers
// minutes of game time.
#include "tests/apps/game_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using SimRun = game_process::CommandRun;

SimRun RunSim(const std::string& arguments) {
    return game_process::RunCommand(std::string(FLORIMBO_SIM_BINARY) + " " + arguments);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The CSV's last row as named columns.
std::map<std::string, double> LastRow(const fs::path& csv) {
    std::ifstream in(csv);
    std::string header, line, last;
    std::getline(in, header);
    while (std::getline(in, line)) {
        last = line;
    }
    std::map<std::string, double> row;
    std::istringstream names(header), values(last);
    for (std::string name, value;
         std::getline(names, name, ',') && std::getline(values, value, ',');) {
        row[name] = std::stod(value);
    }
    return row;
}

// One simulated player of `policy` for `hours`, and the commands it sent replayed through the
// game with a `state` line at the end: the simulator's run, its script and the replay.
struct Replayed {
    SimRun sim;
    fs::path script;
    game_process::GameRun replay;
};

Replayed SimulateAndReplay(const testing_support::TempDir& folder, const std::string& policy,
                           const std::string& hours) {
    Replayed result;
    result.sim =
        RunSim("--out " + folder.path().string() + " --scripts " + (folder / "scripts").string() +
               " --players 1 --hours " + hours + " --policy " + policy + " --seed 4");
    result.script = folder / "scripts" / (policy + "-0.txt");
    if (result.sim.status == 0) {
        std::ofstream(result.script, std::ios::app) << "state\n";
        result.replay = game_process::RunGame("",
                                              "--headless --backend none --seed 4 --data-dir " +
                                                  (folder / "replay").string() + " --script " +
                                                  result.script.string(),
                                              folder);
    }
    return result;
}

TEST(FlorimboSim, TheSameSeedWritesTheSameRuns) {
    testing_support::TempDir folder;
    const std::string options = " --players 2 --hours 0.05 --policy casual --seed 7";
    const SimRun first = RunSim("--out " + (folder / "a").string() + options);
    const SimRun second = RunSim("--out " + (folder / "b").string() + options);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    for (const std::string name : {"casual-0.csv", "casual-1.csv"}) {
        const std::string csv = ReadAll(folder / "a" / name);
        EXPECT_GT(std::count(csv.begin(), csv.end(), '\n'), 3) << name;
        EXPECT_EQ(csv, ReadAll(folder / "b" / name)) << name;
    }
    // Two seeds are two different players.
    EXPECT_NE(ReadAll(folder / "a" / "casual-0.csv"), ReadAll(folder / "a" / "casual-1.csv"));
    EXPECT_NE(first.output.find("| casual"), std::string::npos) << first.output;
    EXPECT_TRUE(fs::exists(folder / "a" / "summary.txt"));
}

TEST(FlorimboSim, APlayerThatNeverBuysKeepsItsStartingGoldAndWhatTheBoardEarned) {
    testing_support::TempDir folder;
    // Half an hour: a session of a minute or two, then away until the end, and the offline
    // gold collected on the return.
    const SimRun run =
        RunSim("--out " + folder.path().string() + " --players 1 --hours 0.5 --policy idle");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto row = LastRow(folder / "idle-0.csv");
    EXPECT_NEAR(row.at("time_s"), 1800.0, 5.0); // the return itself takes a moment
    EXPECT_LT(row.at("play_s"), 200.0);
    EXPECT_GT(row.at("gold_earned"), 0.0);
    EXPECT_EQ(row.at("upgrades"), 0.0);
    EXPECT_NEAR(row.at("gold"), 20000.0 + row.at("gold_earned"), 1.0);
}

TEST(FlorimboSim, ARunAgreesWithTheGamesStateDocumentWhenItsCommandsAreReplayed) {
    testing_support::TempDir folder;
    const Replayed run = SimulateAndReplay(folder, "casual", "0.06");
    ASSERT_EQ(run.sim.status, 0) << run.sim.output;
    const game_process::GameRun& replay = run.replay;
    ASSERT_EQ(replay.status, 0) << replay.err;
    ASSERT_FALSE(replay.out.empty());
    const auto state = nlohmann::json::parse(replay.out.back());
    const auto row = LastRow(folder / "casual-0.csv");
    EXPECT_NEAR(row.at("play_s"), state["time"].get<double>(), 0.5);
    const double gold = state["wallet"]["balances"]["gold"]["real"].get<double>();
    EXPECT_NEAR(row.at("gold"), gold, 1e-5 * gold + 0.1);
    EXPECT_NEAR(row.at("gold_earned"), state["wallet"]["goldEarned"].get<double>(),
                1e-5 * gold + 0.1);
    EXPECT_EQ(row.at("level"), state["wallet"]["level"].get<double>());
    EXPECT_EQ(row.at("merge_level"), state["catalogue"]["mergeLevel"].get<double>());
    EXPECT_GE(row.at("merge_level"), 5.0); // the player did merge
    double upgrades = 0.0;
    for (const auto& upgrade : state["upgrades"]) {
        upgrades += upgrade["level"].get<double>();
    }
    EXPECT_EQ(row.at("upgrades"), upgrades);
}

// The active player takes every video (the speed screen among them, which must not stay open and
// hold the board) and claims its goals on the achievements screen, scrolling to the cards out of
// view: the claims it counts are the goals the game has marked claimed.
TEST(FlorimboSim, AnActivePlayerClaimsItsGoalsAndTheGameCountsThemClaimed) {
    testing_support::TempDir folder;
    const Replayed run = SimulateAndReplay(folder, "active", "0.15");
    ASSERT_EQ(run.sim.status, 0) << run.sim.output;
    const game_process::GameRun& replay = run.replay;
    ASSERT_EQ(replay.status, 0) << replay.err;
    ASSERT_FALSE(replay.out.empty());
    // Every button the player taps is there: a button renamed in the game would otherwise leave
    // an offer untaken without a word (the speed screen's close, the bonus's video).
    std::ifstream commands(run.script);
    std::size_t answer = 0;
    for (std::string command; std::getline(commands, command) && answer < replay.out.size();
         ++answer) {
        if (command.starts_with("tap ")) {
            EXPECT_EQ(replay.out[answer].find("no button named"), std::string::npos)
                << command << ": " << replay.out[answer];
        }
    }
    EXPECT_EQ(answer, replay.out.size());
    const auto state = nlohmann::json::parse(replay.out.back());
    const auto row = LastRow(folder / "active-0.csv");
    double claimed = 0.0;
    double paid = 0.0;
    for (const char* section : {"achievements", "quests"}) {
        for (const auto& goal : state[section]["goals"]) {
            if (goal["completed"].get<bool>()) {
                claimed += 1.0;
                paid += goal["reward"].get<double>();
            }
        }
    }
    EXPECT_GE(row.at("claims"), 3.0);
    EXPECT_EQ(row.at("claims"), claimed);
    EXPECT_EQ(row.at("claimed_gems"), paid);
    EXPECT_EQ(row.at("gems"), state["wallet"]["balances"]["gems"]["real"].get<double>());
    EXPECT_GE(row.at("merge_level"), 10.0) << "the player went on buying after its videos";
    EXPECT_NE(run.sim.output.find("claims (gems)"), std::string::npos) << run.sim.output;
}

TEST(FlorimboSim, AContentCopysBackendSeedIsNamedAsNotPlayed) {
    testing_support::TempDir folder;
    const fs::path content = folder / "content";
    fs::copy(fs::path(FLORIMBO_ASSETS_SOURCE) / "content", content);
    fs::create_directories(content / "backend");
    fs::copy_file(fs::path(FLORIMBO_ASSETS_SOURCE) / "backend" / "seed.json",
                  content / "backend" / "seed.json");
    const SimRun run = RunSim("--out " + (folder / "runs").string() + " --content " +
                              content.string() + " --players 1 --hours 0.01");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("seed.json is not played: the simulated players play without a "
                              "backend"),
              std::string::npos)
        << run.output;
}

TEST(FlorimboSim, ThePlotsAreWrittenAndShownOnAPage) {
    testing_support::TempDir folder;
    const fs::path plots = folder / "plots";
    const SimRun run = RunSim("--out " + folder.path().string() + " --plot " + plots.string() +
                              " --players 1 --hours 0.02 --policy active");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string page = ReadAll(plots / "index.html");
    for (const std::string name :
         {"gold_per_second.png", "merge_level.png", "time_to_level.png", "longest_wait.png"}) {
        const std::string png = ReadAll(plots / name);
        EXPECT_GT(png.size(), 5000u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG") << name;
        EXPECT_NE(page.find("src=\"" + name + "\""), std::string::npos) << name;
    }
    EXPECT_NE(page.find("| active"), std::string::npos);
}

TEST(FlorimboSim, BadOptionsAreNamed) {
    testing_support::TempDir folder;
    const std::string out = " --out " + folder.path().string();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"--policy lazy" + out, "--policy: unknown policy \"lazy\""},
        {"--players 0" + out, "--players"},
        {"--players 1.5" + out, "--players"},
        {"--hours 0" + out, "--hours"},
        {"--hours 9000" + out, "--hours"},
        {"--hours 1", "--out DIR is needed"},
        {"--content " + (folder / "nowhere").string() + out, "--content"},
        {"--compare " + folder.path().string() + out, "--compare"},
        {"--bogus" + out, "--bogus"},
    };
    for (const auto& [arguments, named] : cases) {
        const SimRun run = RunSim(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find(named), std::string::npos) << arguments << ": " << run.output;
    }
    const SimRun help = RunSim("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--policy"), std::string::npos);
}

TEST(FlorimboSim, TwoContentsAreComparedOnTheSamePlots) {
    testing_support::TempDir folder;
    const std::string content = fs::path(FLORIMBO_ASSETS_SOURCE) / "content";
    const SimRun run = RunSim("--out " + folder.path().string() + " --plot " +
                              (folder / "plots").string() + " --compare " + content + " " +
                              content + " --players 1 --hours 0.02 --policy casual");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("casual (A)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("casual (B)"), std::string::npos) << run.output;
    // The same content and seed: the same player twice.
    EXPECT_EQ(ReadAll(folder / "casual-A-0.csv"), ReadAll(folder / "casual-B-0.csv"));
}

} // namespace
