// The roulette's pictures: the prize wheel of six sectors and the pointer above it. Each draws on
// a `width` × `height` surface.
//
// Sector i (0..5) spans the clockwise angles 60 i to 60 i + 60 degrees from the wheel's top, so
// its middle is 30 + 60 i degrees round: turned counter-clockwise by that angle, the wheel shows
// sector i under the pointer. In order the sectors show four special boxes, 20 gems, the earnings
// boost, 24 hours of gold, the speed boost and 4 hours of gold.
#pragma once

#include <cairo.h>

namespace art {

inline constexpr int kWheelSectors = 6;

void draw_roullete_wheel(cairo_t* cr, int width, int height);
// A golden pointer whose tip points down, at the wheel below it.
void draw_roullete_pointer(cairo_t* cr, int width, int height);

} // namespace art
