// The program's modules, the desktop front end, the embedded service and the HTTP client: a run
// maps the libraries of a module only when it uses it (the window, the service inside the game,
// a backend to talk to); each module is opened from the program's folder, a missing one is named
// with the loader's reason, and none carries a second copy of what the program holds.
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

namespace {

namespace fs = std::filesystem;

using game_process::CommandRun;
using game_process::RunCommand;
using testing_support::TempDir;

// The libraries only the window, its sound, the art and the desktop's reminders need.
const std::set<std::string> kDesktopLibraries = {
    "florimbo-desktop.so",  "libSDL2-2.0.so", "libSDL2_ttf-2.0.so",
    "libSDL2_mixer-2.0.so", "libstb.so",      "libcairo.so",
    "libfreetype.so",       "libnotify.so",   "libgobject-2.0.so"};
// The libraries only the embedded service needs.
const std::set<std::string> kServiceLibraries = {"florimbo-service.so", "libpq.so", "libhiredis.so",
                                                 "libsodium.so"};
// The libraries only the HTTP client needs: libcurl and some of what it alone brings.
const std::set<std::string> kHttpLibraries = {"florimbo-http.so", "libcurl.so", "libnghttp2.so",
                                              "libssh2.so", "librtmp.so"};

std::set<std::string> Joined(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Which of the modules' libraries the dynamic loader opened during `command` (its LD_DEBUG
// record).
std::set<std::string> ModuleLibrariesOpened(const std::string& command) {
    const CommandRun run = RunCommand("env LD_DEBUG=files " + command);
    std::set<std::string> opened;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("file=") == std::string::npos) {
            continue;
        }
        for (const auto* libraries : {&kDesktopLibraries, &kServiceLibraries, &kHttpLibraries}) {
            for (const std::string& library : *libraries) {
                if (line.find(library) != std::string::npos) {
                    opened.insert(library);
                }
            }
        }
    }
    return opened;
}

TEST(ProgramModules, EachRunMapsOnlyTheLibrariesOfWhatItUses) {
    const TempDir folder("modules-maps");
    std::ofstream(folder / "quit.txt") << "quit\n";
    const std::string program = FLORIMBO_BINARY;
    const std::string data = " --data-dir " + (folder / "data").string();
    const std::string quit = " --seed 3 --script " + (folder / "quit.txt").string() + data;
    // Without a display the window cannot open, but its module was opened to try.
    const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const struct {
        std::string command;
        std::set<std::string> opened;
    } cases[] = {
        {program + " --help", {}},
        {program + " --headless --backend none" + quit, {}},
        {program + " --headless --backend http://127.0.0.1:9" + quit, kHttpLibraries},
        {program + " --headless" + quit, Joined(kServiceLibraries, kHttpLibraries)},
        {no_display + program + " --mute --backend none" + data, kDesktopLibraries},
        // A reminder's own run shows it through the desktop's libraries (here on a session bus
        // that is not there, so that none shows).
        {"env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus " + program +
             " --show-notification Title Text",
         kDesktopLibraries},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModuleLibrariesOpened(c.command), c.opened) << c.command;
    }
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

