// The automation runner: the script loop, the dispatch through the command table and the commands
// of the engine's own services (frames, clock, application state, ads, log, screenshots, state).
#include "game/automation/script_runner.h"

#include "engine/ads/headless_ad_network.h"
#include "engine/engine.h"
#include "engine/text/utf8.h"
#include "game/assembly/game_assembly.h"
#include "game/automation/script_clock.h"
#include "game/automation/script_time.h"
#include "game/automation/script_words.h"
#include "game/automation/state_document.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

// Reads a script line by line and writes one JSON answer for each line that is a command. Run
// passes a line to Execute, which splits it into words, finds the command whose name they begin
// with and calls its handler with the rest; a handler that returns nothing gets its usage line
// instead. Game time moves only when a handler calls RunFrames, so between commands the runner
// lets no frame pass. A refusal is an object with the key "error", and a plain success is {"ok":
// true}.
nlohmann::ordered_json ScriptOk() {
    return {{"ok", true}};
}

nlohmann::ordered_json ScriptError(std::string message) {
    return {{"error", std::move(message)}};
}

namespace {

std::string Quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// The words of a command's name: "dev scene" has two.
std::vector<std::string_view> NameWords(std::string_view name) {
    // For "dev scene" the loop stores "dev" and cuts the name to "scene", which the last push
    // adds. The words are views into the name, so they last only as long as its text does.
    std::vector<std::string_view> words;
    for (std::size_t space = name.find(' '); space != std::string_view::npos;
         space = name.find(' ')) {
        words.push_back(name.substr(0, space));
        name.remove_prefix(space + 1);
    }
    words.push_back(name);
    return words;
}

// "dev scene|give|spawn|box|boost ...": the sub-commands of `group`, for a line that names the
// group but none of them. Empty when no command is in that group.
std::string GroupUsage(std::string_view group) {
    std::string subs;
    // The trailing space keeps the group "dev" from matching a command that merely begins with
    // those letters.
    const std::string prefix = std::string(group) + " ";
    for (const ScriptCommand& command : ScriptRunner::Commands()) {
        if (command.name.starts_with(prefix)) {
            const std::string_view sub = command.name.substr(prefix.size());
            // Only the first word after the group is listed; when no space follows, find gives
            // npos and substr keeps the whole rest.
            subs += (subs.empty() ? "" : "|") + std::string(sub.substr(0, sub.find(' ')));
        }
    }
    return subs.empty() ? subs : prefix + subs + " ...";
}

} // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, GameAssembly* game, ScriptRunnerHooks hooks)
    : engine_(engine), game_(game), hooks_(std::move(hooks)), previousClock_(&engine.wall_clock()) {
    // The callback holds `this`, so the connection must not outlive the runner. At kLogLimit
    // entries the oldest makes room for the new one and is counted, so memory stays bounded and
    // the log command can say how many were lost.
    logConnection_ = engine_.log().connect([this](engine::LogLevel level, const std::string& line) {
        if (log_.size() == kLogLimit) {
            log_.pop_front();
            ++logDropped_;
        }
        log_.push_back({level, line});
    });
}

// The engine points at clock_ once it has been installed, and clock_ dies with the runner, so the
// earlier clock must go back first. If no command needed the clock, nothing was replaced.
ScriptRunner::~ScriptRunner() {
    if (clock_) {
        engine_.set_wall_clock(previousClock_);
    }
}

bool ScriptRunner::Finished() const {
    return quit_ || engine_.has_quit();
}

// Finished is asked before the next line is read, so nothing is consumed after a quit. std::endl
// flushes each answer, which lets a program driving the game through a pipe read it before sending
// its next line.
void ScriptRunner::Run(std::istream& script, std::ostream& answers) {
    std::string line;
    while (!Finished() && std::getline(script, line)) {
        if (const auto answer = Execute(line)) {
            // Replacement keeps the answer JSON whatever bytes a log line or a name carries.
            answers << answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                    << std::endl;
        }
    }
}

