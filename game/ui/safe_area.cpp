// Pulling a rectangle's top edge below the notch.
#include "game/ui/safe_area.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/tall_screen.h"

void SafeArea::on_created() {
    if (ShapeOfScreen(*this) != ScreenShape::Tall) {
        return;
    }
    auto* rect = node().get_component<engine::ui::RectTransform>();
    if (rect == nullptr) {
        engine().log().warning("SafeArea on \"" + node().name() + "\" has no RectTransform");
        return;
    }
    const engine::ScreenMetrics screen = engine().device().screen();
    // The band above the safe area, in pixels.
    const float band =
        static_cast<float>(screen.height) - screen.safe_area.height - screen.safe_area.y;
    if (screen.height <= 0 || band <= 0.0f) {
        return;
    }
    // As a share of the screen, so that the edge stays at the safe area's top whatever scale the
    // canvas's scaler is given later (CameraAdjustement changes it on these same screens).
    rect->anchor_max.y -= band / static_cast<float>(screen.height);
}
