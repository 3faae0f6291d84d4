// The game in its desktop window, run as a real process: a script under a virtual display
// (xvfb-run) answers the same state as the same script headless and writes its screenshot as a
// PNG of the window's size; without a display the program says how to run anyway and fails; the
// window's options are checked before any window opens.
#include "tests/apps/game_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using game_process::GameRun;
using game_process::RunGame;
using testing_support::TempDir;

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The art cache is kept between runs (the pictures are drawn once), apart from the user's.
std::string CacheEnvironment() {
    return "XDG_CACHE_HOME=" + (fs::temp_directory_path() / "florimbo-window-test-cache").string();
}

// SDL 2.26 unloads libdbus when its video quits, and LeakSanitizer then reports D-Bus's own
// allocations from a library no longer loaded, which no suppression can name. The window's
// own code is checked for leaks in-process by the window tests; here the sanitizers still
// watch everything else.
constexpr const char* kWindowedSanitizerOptions = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A board of four plants and a merge (each closing the new plant screen it opened), a while of
// play, a screenshot, the state.
std::string Script(const fs::path& screenshot) {
    return "clock 2024-05-01T09:00:00+02:00\n"
           "dev scene Game\n"
           "dev tutorial done\n"
           "dev spawn cell:0 1\n"
           "dev spawn cell:1 1\n"
           "dev spawn cell:2 3\n"
           "dev spawn cell:3 4\n"
           "wait 1\n"
           "back\n" // the new plant screen of the first plant of level 4
           "wait 0.5\n"
           "drag cell:0 cell:1\n"
           "wait 6\n"
           "back\n" // and of level 2, which the merge made
           "wait 0.5\n"
           "drag cell:3 bin\n"
           "wait 1\n"
           "screenshot " +
           screenshot.string() +
           "\n"
           "state\n"
           "quit\n";
}

TEST(FlorimboWindow, AScriptInTheWindowAnswersTheHeadlessStateAndWritesItsFrameAsPng) {
    if (!HaveXvfbRun()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    const TempDir folder("window-script");
    const fs::path shot = folder / "board.png";
    std::ofstream(folder / "script.txt") << Script(shot);
    const std::string common =
        "--backend none --seed 5 --script " + (folder / "script.txt").string() + " --data-dir ";

    const GameRun windowed =
        RunGame("env " + CacheEnvironment() + " " + kWindowedSanitizerOptions + " xvfb-run -a",
                "--mute --window 540x960 " + common + (folder / "window").string(), folder);
    ASSERT_EQ(windowed.status, 0) << windowed.err;
    const GameRun headless =
        RunGame("", "--headless " + common + (folder / "headless").string(), folder);
    ASSERT_EQ(headless.status, 0) << headless.err;

    // Every answer alike but the screenshot's, which the headless run cannot take.
    ASSERT_EQ(windowed.out.size(), headless.out.size()) << windowed.err;
    for (std::size_t i = 0; i < windowed.out.size(); ++i) {
        if (windowed.out[i].find("\"file\"") != std::string::npos) {
            EXPECT_NE(headless.out[i].find("screenshots need the window"), std::string::npos);
            continue;
        }
        EXPECT_EQ(windowed.out[i], headless.out[i]) << "answer " << i;
    }
    EXPECT_NE(windowed.out[windowed.out.size() - 2].find("\"plant\":2"), std::string::npos)
        << "the merge happened";

    std::ifstream png_file(shot, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(png_file), {}};
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), 540u);
    EXPECT_EQ(BigEndian(png, 20), 960u);
    // The board's pictures do not compress like a plain fill (about 12 KB at this size).
    EXPECT_GT(png.size(), 40u * 1024u);
}

// The gallery's picture of a panel object: "GemsScreen" is docs/screens/gems.png.
std::string GalleryPicture(std::string object) {
    const std::string suffix = "Screen";
    if (object.size() > suffix.size() && object.ends_with(suffix)) {
        object.resize(object.size() - suffix.size());
    }
    std::transform(object.begin(), object.end(), object.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "docs/screens/" + object + ".png";
}

TEST(FlorimboWindow, TheGalleryShowsTheMainScreenAndEveryPanel) {
    if (!HaveXvfbRun()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    const fs::path source = fs::path(std::getenv("FLORIMBO_ASSETS_DIR")).parent_path();
    std::ifstream script_file(source / "docs" / "screens.txt");
    const std::string script{std::istreambuf_iterator<char>(script_file), {}};
    ASSERT_FALSE(script.empty());
    // A picture for the main screen, the offline panel and every registered panel object.
    std::vector<std::string> pictures{"docs/screens/main.png", "docs/screens/offline.png"};
    const nlohmann::json panels =
        nlohmann::json::parse(std::ifstream(source / "assets" / "content" / "panels.json"));
    for (const nlohmann::json& panel : panels["panels"]) {
        const std::string picture = GalleryPicture(panel["object"].get<std::string>());
        if (std::find(pictures.begin(), pictures.end(), picture) == pictures.end()) {
            pictures.push_back(picture);
        }
    }
    for (const std::string& picture : pictures) {
        EXPECT_NE(script.find("screenshot " + picture + "\n"), std::string::npos)
            << "docs/screens.txt takes no " << picture;
    }

    // Run from a folder of its own, so that the pictures land there and not in the tree.
    const TempDir folder("window-gallery");
    fs::create_directories(folder / "docs" / "screens");
    const GameRun run = RunGame("cd " + folder.path().string() + " && env " + CacheEnvironment() +
                                    " " + kWindowedSanitizerOptions + " xvfb-run -a",
                                "--mute --window 540x960 --backend none --seed 3 --script " +
                                    (source / "docs" / "screens.txt").string() + " --data-dir " +
                                    (folder / "data").string(),
                                folder);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& line : run.out) {
        EXPECT_EQ(line.find("\"error\""), std::string::npos) << line;
    }
    std::string main_picture;
    for (const std::string& picture : pictures) {
        std::ifstream png_file(folder / picture, std::ios::binary);
        const std::string png{std::istreambuf_iterator<char>(png_file), {}};
        ASSERT_GT(png.size(), 24u) << picture;
        EXPECT_EQ(BigEndian(png, 16), 540u) << picture;
        EXPECT_EQ(BigEndian(png, 20), 960u) << picture;
        if (main_picture.empty()) {
            main_picture = png;
        } else {
            EXPECT_NE(png, main_picture) << picture << " shows the main screen, not its panel";
        }
    }
}

TEST(FlorimboWindow, WithoutADisplayItNamesTheWaysToRunAndFails) {
    const TempDir folder("window-nodisplay");
    const GameRun run =
        RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                "--mute --backend none --data-dir " + folder.path().string(), folder);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("xvfb-run"), std::string::npos) << run.err;
}

TEST(FlorimboWindow, WindowOptionsAreCheckedBeforeAnyWindowOpens) {
    struct Case {
        const char* arguments;
        const char* says;
    };
    const Case cases[] = {
        {"--window 5x5", "--window: expected WIDTHxHEIGHT"},
        {"--window wide", "--window: expected WIDTHxHEIGHT"},
        {"--headless --window 540x960", "--headless has none"},
        {"--headless --fullscreen", "--headless has none"},
        {"--headless --backend-console", "`dev console`"},
    };
    const TempDir folder("window-options");
    for (const Case& c : cases) {
        const GameRun run = RunGame("env -u DISPLAY -u WAYLAND_DISPLAY",
                                    std::string(c.arguments) + " --backend none --data-dir " +
                                        (folder / "data").string(),
                                    folder);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << ": " << run.err;
    }
}

} // namespace
