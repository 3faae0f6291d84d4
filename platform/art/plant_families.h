// The nine plant arrangements, one function each, drawn above a pot whose soil is at `frame`.
// Each returns where the plant's heart is (the bloom or the crown's centre), around which the
// glow and sparkles of the higher levels are laid.
#pragma once

#include "platform/art/color.h"
#include "platform/art/plant_parts.h"

#include <cairo.h>

#include <string>

namespace art {

// A picture's parameters clamped to their ranges, colours parsed.
struct PlantStyle {
    std::string family;
    double stem = 0.5;
    int leaves = 0;
    std::string leaf_shape;
    int petals = 0;
    std::string petal_shape;
    int fruits = 0;
    double glow = 0.0;
    Rgb stem_color, leaf_color, petal_color, center_color, fruit_color;
    unsigned long long seed = 0; // varies the scattering from one picture to the next
};

struct PlantHeart {
    Point at;
    double radius = 40.0;
};

PlantHeart draw_sprout(cairo_t* cr, const PlantStyle& style, const PotFrame& frame);
PlantHeart draw_herb(cairo_t* cr, const PlantStyle& style, const PotFrame& frame);
PlantHeart draw_flower(cairo_t* cr, const PlantStyle& style, const PotFrame& frame, bool mythic);
PlantHeart draw_cactus(cairo_t* cr, const PlantStyle& style, const PotFrame& frame);
PlantHeart draw_succulent(cairo_t* cr, const PlantStyle& style, const PotFrame& frame);
PlantHeart draw_bush(cairo_t* cr, const PlantStyle& style, const PotFrame& frame);
PlantHeart draw_tree(cairo_t* cr, const PlantStyle& style, const PotFrame& frame);
PlantHeart draw_palm(cairo_t* cr, const PlantStyle& style, const PotFrame& frame);

} // namespace art
