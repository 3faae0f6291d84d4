// Drawn objects that several pictures share: the sun coin, the faceted gem, the wooden crate,
// the gift box, the golden chest and the padlock.
#pragma once

#include "platform/art/color.h"

#include <cairo.h>

namespace art {

// The gold coin with its embossed sun, centred at (cx, cy), radius r.
void draw_coin(cairo_t* cr, double cx, double cy, double r);
// A brilliant-cut gem `size` wide centred at (cx, cy).
void draw_gem(cairo_t* cr, double cx, double cy, double size, Rgb color);
// Boxes `size` wide with their top-left corner at (x, y) (the box is about as tall as wide).
void draw_crate(cairo_t* cr, double x, double y, double size);
void draw_gift(cairo_t* cr, double x, double y, double size, Rgb body, Rgb ribbon);
void draw_chest(cairo_t* cr, double x, double y, double size);
// A padlock `size` tall centred at (cx, cy).
void draw_padlock(cairo_t* cr, double cx, double cy, double size);

} // namespace art
