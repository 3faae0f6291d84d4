// A canvas: the drawing surface of one interface (a menu, a panel). It covers the whole screen;
// its size in canvas units is the screen's divided by the scale factor of the ScreenScaler on
// the same node (1 without one). Switching the component off hides everything on it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

#include <string>

namespace engine::ui {

enum class CanvasMode {
    Overlay, // drawn over everything
    Camera,  // drawn by the scene's main camera at `plane_distance` in front of it
};

class Canvas : public Component {
public:
    CanvasMode mode = CanvasMode::Overlay;
    float plane_distance = 100.0f;
    std::string sorting_layer = "Default";
    int sorting_order = 0; // higher draws above
    // Off: the pointer passes through this canvas's elements (its touch receiver is off).
    bool receives_pointer = true;

    // The canvas that lays out `node`: its own or its nearest ancestor's, or none.
    static const Canvas* of(const Node& node);

    float scale_factor() const;
    // Canvas units.
    Vec2 size() const;
    Rect rect() const { return {0.0f, 0.0f, size().x, size().y}; }
};

} // namespace engine::ui
