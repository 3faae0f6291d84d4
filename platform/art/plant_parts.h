// The parts plants are assembled from: tapered stems and trunks along curves, leaves and petals
// of each authored shape, blooms, spikes of small bells, fruits and the three pots. Angles are
// cairo's (radians, y down: straight up is -pi/2); sizes are pixels of a 256-pixel picture.
#pragma once

#include "platform/art/color.h"

#include <cairo.h>

#include <string_view>

namespace art {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kUp = -kPi / 2;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A cubic Bézier curve from a to d.
struct Curve {
    Point a, b, c, d;
    Point at(double t) const;
    // The unit direction of travel at t.
    Point direction(double t) const;
};
// A gently bent curve from `from` of `length` towards `angle`, bowing sideways by `bend`
// (a fraction of the length; positive bows to the right of travel).
Curve bent_curve(Point from, double angle, double length, double bend);

// A stem, trunk or stalk: a tube along `curve` narrowing from `base` to `tip` width, shaded
// across and outlined.
void draw_stalk(cairo_t* cr, const Curve& curve, double base, double tip, Rgb color);

// One leaf with its base at (x, y), pointing at `angle`, `length` long and `width` wide, in one
// of the authored shapes (round, oval, pointed, heart, needle, frond); with a midrib vein.
void draw_leaf(cairo_t* cr, double x, double y, double angle, double length, double width,
               std::string_view shape, Rgb color);

// One petal from the bloom's centre outwards (shapes round, pointed, heart, star; tube petals
// are drawn as bells by draw_spike).
void petal_path(cairo_t* cr, double x, double y, double angle, double length, double width,
                std::string_view shape);

struct BloomStyle {
    int petals = 5;
    std::string_view shape = "round";
    Rgb petal;
    Rgb center;
    // Petals shaded from the heart's colour outwards (the shimmering blooms of mythic plants).
    bool radiant = false;
};
// A bloom seen from the front, petals around a round heart, radius r. Many petals are laid in
// two rings; tube petals make a crown of small bells.
void draw_bloom(cairo_t* cr, double cx, double cy, double r, const BloomStyle& style);

// A spike of small bells (lavender, wisteria) from (x, y) along `angle`, `length` long, with
// `bells` bells that shrink towards the tip.
void draw_spike(cairo_t* cr, double x, double y, double angle, double length, int bells, Rgb petal,
                Rgb accent);

// A round fruit of radius r hanging at (x, y), with a stalk and a small leaf when `leaf` is set.
void draw_fruit(cairo_t* cr, double x, double y, double r, Rgb color, Rgb leaf_color, bool leaf);

// Where a pot's soil is, for the plant to grow from.
struct PotFrame {
    double soil_x = 128.0;
    double soil_y = 184.0;
    double soil_rx = 44.0; // half the width of the soil's opening
};
// The pot (classic, bowl or urn) in `color`, with its soil; `splendour` 0..1 adds a painted band,
// then a golden rim, then a small gem as it rises.
PotFrame draw_pot(cairo_t* cr, std::string_view kind, Rgb color, double splendour);

} // namespace art
