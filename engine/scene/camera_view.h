// Between screen pixels (from the bottom-left corner, y up) and world units, through the scene's
// main camera: the screen shows the camera's view centred on the camera's world position. Without
// a main camera the view is that of a default camera (orthographic size 5) at the origin, so
// points still map the same way every time.
#pragma once

#include "engine/core/geometry.h"
#include "engine/device/screen.h"
#include "engine/scene/world_transform.h"

namespace engine {

class SceneTree;

// What decides where world points fall on the screen: the screen with its safe area, and the
// main camera's place and size. What keeps itself over the world (or the world under the
// interface) needs placing again only when this changed.
struct ScreenView {
    ScreenMetrics screen;
    float centre_x = 0.0f;
    float centre_y = 0.0f;
    float orthographic_size = 5.0f;

    friend bool operator==(const ScreenView&, const ScreenView&) = default;
};
ScreenView screen_view(const SceneTree& tree);

Vector2 screen_to_world(const SceneTree& tree, ui::Vec2 screen_point);
ui::Vec2 world_to_screen(const SceneTree& tree, Vector2 world_point);
// The same through a view taken once: many points converted in one step look the camera up once.
Vector2 screen_to_world(const ScreenView& view, ui::Vec2 screen_point);
ui::Vec2 world_to_screen(const ScreenView& view, Vector2 world_point);

} // namespace engine
