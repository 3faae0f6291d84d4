// The screen view through a kept main camera.
#include "game/ui/kept_screen_view.h"

#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/world_transform.h"

// Answers from a cached camera and centre, each guarded by the tree version it was read at; screen
// metrics and orthographic size are read afresh on every call.
engine::ScreenView KeptScreenView::Take(const engine::SceneTree& tree) {
    if (!keptAt_ || *keptAt_ != tree.live_version()) {
        ++cameraLookups_;
        const engine::Camera* main = engine::Camera::main(tree);
        camera_ = main != nullptr && main->is_active_and_enabled() ? main : nullptr;
        // Clearing both versions first forces a new lookup after a call without a camera, and a
        // new placing for a changed camera even if no transform moved.
        keptAt_.reset();
        placedAt_.reset();
        if (camera_ == nullptr) {
            return engine::screen_view(tree);
        }
        keptAt_ = tree.live_version();
    }
    engine::ScreenView view;
    view.screen = tree.engine().device().screen();
    if (placedAt_ != tree.transform_version()) {
        ++cameraPlacings_;
        centre_ = engine::world_position(camera_->node()).xy();
        placedAt_ = tree.transform_version();
    }
    view.centre_x = centre_.x;
    view.centre_y = centre_.y;
    view.orthographic_size = camera_->orthographic_size();
    return view;
}
