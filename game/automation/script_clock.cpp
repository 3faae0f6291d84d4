// The device clock a script sets.
#include "game/automation/script_clock.h"

#include "engine/engine.h"
#include "game/automation/script_time.h"

ScriptClock::ScriptClock(const engine::Engine& engine, const engine::WallClock& from)
    : engine_(engine), utc_(from.now_utc()), since_(GameTime()), offset_(from.utc_offset()) {}

double ScriptClock::GameTime() const {
    // Rounded, so that 300 frames of 1/30 s move the clock on by 10 s and not by 9.999... s.
    return ScriptGameTime(engine_);
}

std::chrono::system_clock::time_point ScriptClock::now_utc() const {
    const std::chrono::duration<double> played(GameTime() - since_);
    return utc_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(played);
}

void ScriptClock::Set(std::chrono::system_clock::time_point utc, std::chrono::minutes offset) {
    utc_ = utc;
    since_ = GameTime();
    offset_ = offset;
}
