// The rectangle of an interface element, laid out inside its parent's rectangle:
//   anchors (fractions of the parent, min and max corner) fix a reference box in the parent;
//   `size_delta` is how much larger than that box the element is (its size, when both anchors
//   are the same point); `pivot` (a fraction of the element) is the point placed at
//   `anchored_position` from the pivot's point in the reference box.
// The parent's rectangle is that of the nearest ancestor with a RectTransform, or the canvas's
// whole surface for the canvas's own node and its direct children.
#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size_delta{100.0f, 100.0f};
    Vec2 anchored_position{0.0f, 0.0f};

    // The rectangle inside `parent`.
    Rect rect_in(const Rect& parent) const;
    // The rectangle in canvas units.
    Rect rect() const;
    // The rectangle in screen pixels: canvas units times the canvas's scale factor.
    Rect screen_rect() const;

    // The distances of the lower-left and upper-right corners from the anchor box's corners.
    Vec2 offset_min() const;
    Vec2 offset_max() const;
    // Moves one corner, keeping the other where it is.
    void set_offset_min(Vec2 offset);
    void set_offset_max(Vec2 offset);
    // Fills the parent: anchors at its corners, no offsets.
    void stretch();
};

} // namespace engine::ui
