// The small and flowering plants: sprouts, herbs, and the single-bloom flowers (mythic ones
// with their halo and orbs).
#include "platform/art/paint.h"
#include "platform/art/plant_families.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// How wide a leaf of each shape is, as a fraction of its length.
double leaf_width(std::string_view shape) {
    if (shape == "needle") {
        return 0.2;
    }
    if (shape == "pointed") {
        return 0.3;
    }
    if (shape == "frond") {
        return 0.3;
    }
    if (shape == "oval") {
        return 0.4;
    }
    return 0.52; // round, heart
}

// The angle a leaf makes with its stem; needles and pointed leaves stand more upright.
double leaf_spread(std::string_view shape) {
    if (shape == "needle") {
        return 0.6;
    }
    if (shape == "pointed") {
        return 0.75;
    }
    return 0.95;
}

double angle_of(Point d) {
    return std::atan2(d.y, d.x);
}

} // namespace

PlantHeart draw_sprout(cairo_t* cr, const PlantStyle& s, const PotFrame& f) {
    const double h = 30 + s.stem * 110;
    const Curve stalk = bent_curve({f.soil_x, f.soil_y}, kUp, h, (s.seed % 2 == 0 ? 0.08 : -0.08));
    draw_stalk(cr, stalk, 7, 5, s.stem_color);
    const double length = 36 + s.stem * 40;
    const double width = length * leaf_width(s.leaf_shape);
    const Point top = stalk.d;
    const int n = std::max(1, s.leaves);
    if (n == 3) {
        // A trefoil: three leaflets around the top.
        for (int i = 0; i < 3; ++i) {
            draw_leaf(cr, top.x, top.y, kUp + i * 2 * kPi / 3, length * 0.85, width, s.leaf_shape,
                      s.leaf_color);
        }
    } else {
        // Pairs from the top down, each lower pair smaller and more open.
        for (int pair = (n - 1) / 2; pair >= 0; --pair) {
            const double t = 1.0 - pair * 0.38;
            const Point at = stalk.at(t);
            const double size = 1.0 - pair * 0.25;
            const double open = 0.85 + pair * 0.35;
            const int in_pair = std::min(2, n - pair * 2);
            for (int side = 0; side < in_pair; ++side) {
                const double angle = kUp + (side == 0 ? -open : open);
                draw_leaf(cr, at.x, at.y, angle, length * size, width * size, s.leaf_shape,
                          lighten(s.leaf_color, pair * 0.06));
            }
        }
    }
    // The sprout's bud between its leaves.
    cairo_new_path(cr);
    ellipse(cr, top.x, top.y - 3, 4.5, 6);
    fill_shaded(cr, lighten(s.leaf_color, 0.15), kOutline * 0.8);
    return {{top.x, top.y - 10}, length};
}

PlantHeart draw_herb(cairo_t* cr, const PlantStyle& s, const PotFrame& f) {
    const int stems = 3 + (s.leaves >= 8 ? 1 : 0) + (s.leaves >= 12 ? 1 : 0);
    const double h = 40 + s.stem * 120;
    const bool needles = s.leaf_shape == "needle";
    const int per_stem = needles ? std::max(4, s.leaves) : std::max(2, (s.leaves * 2) / stems + 1);
    const double width_factor = leaf_width(s.leaf_shape);
    // Outer stems first so that the middle ones come to the front.
    for (int k = 0; k < stems; ++k) {
        const int order[5] = {0, stems - 1, 1, stems - 2, stems / 2};
        const int i = stems <= 3 ? (k == 2 ? 1 : (k == 0 ? 0 : 2)) : order[k];
        const double offset = i - (stems - 1) / 2.0;
        const double length = h * (1.0 - std::abs(offset) * 0.13);
        const Point base{f.soil_x + offset * 8, f.soil_y};
        const Curve stalk = bent_curve(base, kUp + offset * 0.3, length, offset * 0.06);
        const Rgb stalk_color = lighten(s.stem_color, (i % 2) * 0.08);
        draw_stalk(cr, stalk, needles ? 5.0 : 4.5, 3.0, stalk_color);
        const double leaf = needles ? 22 : 26 + s.stem * 14;
        for (int j = 0; j < per_stem; ++j) {
            const double t = 0.25 + 0.7 * j / per_stem;
            const Point at = stalk.at(t);
            const double dir = angle_of(stalk.direction(t));
            const double size = 1.05 - 0.45 * j / per_stem;
            const double side = j % 2 == 0 ? -1 : 1;
            const Rgb color = lighten(s.leaf_color, 0.05 * ((i + j) % 3) - 0.04);
            draw_leaf(cr, at.x, at.y, dir + side * leaf_spread(s.leaf_shape), leaf * size,
                      leaf * size * width_factor, s.leaf_shape, color);
            if (!needles && s.leaves >= 8 && j % 2 == 0) {
                draw_leaf(cr, at.x, at.y, dir - side * leaf_spread(s.leaf_shape),
                          leaf * size * 0.85, leaf * size * 0.85 * width_factor, s.leaf_shape,
                          darken(color, 0.06));
            }
        }
        const Point top = stalk.d;
        const double dir = angle_of(stalk.direction(1.0));
        if (s.petals > 0 && s.petal_shape == "tube") {
            draw_spike(cr, top.x, top.y, dir, 30 + s.stem * 20, s.petals, s.petal_color,
                       s.center_color);
        } else if (s.petals > 0) {
            draw_bloom(cr, top.x, top.y, 13,
                       {s.petals, s.petal_shape, s.petal_color, s.center_color, false});
        } else {
            draw_leaf(cr, top.x, top.y, dir, leaf * 0.6, leaf * 0.6 * width_factor, s.leaf_shape,
                      lighten(s.leaf_color, 0.1));
        }
    }
    return {{f.soil_x, f.soil_y - h * 0.7}, h * 0.5};
}