// The order of the tests matters: blank lines and comments are passed over before the UTF-8 check
// and the quit check, so they never produce an answer, even with bad bytes in a comment.
std::optional<nlohmann::ordered_json> ScriptRunner::Execute(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1); // a script written on Windows
    }
    const auto words = SplitScriptWords(line);
    if (!words) {
        return ScriptError("a quoted word is not closed");
    }
    if (words->empty() || words->front().starts_with('#')) {
        return std::nullopt;
    }
    if (const auto bad = engine::find_invalid_utf8(line)) {
        return ScriptError("the line is not UTF-8 text (" +
                           engine::describe_invalid_utf8(line, *bad) + "); it was not run");
    }
    if (Finished()) {
        return ScriptError("the game has quit");
    }
    for (const ScriptCommand& command : Commands()) {
        const std::vector<std::string_view> name = NameWords(command.name);
        // The first entry that matches wins, so a name that begins another command's name would
        // take its lines if it stood earlier in the table. For `dev scene Game` two words match
        // and the handler gets only "Game".
        if (words->size() >= name.size() && std::equal(name.begin(), name.end(), words->begin())) {
            const Arguments arguments(words->begin() + name.size(), words->end());
            if (auto answer = (this->*command.handler)(arguments)) {
                return answer;
            }
            return ScriptError("usage: " + std::string(command.usage));
        }
    }
    const std::string& name = words->front();
    if (const std::string usage = GroupUsage(name); !usage.empty()) {
        return ScriptError("usage: " + usage);
    }
    return ScriptError("unknown command " + Quoted(name));
}

// With the hook set, the host runs the frames. Otherwise each tick advances by a fixed step,
// whatever the real time: 1/30 s at a target rate of 30, or 1/60 s when the rate is not positive.
// The rate is read anew for each frame because the game may change it.
void ScriptRunner::RunFrames(std::uint64_t count) {
    if (hooks_.runFrames) {
        hooks_.runFrames(count);
        return;
    }
    for (std::uint64_t i = 0; i < count && !engine_.has_quit(); ++i) {
        const int rate = engine_.device_settings().target_frame_rate;
        engine_.tick(1.0 / (rate > 0 ? rate : 60));
        // A quit asked for during the tick is carried out here, and the loop condition then ends
        // the run early.
        if (engine_.quit_requested()) {
            engine_.quit();
        }
    }
}

// At 60 frames a second, 0.5 s gives 30 frames. 0.001 s rounds to 0 and is raised to 1, so a
// positive wait never passes without a frame. The negated comparison also sends NaN to 0.
std::uint64_t ScriptRunner::FramesFor(double seconds) const {
    if (!(seconds > 0.0)) {
        return 0;
    }
    const int rate = engine_.device_settings().target_frame_rate;
    const auto frames = static_cast<std::uint64_t>(std::llround(seconds * (rate > 0 ? rate : 60)));
    return frames > 0 ? frames : 1;
}

// The script clock is made on first use, so a script that never touches the time keeps the
// engine's own. It is built on the engine's current clock before it replaces it; the other way
// round it would rest on itself.
ScriptClock& ScriptRunner::Clock() {
    if (!clock_) {
        clock_ = std::make_unique<ScriptClock>(engine_, engine_.wall_clock());
        engine_.set_wall_clock(clock_.get());
    }
    return *clock_;
}

ScriptRunner::Answer ScriptRunner::Wait(const Arguments& args) {
    const auto seconds = args.size() == 1 ? ParseScriptNumber(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0) {
        return std::nullopt;
    }
    // A day of frames at most: a typing slip must not hang the run for years.
    if (*seconds > 86400.0) {
        return ScriptError("wait: at most 86400 seconds at a time");
    }
    // Frames are counted from the engine's own counter, since a quit can end the run before the
    // requested number is reached.
    const std::uint64_t before = engine_.time().frame;
    RunFrames(FramesFor(*seconds));
    return nlohmann::ordered_json{{"ok", true},
                                  {"frames", engine_.time().frame - before},
                                  {"time", StateNumber(ScriptGameTime(engine_))}};
}

