// The automation runner: the script loop, the command table and the commands of the engine's
// own services (frames, clock, application state, ads, log, screenshots, state).
#include "game/automation/script_runner.h"

#include "engine/ads/headless_ad_network.h"
#include "engine/engine.h"
#include "game/assembly/game_assembly.h"
#include "game/automation/script_clock.h"
#include "game/automation/script_time.h"
#include "game/automation/script_words.h"
#include "game/automation/state_document.h"

#include <cmath>
#include <istream>
#include <ostream>

nlohmann::ordered_json ScriptOk() {
    return {{"ok", true}};
}

nlohmann::ordered_json ScriptError(std::string message) {
    return {{"error", std::move(message)}};
}

namespace {

nlohmann::ordered_json Usage(std::string_view usage) {
    return ScriptError("usage: " + std::string(usage));
}

std::string Quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

} // namespace

const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
    static const std::vector<Command> commands = {
        {"wait", &ScriptRunner::Wait},     {"clock", &ScriptRunner::SetClock},
        {"tap", &ScriptRunner::Tap},       {"drag", &ScriptRunner::Drag},
        {"back", &ScriptRunner::Back},     {"pause", &ScriptRunner::Pause},
        {"resume", &ScriptRunner::Resume}, {"quit", &ScriptRunner::Quit},
        {"ad", &ScriptRunner::Ad},         {"state", &ScriptRunner::State},
        {"log", &ScriptRunner::Log},       {"screenshot", &ScriptRunner::Screenshot},
        {"dev", &ScriptRunner::Dev},
    };
    return commands;
}

ScriptRunner::ScriptRunner(engine::Engine& engine, GameAssembly* game, ScriptRunnerHooks hooks)
    : engine_(engine), game_(game), hooks_(std::move(hooks)), previousClock_(&engine.wall_clock()) {
    logConnection_ = engine_.log().connect([this](engine::LogLevel level, const std::string& line) {
        if (log_.size() == kLogLimit) {
            log_.pop_front();
            ++logDropped_;
        }
        log_.push_back({level, line});
    });
}

ScriptRunner::~ScriptRunner() {
    if (clock_) {
        engine_.set_wall_clock(previousClock_);
    }
}

bool ScriptRunner::Finished() const {
    return quit_ || engine_.has_quit();
}

void ScriptRunner::Run(std::istream& script, std::ostream& answers) {
    std::string line;
    while (!Finished() && std::getline(script, line)) {
        if (const auto answer = Execute(line)) {
            answers << answer->dump() << std::endl;
        }
    }
}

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
    if (Finished()) {
        return ScriptError("the game has quit");
    }
    const std::string& name = words->front();
    const Arguments arguments(words->begin() + 1, words->end());
    for (const Command& command : Commands()) {
        if (command.name == name) {
            return (this->*command.handler)(arguments);
        }
    }
    return ScriptError("unknown command " + Quoted(name));
}

void ScriptRunner::RunFrames(std::uint64_t count) {
    if (hooks_.runFrames) {
        hooks_.runFrames(count);
        return;
    }
    for (std::uint64_t i = 0; i < count && !engine_.has_quit(); ++i) {
        const int rate = engine_.device_settings().target_frame_rate;
        engine_.tick(1.0 / (rate > 0 ? rate : 60));
        if (engine_.quit_requested()) {
            engine_.quit();
        }
    }
}

std::uint64_t ScriptRunner::FramesFor(double seconds) const {
    if (!(seconds > 0.0)) {
        return 0;
    }
    const int rate = engine_.device_settings().target_frame_rate;
    const auto frames = static_cast<std::uint64_t>(std::llround(seconds * (rate > 0 ? rate : 60)));
    return frames > 0 ? frames : 1;
}

ScriptClock& ScriptRunner::Clock() {
    if (!clock_) {
        clock_ = std::make_unique<ScriptClock>(engine_, engine_.wall_clock());
        engine_.set_wall_clock(clock_.get());
    }
    return *clock_;
}

