// How tall the screen is, as the layout components read it: the main camera's aspect ratio
// (width / height) rounded to two decimals, halves to even, against 0.56 (56.25 rounded to a
// whole number, over 100: the 9:16 screen the interface is authored for).
#pragma once

namespace engine {
class Component;
}

enum class ScreenShape {
    Tall,     // rounded ratio below 0.56: a notched phone taller than 9:16
    Standard, // exactly 0.56
    Wide,     // above 0.56: a tablet or a window wider than 9:16
};

// The ratio in hundredths, rounded half to even (0.5625 → 56, 0.565 → 56, 0.575 → 58).
long AspectHundredths(double aspect);
ScreenShape ShapeOfAspect(double aspect);
// The shape of the screen that `component`'s scene is drawn on: the main camera's aspect, or
// the device screen's when the scene has no main camera.
ScreenShape ShapeOfScreen(const engine::Component& component);
