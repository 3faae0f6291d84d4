// Screen insets are measured in pixels, interface rectangles in canvas units: the two differ by
// the scale factor of the canvas that lays the rectangle out.
#pragma once

namespace engine::ui {
class RectTransform;
}

// `pixels` in the canvas units of the canvas that lays out `rect` (one to one without a canvas).
float PixelsToCanvasUnits(const engine::ui::RectTransform& rect, float pixels);
