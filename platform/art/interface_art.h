// The interface pieces: glossy rounded buttons in four colours, the round close and share
// buttons, the panel's wooden frame around parchment, the toast's background and the two parts
// of a progress bar, and the game's logo. Each draws on a `width` × `height` surface.
#pragma once

#include <cairo.h>

namespace art {

void draw_button_green(cairo_t* cr, int width, int height);
void draw_button_blue(cairo_t* cr, int width, int height);
void draw_button_orange(cairo_t* cr, int width, int height);
void draw_button_red(cairo_t* cr, int width, int height);
// The claim button while there is nothing to claim: the same pill in a muted stone grey.
void draw_button_grey(cairo_t* cr, int width, int height);
// A list card: a lighter sheet of parchment with a thin wooden edge and a soft shadow.
void draw_card(cairo_t* cr, int width, int height);
void draw_button_close(cairo_t* cr, int width, int height);
void draw_button_share(cairo_t* cr, int width, int height);
void draw_panel(cairo_t* cr, int width, int height);
// A faint repeating pattern of leaves and dots laid over the panel's parchment: it tiles
// seamlessly both ways, so a scrolling texture offset shows no seam.
void draw_panel_pattern(cairo_t* cr, int width, int height);
void draw_toast(cairo_t* cr, int width, int height);
void draw_progress_back(cairo_t* cr, int width, int height);
void draw_progress_fill(cairo_t* cr, int width, int height);
// The wordmark "Florimbo" in a warm, outlined bold face with a flower on its stem beside it.
void draw_logo(cairo_t* cr, int width, int height);

} // namespace art
