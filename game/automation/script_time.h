// Game time as scripts read it.
#pragma once

namespace engine {
class Engine;
}

// The game time at the end of the last frame run, in seconds, rounded to the microsecond so
// that answers do not carry the float noise of summing frame lengths.
double ScriptGameTime(const engine::Engine& engine);
