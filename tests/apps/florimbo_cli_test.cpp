// The game's command line: help, bad flags and the headless boot, run as a real process.
#include "tests/apps/game_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using ProcessResult = game_process::CommandRun;

// Runs the game binary with a string of arguments and checks its exit status and messages. Status
// 2 marks a command line that is refused, 1 a start that fails or does not finish, and 0 success.
// Tests that run the game more than once reuse one data folder, so a later run finds what an
// earlier one saved there, and scripts written into that folder tap, wait and quit in place of a
// player. The arguments are joined as plain text, so a value with a space in it brings its own
// quotes.
ProcessResult run_game(const std::string& arguments) {
    return game_process::RunCommand(std::string(FLORIMBO_BINARY) + " " + arguments);
}

TEST(FlorimboCommandLine, HelpListsTheOptions) {
    const ProcessResult run = run_game("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--frames"), std::string::npos) << run.output;
}

TEST(FlorimboCommandLine, AnUnknownOptionIsNamedAndFails) {
    const ProcessResult run = run_game("--bogus");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--bogus"), std::string::npos) << run.output;
}

TEST(FlorimboCommandLine, ABadValueIsAUsageErrorThatNamesTheFlagAndTheValue) {
    // Pairs the arguments with a part of the message that has to appear. The two limits describe
    // the same year: 365 * 24 * 3600 gives 31536000 seconds, and at 60 frames a second that is
    // 1892160000 frames. A change to one needs the other changed as well.
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--headless --data-dir", "--data-dir needs a value DIR"},
        {"--script --headless", "--script needs a value FILE (got the option --headless)"},
        {"--headless --backend http://", "--backend: \"http://\" has no host"},
        {"--headless --backend http://host:99999", "has a bad port \"99999\""},
        {"--headless --seed -1", "--seed take non-negative numbers"},
        {"--headless --seconds nan", "--seconds: \"nan\" is not a number"},
        {"--headless --seconds 1e300", "--seconds: at most 31536000 (a year), got 1e300"},
        {"--headless --frames 1e19", "--frames: at most 1892160000 (a year), got 1e19"},
        {"--headless --culture xx-YY", "--culture: unknown culture \"xx-YY\""},
        {"--headless --title-id 'a b'", "--title-id: expected letters, digits"},
        {"--headless --mute", "--mute are options of the window"},
        {"--window 0x0 --frames 1", "--window:"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = run_game(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
    }
}

// A data folder of its own for one test, removed afterwards.
struct DataFolder {
    testing_support::TempDir folder;
    explicit DataFolder(const std::string& name) : folder("cli-" + name) {}
    // The path goes in without quotes, so the temporary folder's path must not contain a space.
    std::string flag() const { return "--data-dir " + folder.path().string(); }
};

TEST(FlorimboCommandLine, TheHeadlessBootStartsTheEmbeddedBackendAndSaysWhatItDid) {
    const DataFolder data("boot");
    // A first start waits for the privacy consent, and says so.
    ProcessResult run = run_game("--headless --frames 1 " + data.flag());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("did not finish: progress 0, waiting for the player to accept the "
                              "privacy policy"),
              std::string::npos)
        << run.output;

    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // script before the game is started to read it.
    std::ofstream(data.folder / "accept.txt") << "tap PrivacyAcceptButton\nwait 2\nquit\n";
    // Continues in the folder of the first run. The script ends with `quit`, so this run needs no
    // `--frames` limit.
    run = run_game("--headless --script " + (data.folder / "accept.txt").string() + " " +
                   data.flag());
    EXPECT_EQ(run.status, 0) << run.output;
    // The text stops before the port, which may differ from run to run.
    EXPECT_NE(run.output.find("backend: embedded service at http://127.0.0.1:"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("boot finished"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data.folder / "backend.db"));
    EXPECT_TRUE(std::filesystem::exists(data.folder / "store.db"));
}

TEST(FlorimboCommandLine, TheQuitSaveReachesTheEmbeddedBackendBeforeItStops) {
    const DataFolder data("quit-upload");
    std::ofstream(data.folder / "play.txt")
        << "tap PrivacyAcceptButton\nwait 2\ndev give gold 5000\nquit\n";
    ProcessResult run =
        run_game("--headless --script " + (data.folder / "play.txt").string() + " " + data.flag());
    ASSERT_EQ(run.status, 0) << run.output;

    // The same install with its local store gone: the backend alone has the gold.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(data.folder / (std::string("store.db") + suffix));
    }
    std::ofstream(data.folder / "look.txt") << "tap PrivacyAcceptButton\nwait 2\nstate\nquit\n";
    run =
        run_game("--headless --script " + (data.folder / "look.txt").string() + " " + data.flag());
    // The 25000 is the 5000 given by the first script on top of 20000 that the account has without
    // it. Had the save on quitting not reached the backend, the 5000 would be missing here.
    EXPECT_NE(run.output.find(R"("gold":{"shown":25000,"real":25000})"), std::string::npos)
        << run.output;
}

TEST(FlorimboCommandLine, BackendSettingsComeFromTheFileThenTheFlags) {
    const DataFolder data("settings");
    std::ofstream(data.folder / "backend.json") << R"({"backend": "none", "titleId": "ABC12"})";
    // Nobody accepts the privacy policy in this run, so the boot does not finish; the test
    // therefore looks at the printed settings and not at the status.
    ProcessResult run = run_game("--headless --frames 1 " + data.flag());
    EXPECT_NE(run.output.find("backend: none (every backend call fails), title ABC12"),
              std::string::npos)
        << run.output;

    // `backend.json` is still in the folder with its own title, so seeing XYZ shows that the flag
    // wins over the file.
    run = run_game("--headless --frames 1 --title-id XYZ " + data.flag());
    EXPECT_NE(run.output.find("title XYZ"), std::string::npos) << run.output;
}

TEST(FlorimboCommandLine, BadBackendSettingsAreNamed) {
    const DataFolder data("bad");
    // The same kind of mistake gives a different status by its source: 2 for a bad flag here, 1
    // for a bad settings file below.
    ProcessResult run = run_game("--headless --backend ftp://x " + data.flag());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--backend: expected \"embedded\", \"none\" or an http"),
              std::string::npos)
        << run.output;

    // Valid JSON with a number where text belongs, so it is the type check that has to fail,
    // naming the file, the key and the value.
    std::ofstream(data.folder / "backend.json") << R"({"titleId": 5})";
    run = run_game("--headless " + data.flag());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("backend.json: titleId: expected a string, got 5"), std::string::npos)
        << run.output;
}

} // namespace
