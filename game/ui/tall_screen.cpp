// Classifying the screen's aspect ratio.
#include "game/ui/tall_screen.h"

#include "engine/engine.h"
#include "engine/scene/camera.h"

#include <cmath>

namespace {

// 56.25 rounded to a whole number.
constexpr long kThresholdHundredths = 56;

} // namespace

long AspectHundredths(double aspect) {
    // lrint rounds in the floating-point environment's mode, which the game never changes from
    // its default: to nearest, ties to even (std::lround would take halves away from zero).
    return std::lrint(aspect * 100.0);
}

ScreenShape ShapeOfAspect(double aspect) {
    const long hundredths = AspectHundredths(aspect);
    if (hundredths < kThresholdHundredths) {
        return ScreenShape::Tall;
    }
    return hundredths > kThresholdHundredths ? ScreenShape::Wide : ScreenShape::Standard;
}

ScreenShape ShapeOfScreen(const engine::Component& component) {
    engine::Engine& engine = component.engine();
    if (const engine::Camera* camera = engine::Camera::main(engine.scenes())) {
        return ShapeOfAspect(camera->aspect());
    }
    return ShapeOfAspect(engine.device().screen().aspect());
}
