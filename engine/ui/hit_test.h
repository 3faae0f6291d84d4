// Hit tests of the pointer against the interface. An element is hit when its component is
// active and enabled, its rectangle (RectTransform) holds the point, and its canvas is on and
// receives the pointer. Elements: a panel that blocks the pointer, an image that is a pointer
// target, a button. Canvases of a higher sorting order are above; within one canvas, later
// nodes in tree order are above earlier ones.
#pragma once

#include "engine/core/geometry.h"

namespace engine {
class SceneTree;
}

namespace engine::ui {

class Button;

// Whether the point (screen pixels from the bottom-left corner) is over the interface: the
// board ignores touches there.
bool is_over_interface(const SceneTree& tree, Vec2 screen_point);

// The button a touch at the point reaches: the one on the topmost element hit, or on its
// nearest ancestor with one; none when that button cannot be used or there is none.
Button* button_at(const SceneTree& tree, Vec2 screen_point);

} // namespace engine::ui
