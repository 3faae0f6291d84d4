// The automation runner: reads one command a line, runs it against the live engine and game, and
// answers each command with one line of JSON (`{"error": "..."}` for an unknown command or bad
// arguments, after which the run goes on). Blank lines and lines starting with '#' are skipped
// and answer nothing. docs/automation.md is the protocol: every command, its answer and the
// `state` document.
//
// The runner drives the frame loop itself (`wait`, and the frames a tap, drag or back key
// needs), so the run lasts as long as the script: until its end, `quit`, or the game quitting.
#pragma once

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/device/wall_clock.h"
#include "engine/scene/world_transform.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}
class GameAssembly;
class ScriptClock;

// The back end's pointer, as the runner moves it: each action is delivered at the start of the
// next frame, in order, at a point in world units.
struct ScriptPointer {
    std::function<void(engine::Vector2 world)> press;
    std::function<void(engine::Vector2 world)> move;
    std::function<void()> release;
};

// What the runner needs from the program that runs the game.
struct ScriptRunnerHooks {
    // Runs `count` frames. Unset: the runner ticks the engine itself, each frame 1 / target frame
    // rate of game time, as the headless virtual clock does.
    std::function<void(std::uint64_t count)> runFrames;
    // Writes the frame on screen as a PNG file; false with `error` when it cannot. Unset: the run
    // has no window, and `screenshot` answers so.
    std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
    // The pointer that taps on the board and drags go through. Unset: only buttons can be
    // tapped, by name.
    std::optional<ScriptPointer> pointer;
};

class ScriptRunner {
public:
    // `game` may be none: the commands that need it then answer an error.
    ScriptRunner(engine::Engine& engine, GameAssembly* game, ScriptRunnerHooks hooks = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs every line of `script` until its end, `quit` or the game quitting, writing each
    // answer as one line to `answers` (flushed, so a program reading a pipe sees it at once).
    void Run(std::istream& script, std::ostream& answers);
    // The answer to one line; none for a blank line or a comment.
    std::optional<nlohmann::ordered_json> Execute(std::string_view line);
    // Whether the script asked to quit or the game has quit: no further command runs.
    bool Finished() const;

    // The most log lines kept between two `log` commands; older ones are dropped and counted.
    static constexpr std::size_t kLogLimit = 10000;
    // A drag: the press, this many frames moving on to the end point, a frame held there (the
    // plant sees where it is dropped), then the release and its frame.
    static constexpr int kDragSteps = 8;

private:
    using Arguments = std::vector<std::string>;
    using Handler = nlohmann::ordered_json (ScriptRunner::*)(const Arguments&);
    struct Command {
        std::string_view name;
        Handler handler;
    };
    struct LogEntry {
        engine::LogLevel level;
        std::string message;
    };
    static const std::vector<Command>& Commands();

    void RunFrames(std::uint64_t count);
    // The frames that `seconds` of game time take at the target frame rate (at least one when
    // seconds > 0).
    std::uint64_t FramesFor(double seconds) const;
    ScriptClock& Clock();
    // Where a touch on `target` lands; `drag` starts on a cell's plant, everything else on the
    // cell itself. Sets `error` when the target cannot be touched.
    std::optional<engine::Vector2> TouchAt(const std::string& word, bool plant, std::string& error);
    // Press, then release a frame later; the frames run.
    void PointerTap(engine::Vector2 at);

    nlohmann::ordered_json Wait(const Arguments& args);
    nlohmann::ordered_json SetClock(const Arguments& args);
    nlohmann::ordered_json Tap(const Arguments& args);
    nlohmann::ordered_json Drag(const Arguments& args);
    nlohmann::ordered_json Back(const Arguments& args);
    nlohmann::ordered_json Pause(const Arguments& args);
    nlohmann::ordered_json Resume(const Arguments& args);
    nlohmann::ordered_json Quit(const Arguments& args);
    nlohmann::ordered_json Ad(const Arguments& args);
    nlohmann::ordered_json State(const Arguments& args);
    nlohmann::ordered_json Log(const Arguments& args);
    nlohmann::ordered_json Screenshot(const Arguments& args);
    nlohmann::ordered_json Dev(const Arguments& args);

    nlohmann::ordered_json DevScene(const Arguments& args);
    nlohmann::ordered_json DevGive(const Arguments& args);
    nlohmann::ordered_json DevSpawn(const Arguments& args);
    nlohmann::ordered_json DevBox(const Arguments& args);
    nlohmann::ordered_json DevBoost(const Arguments& args);

    engine::Engine& engine_;
    GameAssembly* game_;
    ScriptRunnerHooks hooks_;
    const engine::WallClock* previousClock_;
    std::unique_ptr<ScriptClock> clock_; // installed by the first `clock` command
    std::deque<LogEntry> log_;
    std::size_t logDropped_ = 0;
    engine::Connection logConnection_;
    bool paused_ = false;
    bool quit_ = false;
};

// The answers' two shapes besides the command's own documents.
nlohmann::ordered_json ScriptOk();
nlohmann::ordered_json ScriptError(std::string message);
