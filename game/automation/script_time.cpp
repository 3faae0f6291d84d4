// Game time as scripts read it.
#include "game/automation/script_time.h"

#include "engine/engine.h"

#include <cmath>

double ScriptGameTime(const engine::Engine& engine) {
    const double seconds = engine.time().time + engine.time().delta;
    return std::round(seconds * 1e6) / 1e6;
}
