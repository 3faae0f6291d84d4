// Between screen pixels (from the bottom-left corner, y up) and world units, through the scene's
// main camera: the screen shows the camera's view centred on the camera's world position. Without
// a main camera the view is that of a default camera (orthographic size 5) at the origin, so
// points still map the same way every time.
#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/world_transform.h"

namespace engine {

class SceneTree;

Vector2 screen_to_world(const SceneTree& tree, ui::Vec2 screen_point);
ui::Vec2 world_to_screen(const SceneTree& tree, Vector2 world_point);

} // namespace engine
