// What the interface looks like at one moment, as a flat list in drawing order: every image and
// text shown on a canvas that is on. The desktop front end draws from it; the headless back end
// records it so that tests and scripts read what the player would see.
//
// The animators on an element's node and on its ancestors move, scale and fade it as they play
// (AnimatedPose): each offsets its node by its pose's offset (canvas units) and scales it about
// its node's pivot (the RectTransform's pivot point in its laid-out rectangle, or the canvas's
// centre for a node without one); an ancestor's pose applies to all below it, so its scale also
// scales a child's offset. Only the drawing moves: layout and the pointer's hit tests keep the
// laid-out rectangles.
#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace engine {
class SceneTree;
}

namespace engine::ui {

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    std::string node; // the name of the element's node
    // Pixels: the laid-out rectangle (the canvas's whole surface for a node without a
    // RectTransform), at which the front end lays out texts and sizes pictures, and the same
    // rectangle as the animators move and scale it, where it is drawn.
    Rect screen_rect;
    Rect drawn_rect;
    int sorting_order = 0;
    Color color;        // the image's tint or the text's colour
    float opacity = 1;  // the alpha of the animators on the node and above it, multiplied
    std::string sprite; // images
    ImageFill fill = ImageFill::Whole;
    float fill_amount = 1.0f;
    Vec2 texture_offset;     // the image's, in [0, 1) (image.h)
    float rotation = 0;      // the image's, degrees counter-clockwise about its centre
    std::string text;        // texts, markup included
    std::string inline_icon; // the picture of a text's inline icons; empty: the default
    TextAlignment alignment = TextAlignment::Center;
};

// Canvases by sorting order (a stable sort, so tree order within one), then tree order.
std::vector<UiDrawItem> collect_ui_draw_items(const SceneTree& tree);

} // namespace engine::ui
