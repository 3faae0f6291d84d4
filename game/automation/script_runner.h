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
#include <span>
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

class ScriptRunner;

// One command of the protocol. The runner's table of them drives both the dispatch and the help
// text. A name of two words ("dev scene") is a sub-command: the line's first two words select it.
struct ScriptCommand {
    using Arguments = std::vector<std::string>;
    // The answer; none when the words do not fit the usage, which the runner then answers with.
    using Handler = std::optional<nlohmann::ordered_json> (ScriptRunner::*)(const Arguments&);

    std::string_view name;
    std::string_view usage;   // the words it takes, as `usage: ...` errors show them
    std::string_view summary; // one line for the help text
    Handler handler;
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

    // Every command, in the order the help text lists them.
    static std::span<const ScriptCommand> Commands();

private:
    using Arguments = ScriptCommand::Arguments;
    using Answer = std::optional<nlohmann::ordered_json>;
    struct LogEntry {
        engine::LogLevel level;
        std::string message;
    };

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

    Answer Wait(const Arguments& args);
    Answer SetClock(const Arguments& args);
    Answer Tap(const Arguments& args);
    Answer Drag(const Arguments& args);
    Answer Type(const Arguments& args);
    Answer Slide(const Arguments& args);
    Answer Scroll(const Arguments& args);
    Answer Back(const Arguments& args);
    Answer Pause(const Arguments& args);
    Answer Resume(const Arguments& args);
    Answer Quit(const Arguments& args);
    Answer Ad(const Arguments& args);
    Answer State(const Arguments& args);
    Answer Log(const Arguments& args);
    Answer Screenshot(const Arguments& args);

    Answer DevScene(const Arguments& args);
    Answer DevGive(const Arguments& args);
    Answer DevSpawn(const Arguments& args);
    Answer DevBox(const Arguments& args);
    Answer DevBoost(const Arguments& args);
    Answer DevFeed(const Arguments& args);
    Answer DevPanel(const Arguments& args);
    Answer DevConsole(const Arguments& args);
    Answer DevTutorial(const Arguments& args);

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

// The help text of the commands: one line each, its usage and its summary.
std::string ScriptCommandsHelp();
