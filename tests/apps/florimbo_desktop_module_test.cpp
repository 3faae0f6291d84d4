// The desktop front end as a module of its own: a headless run maps none of the window's
// libraries, a window opens the module from the program's folder and fails plainly without it,
// and the module carries no second copy of what the program holds.
#include "tests/apps/game_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

using game_process::CommandRun;
using game_process::RunCommand;
using testing_support::TempDir;

// The libraries only the window, its sound, the art and the desktop's reminders need.
const std::vector<std::string> kDesktopLibraries = {
    "florimbo-desktop.so",  "libSDL2-2.0.so", "libSDL2_ttf-2.0.so",
    "libSDL2_mixer-2.0.so", "libstb.so",      "libcairo.so",
    "libfreetype.so",       "libnotify.so",   "libgobject-2.0.so"};

// The desktop libraries the dynamic loader opened during `command` (its LD_DEBUG record).
std::set<std::string> DesktopLibrariesOpened(const std::string& command) {
    const CommandRun run = RunCommand("env LD_DEBUG=files " + command);
    std::set<std::string> opened;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("file=") == std::string::npos) {
            continue;
        }
        for (const std::string& library : kDesktopLibraries) {
            if (line.find(library) != std::string::npos) {
                opened.insert(library);
            }
        }
    }
    return opened;
}

TEST(FlorimboDesktopModule, OnlyAWindowMapsTheDesktopLibraries) {
    const TempDir folder("desktop-maps");
    std::ofstream(folder / "quit.txt") << "quit\n";
    const std::string program = FLORIMBO_BINARY;
    const std::string data = " --data-dir " + (folder / "data").string();
    EXPECT_EQ(DesktopLibrariesOpened(program + " --help"), std::set<std::string>{});
    EXPECT_EQ(DesktopLibrariesOpened(program + " --headless --backend none --seed 3 --script " +
                                     (folder / "quit.txt").string() + data),
              std::set<std::string>{});
    // Without a display the window cannot open, but the module and SDL were loaded to try.
    const std::set<std::string> windowed =
        DesktopLibrariesOpened("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + program +
                               " --mute --backend none" + data);
    EXPECT_TRUE(windowed.contains("florimbo-desktop.so"));
    EXPECT_TRUE(windowed.contains("libSDL2-2.0.so"));
}

// What the loader says of `file` when it cannot open it.
std::string LoaderError(const fs::path& file) {
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) {
        dlclose(module);
        return "(it opened)";
    }
    return dlerror();
}

TEST(FlorimboDesktopModule, AWindowWithoutItsModuleFailsNamingTheFileAndTheLoadersReason) {
    // The program alone in a folder of its own: it looks for the module there.
    const TempDir folder("desktop-missing");
    const fs::path program = folder / "florimbo";
    std::error_code linked;
    fs::create_hard_link(FLORIMBO_BINARY, program, linked);
    if (linked) {
        fs::copy_file(FLORIMBO_BINARY, program);
    }
    const fs::path module = folder / "florimbo-desktop.so";
    const std::string data = " --data-dir " + (folder / "data").string();

    const struct {
        const char* module_text; // none: no module file at all
        const char* arguments;
    } cases[] = {
        {nullptr, "--mute --backend none"},
        {"not a shared library\n", "--mute --backend none"},
        {nullptr, "--show-notification Title Text"},
    };
    for (const auto& c : cases) {
        fs::remove(module);
        if (c.module_text != nullptr) {
            std::ofstream(module) << c.module_text;
        }
        const std::string arguments =
            c.arguments + (std::string(c.arguments).starts_with("--mute") ? data : "");
        const CommandRun run =
            RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + program.string() + " " + arguments);
        EXPECT_EQ(run.status, 1) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("desktop front end " + module.string()), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(LoaderError(module)), std::string::npos) << run.output;
    }

    // A headless run never needs it.
    fs::remove(module);
    std::ofstream(folder / "board.txt") << "dev scene Game\nquit\n";
    const CommandRun headless =
        RunCommand(program.string() + " --headless --backend none --seed 3 --script " +
                   (folder / "board.txt").string() + data);
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_NE(headless.output.find("\"scene\":\"Game\""), std::string::npos) << headless.output;
}

// The dynamic symbols `file` defines outright (code and data, not the inline and template
// copies that the loader makes one of).
std::set<std::string> StrongSymbols(const std::string& file) {
    const CommandRun run = RunCommand("nm -D --defined-only " + file);
    std::set<std::string> names;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name && type.size() == 1 &&
            std::string("TDBR").find(type[0]) != std::string::npos) {
            names.insert(name);
        }
    }
    // The linker's own markers of each file's ends.
    for (const char* marker : {"_edata", "_end", "__bss_start"}) {
        names.erase(marker);
    }
    return names;
}

TEST(FlorimboDesktopModule, TheModuleTakesTheEngineAndTheGameFromTheProgram) {
    if (std::system("command -v nm >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "nm is not installed (binutils)";
    }
    const std::set<std::string> program = StrongSymbols(FLORIMBO_BINARY);
    const std::set<std::string> module = StrongSymbols(FLORIMBO_DESKTOP_MODULE);
    ASSERT_FALSE(program.empty());
    ASSERT_FALSE(module.empty());
    for (const std::string& name : module) {
        EXPECT_FALSE(program.contains(name)) << name << " is defined in both";
    }
    // What the window calls of the engine and the game, the program defines.
    const CommandRun undefined =
        RunCommand(std::string("nm -D --undefined-only ") + FLORIMBO_DESKTOP_MODULE);
    std::size_t from_program = 0;
    std::istringstream lines(undefined.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string type, name;
        if (fields >> type >> name && program.contains(name)) {
            ++from_program;
        }
    }
    EXPECT_GT(from_program, 10u) << undefined.output;
}

} // namespace
