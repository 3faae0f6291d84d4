// Points and rectangles with the origin at the bottom-left corner and y up: the interface's in
// canvas units, the screen's and the pointer's in pixels. They keep the interface's namespace.
#pragma once

namespace engine::ui {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Rect {
    float x = 0.0f; // left edge
    float y = 0.0f; // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return x + width; }
    float top() const { return y + height; }
    // Edges included.
    bool contains(Vec2 point) const {
        return point.x >= x && point.x <= right() && point.y >= y && point.y <= top();
    }
    Rect scaled(float factor) const {
        return {x * factor, y * factor, width * factor, height * factor};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine::ui
