// Fitting a rectangle to the safe area.
#include "engine/ui/safe_area_fitter.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Sets the anchors from the safe area, then compares the screen each frame and refits only when it
// differs from the one last fitted.
void SafeAreaFitter::fit() {
    auto* transform = node().get_component<RectTransform>();
    const ScreenMetrics screen = engine().device().screen();
    // Stored before the early returns, so a missing RectTransform is not warned about again every
    // frame.
    fitted_ = screen;
    if (transform == nullptr) {
        engine().log().warning("SafeAreaFitter on \"" + node().name() +
                               "\" has no RectTransform to fit");
        return;
    }
    if (screen.width <= 0 || screen.height <= 0) {
        return;
    }
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    const ScreenRect& safe = screen.safe_area;
    // On a screen 2000 high, a safe area from y 100 with height 1800 gives anchors 0.05 and 0.95.
    transform->anchor_min = {safe.x / width, safe.y / height};
    transform->anchor_max = {(safe.x + safe.width) / width, (safe.y + safe.height) / height};
    transform->size_delta = {0.0f, 0.0f};
    transform->anchored_position = {0.0f, 0.0f};
}

void SafeAreaFitter::on_frame(double /*dt*/) {
    if (fitted_ != engine().device().screen()) {
        fit();
    }
}

} // namespace engine::ui
