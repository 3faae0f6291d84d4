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
        return 0.22;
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

// A cup-shaped bloom seen from the side: two petals behind, three in front, centred at (x, y).
void draw_cup(cairo_t* cr, double x, double y, double r, Rgb color) {
    const double base = y + r * 0.55;
    const double angles[] = {-0.45, 0.45, -0.28, 0.28, 0.0};
    for (int i = 0; i < 5; ++i) {
        const bool front = i >= 2;
        cairo_new_path(cr);
        petal_path(cr, x, base, kUp + angles[i], r * (front ? 1.05 : 1.2),
                   r * (front ? 0.42 : 0.36), "pointed");
        fill_shaded(cr, front ? lighten(color, 0.04 * i) : darken(color, 0.15));
    }
    shine(cr, x - r * 0.22, y - r * 0.05, r * 0.08, r * 0.3, 0.2, 0.45);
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
            const double a = kUp + (i - 1) * 1.25;
            cairo_new_path(cr);
            if (s.leaf_shape == "heart") {
                // A clover's leaflets: hearts notched at their outer end.
                petal_path(cr, top.x, top.y, a, length * 0.8, length * 0.26, "heart");
                fill_shaded(cr, lighten(s.leaf_color, i * 0.05));
                cairo_move_to(cr, top.x, top.y);
                cairo_line_to(cr, top.x + std::cos(a) * length * 0.55,
                              top.y + std::sin(a) * length * 0.55);
                set_color(cr, lighten(s.leaf_color, 0.45), 0.7);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            } else {
                draw_leaf(cr, top.x, top.y, a, length * 0.85, width, s.leaf_shape, s.leaf_color);
            }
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
    double r = mythic ? (30 + s.petals * 0.6) * 1.15 : 24 + s.petals * 0.75;
    if (s.petal_shape == "pointed" && s.petals >= 20) {
        r += 6; // a sunflower's broad face
    }
    double h = 50 + s.stem * 140;
    // Room above the bloom for its halo (mythic) or its petals.
    h = std::min(h, f.soil_y - r * (mythic ? 1.3 : 1.0) - 8);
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
    // Few pointed petals over few leaves close into a cup, seen from the side (a tulip).
    const bool cup =
        !mythic && s.petal_shape == "pointed" && s.petals > 0 && s.petals <= 6 && s.leaves <= 2;
    const Curve stalk = bent_curve({f.soil_x, f.soil_y}, kUp, h, lean);
    const Point top = stalk.d;
    if (mythic) {
        // The halo: a glow, soft rays, a fine ring and beads of light around the bloom.
        const Rgb light = lighten(mix(s.petal_color, s.center_color, 0.5), 0.4);
        // Kept inside the picture: a halo cut off at the edge would show a hard line.
        const double room = std::max(r, std::min({top.y, top.x, 256 - top.x}) - 3);
        glow(cr, top.x, top.y, std::min(r * 1.9, room), light, 0.6);
        for (int i = 0; i < 10; ++i) {
            const double a = kUp + i * kPi / 5 + 0.3;
            cairo_new_path(cr);
            cairo_move_to(cr, top.x, top.y);
            cairo_arc(cr, top.x, top.y, std::min(r * 1.8, room), a - 0.07, a + 0.07);
            cairo_close_path(cr);
            cairo_pattern_t* ray = cairo_pattern_create_radial(top.x, top.y, r * 0.5, top.x, top.y,
                                                               std::min(r * 1.8, room));
            cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, 0.5);
            cairo_pattern_add_color_stop_rgba(ray, 1, 1, 1, 1, 0);
            cairo_set_source(cr, ray);
            cairo_fill(cr);
            cairo_pattern_destroy(ray);
        }
        const double ring = r * 1.22;
        cairo_new_path(cr);
        cairo_arc(cr, top.x, top.y, ring, 0, 2 * kPi);
        set_color(cr, lighten(s.center_color, 0.5), 0.8);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {
            const double a = kUp + i * kPi / 6;
            cairo_new_path(cr);
            cairo_arc(cr, top.x + ring * std::cos(a), top.y + ring * std::sin(a),
                      i % 3 == 0 ? 2.8 : 1.7, 0, 2 * kPi);
            set_color(cr, {1, 1, 1}, 0.95);
            cairo_fill(cr);
        }
    }
    draw_stalk(cr, stalk, mythic ? 9 : 8, 6, s.stem_color);
    if (!pads) {
        // Alternate leaves low on the stem, the lowest the largest and most open; many leaves
        // are drawn smaller so that they do not bury the stem.
        const double crowd = std::sqrt(std::max(1.0, s.leaves / 4.0));
        const double leaf = (36 + s.stem * 14) / crowd;
        const double width = leaf * std::min(0.42, leaf_width(s.leaf_shape));
        for (int i = 0; i < s.leaves; ++i) {
            const double u = s.leaves == 1 ? 0.0 : static_cast<double>(i) / (s.leaves - 1);
            const double t = 0.1 + 0.5 * u;
            const Point at = stalk.at(t);
            const double dir = angle_of(stalk.direction(t));
            const double side = i % 2 == 0 ? -1 : 1;
            const double size = 1.0 - 0.3 * u;
            const double open = leaf_spread(s.leaf_shape) + 0.3 - 0.2 * u;
            draw_leaf(cr, at.x, at.y, dir + side * open, leaf * size, width * size, s.leaf_shape,
                      lighten(s.leaf_color, (i % 2) * 0.06));
        }
    }
    if (mythic) {
        // Two side shoots with buds in the bloom's colours.
        for (int side = -1; side <= 1; side += 2) {
            const Curve shoot = bent_curve(stalk.at(0.4), kUp + side * 1.1, h * 0.45, -side * 0.2);
            draw_stalk(cr, shoot, 5, 3.5, s.stem_color);
            const Point bud = shoot.d;
            draw_leaf(cr, bud.x, bud.y + 4, kUp + side * 1.6, r * 0.45, r * 0.16, "pointed",
                      s.leaf_color);
            draw_bloom(cr, bud.x, bud.y, r * 0.36,
                       {std::max(5, s.petals / 2), s.petal_shape, lighten(s.petal_color, 0.15),
                        s.center_color, true});
        }
    } else if (s.petals > 0 && s.petals <= 6 && s.petal_shape != "heart" && !cup) {
        // Few large petals: a green calyx behind the bloom.
        for (int i = 0; i < 3; ++i) {
            draw_leaf(cr, top.x, top.y, kPi / 2 + (i - 1) * 0.7, r * 0.55, r * 0.16, "pointed",
                      s.stem_color);
        }
    }
    if (cup) {
        draw_cup(cr, top.x, top.y + r * 0.2, r * 1.3, s.petal_color);
    } else if (s.petals > 0) {
        draw_bloom(cr, top.x, top.y, r,
                   {s.petals, s.petal_shape, s.petal_color, s.center_color, mythic});
    }
    if (s.fruits > 0) {
        // Orbs of light circling the bloom.
        const double orbit = r * 1.3;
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