ScriptRunner::Answer ScriptRunner::SetClock(const Arguments& args) {
    if (args.size() != 1 || args[0].empty()) {
        return std::nullopt;
    }
    const std::string& word = args[0];
    // A leading sign makes the word a shift in seconds, so "+3600" moves the clock an hour on;
    // without one it is read as a date and time.
    if (word.front() == '+' || word.front() == '-') {
        const auto seconds = ParseScriptNumber(word);
        if (!seconds) {
            return std::nullopt;
        }
        Clock().Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(*seconds)));
    } else {
        const auto time = ParseScriptClockTime(word);
        if (!time) {
            return std::nullopt;
        }
        ScriptClock& clock = Clock();
        // A time written without an offset is taken in the offset the clock already has, and one
        // written with an offset sets it for the clock too.
        const std::chrono::minutes offset = time->utcOffset.value_or(clock.utc_offset());
        const auto utc = engine::to_system_time(time->local, offset);
        if (!utc) {
            return ScriptError("clock: " + word + " is outside the clock's range");
        }
        clock.Set(*utc, offset);
    }
    // Published after either kind of change, so listeners that read the clock find the new time.
    engine_.on_wall_clock_moved.publish();
    const ScriptClock& clock = Clock();
    return nlohmann::ordered_json{{"ok", true},
                                  {"local", FormatScriptLocalTime(engine::to_local_date_time(
                                                clock.now_utc(), clock.utc_offset()))},
                                  {"utcOffset", FormatScriptUtcOffset(clock.utc_offset())}};
}

ScriptRunner::Answer ScriptRunner::Back(const Arguments& args) {
    if (!args.empty()) {
        return std::nullopt;
    }
    if (game_ == nullptr) {
        return ScriptError("back: no game in this run");
    }
    game_->press_back();
    RunFrames(1);
    return ScriptOk();
}

// The runner keeps its own flag, which decides whether Pause and Resume are refused and is handed
// to the state document.
ScriptRunner::Answer ScriptRunner::Pause(const Arguments& args) {
    if (!args.empty()) {
        return std::nullopt;
    }
    if (paused_) {
        return ScriptError("pause: the game is already paused");
    }
    paused_ = true;
    engine_.set_paused(true);
    return ScriptOk();
}

ScriptRunner::Answer ScriptRunner::Resume(const Arguments& args) {
    if (!args.empty()) {
        return std::nullopt;
    }
    if (!paused_) {
        return ScriptError("resume: the game is not paused");
    }
    paused_ = false;
    engine_.set_paused(false);
    return ScriptOk();
}

// Only sets the flag; the answer is still written, and then Run stops before reading another line.
ScriptRunner::Answer ScriptRunner::Quit(const Arguments& args) {
    if (!args.empty()) {
        return std::nullopt;
    }
    quit_ = true;
    return ScriptOk();
}

ScriptRunner::Answer ScriptRunner::Ad(const Arguments& args) {
    if (args.size() != 1 || (args[0] != "complete" && args[0] != "skip" && args[0] != "fail")) {
        return std::nullopt;
    }
    // Outcomes can be set only on the headless network; with another one the cast gives null and
    // the command is refused.
    auto* network = dynamic_cast<engine::HeadlessAdNetwork*>(&engine_.ads());
    if (network == nullptr) {
        return ScriptError("ad: the ad network of this run cannot be scripted");
    }
    network->script(args[0]);
    return nlohmann::ordered_json{{"ok", true}, {"scripted", network->outcomes_scripted()}};
}

ScriptRunner::Answer ScriptRunner::State(const Arguments& args) {
    if (!args.empty()) {
        return std::nullopt;
    }
    return BuildStateDocument({engine_, game_, paused_});
}

// Reading the log empties it, so each call returns what came since the last one. "dropped" appears
// only when lines were lost, and its count starts again from 0.
ScriptRunner::Answer ScriptRunner::Log(const Arguments& args) {
    if (!args.empty()) {
        return std::nullopt;
    }
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const LogEntry& entry : log_) {
        lines.push_back({{"level", engine::to_string(entry.level)}, {"message", entry.message}});
    }
    nlohmann::ordered_json answer = {{"lines", std::move(lines)}};
    if (logDropped_ > 0) {
        answer["dropped"] = logDropped_;
    }
    log_.clear();
    logDropped_ = 0;
    return answer;
}

// The hook does the drawing and saving; when it fails, the text it put in `error` becomes the
// answer.
ScriptRunner::Answer ScriptRunner::Screenshot(const Arguments& args) {
    if (args.size() != 1) {
        return std::nullopt;
    }
    if (!hooks_.screenshot) {
        return ScriptError("screenshot: this run is headless; screenshots need the window");
    }
    std::string error;
    if (!hooks_.screenshot(args[0], error)) {
        return ScriptError("screenshot: " + error);
    }
    return nlohmann::ordered_json{{"ok", true}, {"file", args[0]}};
}
