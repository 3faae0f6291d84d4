// The device's screen: its size in pixels and the safe area, the part not covered by a notch,
// rounded corners or system bars. Coordinates start at the bottom-left corner, y up.
#pragma once

namespace engine {

struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenMetrics {
    int width = 1080;
    int height = 1920;
    ScreenRect safe_area{0.0f, 0.0f, 1080.0f, 1920.0f};

    // A screen of this size that is safe everywhere.
    static ScreenMetrics full(int width, int height) {
        return {width, height,
                ScreenRect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}};
    }
    // Width over height; 0 for a screen without height.
    double aspect() const {
        return height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 0.0;
    }

    friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

} // namespace engine