nlohmann::ordered_json ScriptRunner::Wait(const Arguments& args) {
    const auto seconds = args.size() == 1 ? ParseScriptNumber(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0) {
        return Usage("wait SECONDS (a number, not negative)");
    }
    // A day of frames at most: a typing slip must not hang the run for years.
    if (*seconds > 86400.0) {
        return ScriptError("wait: at most 86400 seconds at a time");
    }
    const std::uint64_t before = engine_.time().frame;
    RunFrames(FramesFor(*seconds));
    return {{"ok", true},
            {"frames", engine_.time().frame - before},
            {"time", StateNumber(ScriptGameTime(engine_))}};
}

nlohmann::ordered_json ScriptRunner::SetClock(const Arguments& args) {
    constexpr std::string_view usage = "clock YYYY-MM-DDTHH:MM[:SS][Z|+HH:MM|-HH:MM] or clock +S";
    if (args.size() != 1 || args[0].empty()) {
        return Usage(usage);
    }
    const std::string& word = args[0];
    if (word.front() == '+' || word.front() == '-') {
        const auto seconds = ParseScriptNumber(word);
        if (!seconds) {
            return Usage(usage);
        }
        Clock().Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(*seconds)));
    } else {
        const auto time = ParseScriptClockTime(word);
        if (!time) {
            return Usage(usage);
        }
        ScriptClock& clock = Clock();
        const std::chrono::minutes offset = time->utcOffset.value_or(clock.utc_offset());
        const auto utc = engine::to_system_time(time->local, offset);
        if (!utc) {
            return ScriptError("clock: " + word + " is outside the clock's range");
        }
        clock.Set(*utc, offset);
    }
    const ScriptClock& clock = Clock();
    return {{"ok", true},
            {"local", FormatScriptLocalTime(
                          engine::to_local_date_time(clock.now_utc(), clock.utc_offset()))},
            {"utcOffset", FormatScriptUtcOffset(clock.utc_offset())}};
}

nlohmann::ordered_json ScriptRunner::Back(const Arguments& args) {
    if (!args.empty()) {
        return Usage("back");
    }
    if (game_ == nullptr) {
        return ScriptError("back: no game in this run");
    }
    game_->press_back();
    RunFrames(1);
    return ScriptOk();
}

nlohmann::ordered_json ScriptRunner::Pause(const Arguments& args) {
    if (!args.empty()) {
        return Usage("pause");
    }
    if (paused_) {
        return ScriptError("pause: the game is already paused");
    }
    paused_ = true;
    engine_.set_paused(true);
    return ScriptOk();
}

nlohmann::ordered_json ScriptRunner::Resume(const Arguments& args) {
    if (!args.empty()) {
        return Usage("resume");
    }
    if (!paused_) {
        return ScriptError("resume: the game is not paused");
    }
    paused_ = false;
    engine_.set_paused(false);
    return ScriptOk();
}

nlohmann::ordered_json ScriptRunner::Quit(const Arguments& args) {
    if (!args.empty()) {
        return Usage("quit");
    }
    quit_ = true;
    return ScriptOk();
}

nlohmann::ordered_json ScriptRunner::Ad(const Arguments& args) {
    if (args.size() != 1 || (args[0] != "complete" && args[0] != "skip" && args[0] != "fail")) {
        return Usage("ad complete|skip|fail");
    }
    auto* network = dynamic_cast<engine::HeadlessAdNetwork*>(&engine_.ads());
    if (network == nullptr) {
        return ScriptError("ad: the ad network of this run cannot be scripted");
    }
    network->script(args[0]);
    return {{"ok", true}, {"scripted", network->outcomes_scripted()}};
}

nlohmann::ordered_json ScriptRunner::State(const Arguments& args) {
    if (!args.empty()) {
        return Usage("state");
    }
    return BuildStateDocument({engine_, game_, paused_});
}

nlohmann::ordered_json ScriptRunner::Log(const Arguments& args) {
    if (!args.empty()) {
        return Usage("log");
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

nlohmann::ordered_json ScriptRunner::Screenshot(const Arguments& args) {
    if (args.size() != 1) {
        return Usage("screenshot FILE");
    }
    if (!hooks_.screenshot) {
        return ScriptError("screenshot: this run is headless; screenshots need the window");
    }
    std::string error;
    if (!hooks_.screenshot(args[0], error)) {
        return ScriptError("screenshot: " + error);
    }
    return {{"ok", true}, {"file", args[0]}};
}
