// A plant in its pot, drawn from its picture parameters: the family's arrangement above the
// pot, a soft drop shadow, and a glow and sparkles that rise with `glow`.
#pragma once

#include "platform/art/plant_picture.h"

#include <cairo.h>

namespace art {

// Draws on a `width` × `height` surface (the drawing is laid out on 256 × 256 and scaled).
void draw_plant(cairo_t* cr, const PlantPicture& picture, int width, int height);

} // namespace art
