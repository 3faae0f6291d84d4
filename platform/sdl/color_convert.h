// The engine's float colours as SDL's bytes.
#pragma once

#include "engine/core/color.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sdl {

inline Uint8 to_byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color to_sdl(engine::Color color, float opacity = 1.0f) {
    return {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a * opacity)};
}

} // namespace sdl