TEST(ProgramModules, AMissingModuleIsNamedWithTheLoadersReason) {
    // The program alone in a folder of its own: it looks for its modules there.
    const TempDir folder("modules-missing");
    const fs::path program = folder / "florimbo";
    std::error_code linked;
    fs::create_hard_link(FLORIMBO_BINARY, program, linked);
    if (linked) {
        fs::copy_file(FLORIMBO_BINARY, program);
    }
    const fs::path desktop = folder / "florimbo-desktop.so";
    const fs::path service = folder / "florimbo-service.so";
    const fs::path http = folder / "florimbo-http.so";
    const std::string data = " --data-dir " + (folder / "data").string();

    // The window's start fails, and so does a reminder's.
    const struct {
        const char* module_text; // none: no module file at all
        const char* arguments;
    } cases[] = {
        {nullptr, "--mute --backend none"},
        {"not a shared library\n", "--mute --backend none"},
        {nullptr, "--show-notification Title Text"},
    };
    for (const auto& c : cases) {
        fs::remove(desktop);
        if (c.module_text != nullptr) {
            std::ofstream(desktop) << c.module_text;
        }
        const std::string arguments =
            c.arguments + (std::string(c.arguments).starts_with("--mute") ? data : "");
        const CommandRun run =
            RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + program.string() + " " + arguments);
        EXPECT_EQ(run.status, 1) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("the desktop front end " + desktop.string() +
                                  " cannot be opened: " + LoaderError(desktop)),
                  std::string::npos)
            << run.output;
    }

    // A headless run needs no window. Without the HTTP client's module no backend can be
    // reached (nor is the embedded service started); with it but without the service's, the
    // service is said not to start. Either way the run goes on with no backend, as when the
    // service itself cannot start.
    fs::remove(desktop);
    std::ofstream(folder / "board.txt") << "dev scene Game\nquit\n";
    const std::string no_client = "the HTTP client for the backend cannot be made: its module " +
                                  http.string() + " cannot be opened: " + LoaderError(http) +
                                  "; running with no backend";
    const std::string no_service = "the embedded backend cannot start: its module " +
                                   service.string() + " cannot be opened: " + LoaderError(service) +
                                   "; running with no backend";
    const struct {
        bool with_http;
        const char* backend;
        const std::string& said;
        const std::string& not_said;
    } headless_cases[] = {
        {false, " --backend http://127.0.0.1:9", no_client, no_service},
        {false, "", no_client, no_service},
        {true, "", no_service, no_client},
    };
    for (const auto& c : headless_cases) {
        if (c.with_http) {
            std::error_code copied;
            fs::create_hard_link(FLORIMBO_HTTP_MODULE, http, copied);
            if (copied) {
                fs::copy_file(FLORIMBO_HTTP_MODULE, http);
            }
        }
        const CommandRun headless =
            RunCommand(program.string() + " --headless --seed 3" + c.backend + " --script " +
                       (folder / "board.txt").string() + data);
        EXPECT_EQ(headless.status, 0) << c.backend << "\n" << headless.output;
        EXPECT_NE(headless.output.find("\"scene\":\"Game\""), std::string::npos) << headless.output;
        EXPECT_NE(headless.output.find(c.said), std::string::npos) << headless.output;
        EXPECT_EQ(headless.output.find(c.not_said), std::string::npos) << headless.output;
        EXPECT_NE(headless.output.find("backend: none"), std::string::npos) << headless.output;
    }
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

TEST(ProgramModules, TheModulesTakeWhatTheProgramHoldsFromTheProgram) {
    if (std::system("command -v nm >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "nm is not installed (binutils)";
    }
    const std::set<std::string> program = StrongSymbols(FLORIMBO_BINARY);
    ASSERT_FALSE(program.empty());
    for (const char* file :
         {FLORIMBO_DESKTOP_MODULE, FLORIMBO_SERVICE_MODULE, FLORIMBO_HTTP_MODULE}) {
        const std::set<std::string> module = StrongSymbols(file);
        ASSERT_FALSE(module.empty()) << file;
        for (const std::string& name : module) {
            EXPECT_FALSE(program.contains(name)) << name << " is defined in " << file << " too";
        }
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

    // The managers' Instance state the window reads (the catalogue's, for the art) is the
    // program's: the loader binds the module's references to it there.
    const TempDir folder("modules-bindings");
    const CommandRun bindings =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LD_DEBUG=bindings " +
                   std::string(FLORIMBO_BINARY) + " --mute --backend none --data-dir " +
                   folder.path().string());
    const std::string from_module =
        fs::path(FLORIMBO_DESKTOP_MODULE).filename().string() + " [0] to ";
    std::size_t instance_states = 0;
    std::istringstream binding_lines(bindings.output);
    for (std::string line; std::getline(binding_lines, line);) {
        const std::size_t at = line.find(from_module);
        if (at == std::string::npos || line.find("AssetInstance") == std::string::npos) {
            continue;
        }
        ++instance_states;
        const std::string target = line.substr(at + from_module.size());
        EXPECT_TRUE(target.starts_with(std::string(FLORIMBO_BINARY) + " ")) << line;
    }
    EXPECT_GT(instance_states, 0u) << bindings.output.substr(0, 2000);
}

} // namespace
