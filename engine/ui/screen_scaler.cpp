// Scaling an interface authored for one screen size to another.
#include "engine/ui/screen_scaler.h"

#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Blends the width and height ratios of screen to reference into one scale, with match 0 following
// width and 1 following height.
ScreenScaler::ScreenScaler(Vec2 reference_resolution, float match)
    : reference_(reference_resolution) {
    set_match(match);
}

float ScreenScaler::scale_factor_for(Vec2 screen, Vec2 reference, float match) {
    // Negated as a whole so that a NaN size also gives 1.
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
        return 1.0f;
    }
    const float log_width = std::log2(screen.x / reference.x);
    const float log_height = std::log2(screen.y / reference.y);
    const float weight = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms balances opposite ratios: 2 and 0.5 at match 0.5 give 1, not 1.25.
    return std::exp2(log_width + (log_height - log_width) * weight);
}

void ScreenScaler::set_match(float match) {
    // std::clamp would let NaN through.
    match_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
}

float ScreenScaler::scale_factor() const {
    const ScreenMetrics screen = engine().device().screen();
    return scale_factor_for({static_cast<float>(screen.width), static_cast<float>(screen.height)},
                            reference_, match_);
}

} // namespace engine::ui
