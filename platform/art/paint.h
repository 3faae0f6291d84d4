// The painting idioms every picture shares: shaded fills with a dark outline, glossy balls, soft
// drop shadows, glows and sparkles, rounded rectangles. All work on cairo's current path or at
// given coordinates in the picture's own pixels.
#pragma once

#include "platform/art/color.h"

#include <cairo.h>

#include <functional>

namespace art {

// The outline width of the house look, in pixels.
inline constexpr double kOutline = 2.2;

void set_color(cairo_t* cr, Rgb color, double alpha = 1.0);

// Fills the current path with a gradient from a lightened `base` at its top to a darkened one
// at its bottom, strokes it with the outline colour and clears it. `outline` 0 draws no line.
void fill_shaded(cairo_t* cr, Rgb base, double outline = kOutline, double light = 0.3,
                 double dark = 0.22);
// The same with the gradient running along the line from (x0, y0) (light) to (x1, y1) (dark).
void fill_shaded_along(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1,
                       double outline = kOutline, double light = 0.3, double dark = 0.22);
// A round, glossy fill: a radial gradient lit from the upper left, outlined.
void fill_glossy(cairo_t* cr, Rgb base, double outline = kOutline);
// A white shine: an ellipse of soft highlight at (x, y), `rx` by `ry`, rotated by `angle`.
void shine(cairo_t* cr, double x, double y, double rx, double ry, double angle = -0.6,
           double alpha = 0.55);

// Paints `drawing` (a pattern of a pushed group) twice: first as a soft dark shadow offset by
// (dx, dy), then itself.
void paint_with_shadow(cairo_t* cr, cairo_pattern_t* drawing, double dx = 3.0, double dy = 4.0,
                       double alpha = 0.28);
// Draws `content` twice: first as a soft dark shadow offset by (dx, dy), then itself.
void with_drop_shadow(cairo_t* cr, const std::function<void()>& content, double dx = 3.0,
                      double dy = 4.0, double alpha = 0.28);
// A soft shadow on the ground: a dark ellipse fading to nothing at its edge.
void ground_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.3);

// A disc of light fading from `alpha` at its centre to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha);
// A four-pointed twinkle of radius r.
void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha = 1.0);

// Path helpers (they add to the current path).
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0);
// A star of `points` points between radii `inner` and `outer`, first point at `angle`.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double angle = -1.5707963267948966);

// Runs `draw` with the origin moved to (x, y) and the axes turned by `angle` and scaled by
// `scale`, restoring the transformation afterwards.
void at(cairo_t* cr, double x, double y, double angle, double scale,
        const std::function<void()>& draw);

// A small deterministic random source for the scattering of sparkles, spines and dots.
class Scatter {
public:
    explicit Scatter(unsigned long long seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Uniform in [0, 1).
    double next();
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    unsigned long long state_;
};

} // namespace art
