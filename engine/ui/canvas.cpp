// The canvas's size and scale.
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/screen_scaler.h"

namespace engine::ui {

// Finds the canvas responsible for a node by climbing from the node itself to the root, and
// derives a canvas's size from the device screen and the scaler beside it.
const Canvas* Canvas::of(const Node& node) {
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        if (const auto* canvas = at->get_component<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

float Canvas::scale_factor() const {
    const auto* scaler = node().get_component<ScreenScaler>();
    return scaler != nullptr ? scaler->scale_factor() : 1.0f;
}

Vec2 Canvas::size() const {
    const ScreenMetrics screen = engine().device().screen();
    // Used as a divisor, so it must not be zero: 1920 pixels at scale 2 are 960 units.
    const float scale = scale_factor();
    return {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
}

} // namespace engine::ui
