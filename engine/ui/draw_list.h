// What the interface looks like at one moment, as a flat list in drawing order: every image and
// text shown on a canvas that is on. The desktop front end draws from it; the headless back end
// records it so that tests and scripts read what the player would see.
#pragma once

#include "engine/core/color.h"
#include "engine/ui/geometry.h"
#include "engine/ui/image.h"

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
    Rect screen_rect; // pixels; the canvas's whole surface for a node without a RectTransform
    int sorting_order = 0;
    Color color;        // the image's tint or the text's colour
    float opacity = 1;  // the alpha of the animators on the node and above it, multiplied
    std::string sprite; // images
    ImageFill fill = ImageFill::Whole;
    float fill_amount = 1.0f;
    std::string text; // texts, markup included
};

// Canvases by sorting order (a stable sort, so tree order within one), then tree order.
std::vector<UiDrawItem> collect_ui_draw_items(const SceneTree& tree);

} // namespace engine::ui
