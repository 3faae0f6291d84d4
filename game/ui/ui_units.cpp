// Pixels to canvas units.
#include "game/ui/ui_units.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

// Divides by the canvas's scale factor: 30 pixels at a factor of 1.5 are 20 units. A factor of 0
// or less leaves the pixels unchanged.
float PixelsToCanvasUnits(const engine::ui::RectTransform& rect, float pixels) {
    const engine::ui::Canvas* canvas = engine::ui::Canvas::of(rect.node());
    const float scale = canvas != nullptr ? canvas->scale_factor() : 1.0f;
    return scale > 0.0f ? pixels / scale : pixels;
}
