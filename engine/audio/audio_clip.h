// An audio clip: a named piece of sound of a known length. The back end that plays it finds its
// samples by name (the desktop synthesises them at start-up); the engine only needs the length to
// know when a voice that does not loop has finished.
#pragma once

#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    double length_seconds = 0.0;
};

} // namespace engine
