// Fitting the interface scaler, the notched rectangles and the camera to the screen.
// "Adjustement" is kept on purpose: the game's design and its log lines name it so.
#include "game/ui/camera_adjustement.h"

#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_scaler.h"
#include "game/ui/tall_screen.h"
#include "game/ui/ui_units.h"

void CameraAdjustement::on_created() {
    switch (ShapeOfScreen(*this)) {
    case ScreenShape::Tall:
        AdjustTall();
        break;
    case ScreenShape::Wide:
        AdjustWide();
        break;
    case ScreenShape::Standard:
        break;
    }
}

void CameraAdjustement::AdjustTall() {
    // The scaler first: the insets are converted with the scale it gives.
    if (mainScaler != nullptr) {
        mainScaler->set_match(0.0f);
    }
    const engine::ScreenMetrics screen = engine().device().screen();
    const float top_inset =
        static_cast<float>(screen.height) - screen.safe_area.height - screen.safe_area.y;
    const float bottom_inset = screen.safe_area.y;
    for (engine::ui::RectTransform* rect : notchedObjects) {
        if (rect != nullptr) {
            rect->anchored_position.y -= PixelsToCanvasUnits(*rect, top_inset);
        }
    }
    for (engine::ui::RectTransform* rect : notchedObjectsBottom) {
        if (rect != nullptr) {
            rect->anchored_position.y += PixelsToCanvasUnits(*rect, bottom_inset);
        }
    }
    SetOrthographicSize(kTallOrthographicSize);
}

void CameraAdjustement::AdjustWide() {
    if (mainScaler != nullptr) {
        mainScaler->set_match(1.0f);
    }
    SetOrthographicSize(kWideOrthographicSize);
}

void CameraAdjustement::SetOrthographicSize(float size) {
    if (engine::Camera* camera = engine::Camera::main(engine().scenes())) {
        camera->set_orthographic_size(size);
    } else {
        engine().log().warning("CameraAdjustement: the scene has no main camera to size");
    }
}
