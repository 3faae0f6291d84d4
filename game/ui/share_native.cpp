// Capturing and sharing a screenshot.
#include "game/ui/share_native.h"

#include "engine/engine.h"
#include "engine/scene/node.h"

#include <string>

// Takes a screenshot with some objects swapped out for a logo, then offers it for sharing.
// ClickShare raises the sharing_ flag and starts the routine, which lowers it once the screen is
// restored.
void ShareNative::ClickShare() {
    if (sharing_) {
        return;
    }
    sharing_ = true;
    start_routine(TakeScreenshotAndShare());
}

engine::Routine ShareNative::TakeScreenshotAndShare() {
    // Only objects that were shown are shown again afterwards.
    std::vector<engine::Node*> hidden;
    for (engine::Node* object : objectsHide) {
        if (object != nullptr && object->active_self()) {
            object->set_active(false);
            hidden.push_back(object);
        }
    }
    if (gameLogo != nullptr) {
        gameLogo->set_active(true);
    }
    // Waits so that this frame is drawn with the changes above before it is captured.
    co_await engine::end_of_frame();

    std::string error;
    const auto file = engine::save_screen_capture(engine().device(), kFileName, error);
    for (engine::Node* object : hidden) {
        object->set_active(true);
    }
    if (gameLogo != nullptr) {
        gameLogo->set_active(false);
    }
    // Lowered before the failure check, so a failed save does not block the next press.
    sharing_ = false;
    if (!file) {
        engine().log().error("The screenshot could not be saved: " + error);
        co_return;
    }
    engine().device().share({*file, std::string(kSubject), {}});
}
