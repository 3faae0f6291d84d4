// What the program and its desktop front end hand each other. The front end (the SDL window, its
// sound, the art and the desktop's reminders: apps/florimbo/desktop) is a module of its own,
// florimbo-desktop.so beside the program, opened only when the game opens a window or shows a
// reminder; a headless run never maps its libraries. The module takes the engine and the game
// from the program (it carries no copy of either), so both sides must come from the same build.
#pragma once

#include "engine/cli/command_line.h"
#include "engine/engine.h"
#include "game/automation/script_runner.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class GameAssembly;

namespace desktop {

// The module's file, looked for in the program's own folder, and its one entry point.
inline constexpr const char* kModuleFile = "florimbo-desktop.so";
inline constexpr const char* kEntryPoint = "florimbo_desktop_open";

// When a windowed run without a script stops by itself (otherwise it lasts until closed).
struct Limit {
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds; // of game time
};

// The open window, the engine's platform. It must outlive the engine (create it first, as the
// engine needs it), and is told of the engine and then of the game as they come.
class Window {
public:
    virtual ~Window() = default;

    virtual engine::Platform& platform() = 0;
    // Hands the engine the window's screen, capture, ad overlay and sound, and the desktop's
    // reminders (their timers' names kept in `reminders_file`).
    virtual void attach(engine::Engine& engine, const std::filesystem::path& reminders_file) = 0;
    // Wires the back key to the game and puts the game's art into the window's textures; once
    // the game is assembled (the catalogue is known from then on).
    virtual void show_game(engine::Engine& engine, GameAssembly& game) = 0;
    // Runs the frame loop in real time until the game quits or `limit` is reached, saying on
    // `report` when the first frame was drawn and the board opened (counted from `started`).
    virtual void run(engine::Engine& engine, const Limit& limit,
                     std::chrono::steady_clock::time_point started, std::ostream& report) = 0;
    // A script's pointer, delivered at the start of the window's next frame.
    virtual ScriptPointer script_pointer() = 0;
    // Writes the frame last drawn as a PNG file; false with `error` set when it cannot.
    virtual bool capture_png(const std::filesystem::path& file, std::string& error) = 0;
    virtual const engine::DeviceSettings& applied_settings() const = 0;
};

// A reminder's own run (`florimbo --show-notification TITLE TEXT`): one notification, no window.
struct Notification {
    std::string title;
    std::string text;
};

// What main hands the entry point, and what comes back.
struct Handover {
    // Either a notification to show...
    std::optional<Notification> notification;
    // ...or the window to open: its options from the command line (--window, --fullscreen,
    // --renderer, --mute), the sound table, and the debug windows for --backend-console.
    const engine::CommandLine* command_line = nullptr;
    std::filesystem::path sounds_file;
    bool debug_windows = false;

    // Back: the open window; or the exit status (2: a malformed option, 1: no window) and why.
    // After a notification, its exit status.
    std::unique_ptr<Window> window;
    int status = 0;
    std::string error;
};

using Entry = void (*)(Handover* handover);

} // namespace desktop