PlantHeart draw_flower(cairo_t* cr, const PlantStyle& s, const PotFrame& f, bool mythic) {
    double r = (24 + s.petals * 0.75) * (mythic ? 1.15 : 1.0);
    if (s.petal_shape == "pointed" && s.petals >= 20) {
        r += 6; // a sunflower's broad face
    }
    double h = 50 + s.stem * 140;
    h = std::min(h, f.soil_y - r - 8);
    const double lean = s.seed % 2 == 0 ? 0.05 : -0.05;
    const bool pads = s.leaf_shape == "round" && s.stem < 0.4;
    if (pads) {
        // Floating pads around the stem's foot, like a pond lily.
        for (int i = 0; i < s.leaves; ++i) {
            const double side = i % 2 == 0 ? -1 : 1;
            const double x = f.soil_x + side * (18 + 10 * (i / 2));
            const double y = f.soil_y - 4 - 6 * (i / 2);
            cairo_new_path(cr);
            ellipse(cr, x, y, 28 - 4 * (i / 2), 9 - (i / 2));
            fill_shaded(cr, s.leaf_color, kOutline, 0.3, 0.25);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + side * 22, y - 4);
            set_color(cr, darken(s.leaf_color, 0.3), 0.6);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    const Curve stalk = bent_curve({f.soil_x, f.soil_y}, kUp, h, lean);
    draw_stalk(cr, stalk, mythic ? 9 : 8, 6, s.stem_color);
    if (!pads) {
        const double leaf = 40 + s.stem * 18;
        const double width = leaf * leaf_width(s.leaf_shape);
        for (int i = 0; i < s.leaves; ++i) {
            const double t = 0.12 + 0.5 * i / std::max(1, s.leaves);
            const Point at = stalk.at(t);
            const double dir = angle_of(stalk.direction(t));
            const double side = i % 2 == 0 ? -1 : 1;
            const double size = 1.0 - 0.25 * i / std::max(1, s.leaves);
            draw_leaf(cr, at.x, at.y, dir + side * leaf_spread(s.leaf_shape), leaf * size,
                      width * size, s.leaf_shape, lighten(s.leaf_color, (i % 2) * 0.06));
        }
    }
    const Point top = stalk.d;
    if (mythic) {
        // The halo: a glow, a fine ring and beads of light around the bloom.
        const Rgb light = lighten(mix(s.petal_color, s.center_color, 0.5), 0.4);
        glow(cr, top.x, top.y, r * 2.0, light, 0.55);
        cairo_new_path(cr);
        cairo_arc(cr, top.x, top.y, r * 1.4, 0, 2 * kPi);
        set_color(cr, lighten(s.center_color, 0.5), 0.75);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {
            const double a = kUp + i * kPi / 6;
            cairo_new_path(cr);
            cairo_arc(cr, top.x + r * 1.4 * std::cos(a), top.y + r * 1.4 * std::sin(a),
                      i % 3 == 0 ? 2.6 : 1.6, 0, 2 * kPi);
            set_color(cr, {1, 1, 1}, 0.9);
            cairo_fill(cr);
        }
    } else if (s.petals > 0 && s.petals <= 6 && s.petal_shape != "heart") {
        // Few large petals: a green calyx behind the bloom.
        for (int i = 0; i < 3; ++i) {
            draw_leaf(cr, top.x, top.y, kPi / 2 + (i - 1) * 0.7, r * 0.55, r * 0.16, "pointed",
                      s.stem_color);
        }
    }
    if (s.petals > 0) {
        draw_bloom(cr, top.x, top.y, r,
                   {s.petals, s.petal_shape, s.petal_color, s.center_color, mythic});
    }
    if (s.fruits > 0) {
        // Orbs of light circling the bloom.
        const double orbit = r * (mythic ? 1.55 : 1.3);
        for (int i = 0; i < s.fruits; ++i) {
            const double a = kUp + kPi / s.fruits + 2 * kPi * i / s.fruits;
            const double x = top.x + orbit * std::cos(a);
            const double y = top.y + orbit * std::sin(a);
            glow(cr, x, y, 12, lighten(s.fruit_color, 0.3), 0.6);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 6.5, 0, 2 * kPi);
            fill_glossy(cr, s.fruit_color, kOutline * 0.8);
            shine(cr, x - 2, y - 2.5, 2.2, 1.4);
        }
    }
    return {top, r};
}

} // namespace art
