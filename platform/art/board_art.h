// The board's pieces: the cell tile (open and locked), the merge-partner highlight, the compost
// bin, the three boxes (wooden crate, bought gift box, special golden chest), the glow behind a
// plant, the gold particles and the hint hand. Each draws on a `width` × `height` surface.
#pragma once

#include <cairo.h>

namespace art {

void draw_cell(cairo_t* cr, int width, int height);
void draw_cell_locked(cairo_t* cr, int width, int height);
void draw_merge_highlight(cairo_t* cr, int width, int height);
void draw_bin(cairo_t* cr, int width, int height);
void draw_box_normal(cairo_t* cr, int width, int height);
void draw_box_bought(cairo_t* cr, int width, int height);
void draw_box_special(cairo_t* cr, int width, int height);
void draw_plant_glow(cairo_t* cr, int width, int height);
// The tutorial's highlight: a bright ring with a soft halo, open in the middle.
void draw_tutorial_circle(cairo_t* cr, int width, int height);
void draw_hint_hand(cairo_t* cr, int width, int height);

} // namespace art
