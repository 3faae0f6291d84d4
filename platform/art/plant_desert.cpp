// Cacti (ribbed columns and barrels, pads of a prickly pear, a grafted moon ball) and
// succulents (an aloe's fan, an echeveria's rosette, a jade's fleshy branches).
#include "platform/art/paint.h"
#include "platform/art/plant_families.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

// Tiny spine clusters: three short strokes fanning from a point.
void spines(cairo_t* cr, double x, double y, Rgb color) {
    // Appends to the current path and then strokes it, so the caller must leave no path behind, or
    // it would be stroked in the spine colour too.
    for (int i = -1; i <= 1; ++i) {
        const double a = kUp + i * 0.9;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 4.5 * std::cos(a), y + 4.5 * std::sin(a));
    }
    set_color(cr, color, 0.95);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A ribbed body of `w` by `h` standing on (cx, bottom): rounded top, ribs and spines.
void ribbed_body(cairo_t* cr, double cx, double bottom, double w, double h, Rgb color, Rgb spine) {
    // The outline runs up the left side, over the top and down the right. It is narrower at the
    // foot, 0.42 w either side, than at the belly, whose control points lie near 0.55 w.
    const double top = bottom - h;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.42, bottom);
    cairo_curve_to(cr, cx - w * 0.55, bottom - h * 0.4, cx - w * 0.56, top + w * 0.12, cx - w * 0.3,
                   top + w * 0.05);
    cairo_curve_to(cr, cx - w * 0.12, top - w * 0.03, cx + w * 0.12, top - w * 0.03, cx + w * 0.3,
                   top + w * 0.05);
    cairo_curve_to(cr, cx + w * 0.56, top + w * 0.12, cx + w * 0.55, bottom - h * 0.4,
                   cx + w * 0.42, bottom);
    cairo_close_path(cr);
    // Both gradient points have y = 0, so the shading changes across the body and not along its
    // height.
    fill_shaded_along(cr, color, cx - w * 0.5, 0, cx + w * 0.5, 0, kOutline, 0.35, 0.3);
    constexpr int kRibs = 5;
    for (int i = 0; i < kRibs; ++i) {
        const double u = (i + 0.5) / kRibs * 2 - 1; // -0.8 .. 0.8 across the body
        const double x = cx + u * w * 0.42;
        cairo_new_path(cr);
        // Ribs start apart at the foot and draw together near the top, from 0.36 to 0.12 of the
        // width times u, which gives the body its roundness.
        cairo_move_to(cr, cx + u * w * 0.36, bottom - 2);
        cairo_curve_to(cr, x + u * w * 0.08, bottom - h * 0.45, x, top + h * 0.15,
                       cx + u * w * 0.12, top + w * 0.04);
        set_color(cr, darken(color, 0.3), 0.7);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // Five rows of spines per rib, at t = 0.12, 0.29, 0.46, 0.63 and 0.80. The formula for sx
        // approximates the rib curve instead of evaluating it, so a change to the curve's points
        // needs a matching change here.
        for (double t = 0.12; t < 0.95; t += 0.17) {
            const double sx =
                cx + u * w * (0.36 + (0.42 - 0.36) * std::sin(t * kPi)) - u * w * 0.24 * t * t;
            spines(cr, sx, bottom - h * t, spine);
        }
    }
    shine(cr, cx - w * 0.25, top + h * 0.35, w * 0.07, h * 0.22, 0.05, 0.35);
}

// One flat pad of a prickly pear: an ellipse turned by `angle`, with spines placed in its own
// tilted frame.
void pad(cairo_t* cr, double x, double y, double rx, double ry, double angle, Rgb color,
         Rgb spine) {
    cairo_new_path(cr);
    ellipse(cr, x, y, rx, ry, angle);
    fill_shaded(cr, color, kOutline, 0.35, 0.28);
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            // Keeps the four corners and the middle of the three by three grid. Comparing with !=
            // 0 also works for negative sums, whose remainder in C++ is -1.
            if ((i + j) % 2 != 0) {
                continue;
            }
            const double lx = i * rx * 0.5, ly = j * ry * 0.55;
            // Rotates the local offset by the pad's angle, so the spines tilt with the pad.
            spines(cr, x + lx * c - ly * s, y + lx * s + ly * c, spine);
        }
    }
    shine(cr, x - rx * 0.35 * c, y - ry * 0.4, rx * 0.18, ry * 0.3, angle, 0.3);
}

} // namespace

// Three forms share this function: leaves select the stacked pads, otherwise a ribbed body is
// drawn, and exactly one fruit turns that into a grafted cactus. The foot lies 3 below the soil
// line so that no gap shows.
PlantHeart draw_cactus(cairo_t* cr, const PlantStyle& s, const PotFrame& f) {
    const double bottom = f.soil_y + 3;
    if (s.leaves > 0) {
        // Pads: one at the foot, the rest stacked on its shoulders.
        const double base_ry = 26 + s.stem * 18;
        const double base_y = bottom - base_ry * 0.95;
        struct Pad {
            double x, y, rx, ry, angle;
        };
        std::vector<Pad> pads{{f.soil_x, base_y, base_ry * 0.75, base_ry, 0.0}};
        // Offsets are written for a foot pad with ry 36 and scaled from there, while the half-axes
        // are fractions of base_ry. At stem 0.5 base_ry is 35, so the first shoulder sits 23.3 to
        // the left and 36.9 up, with half-axes 21.7 and 27.3.
        const Pad shoulders[] = {{-24, -38, 0.62, 0.78, -0.55},
                                 {24, -42, 0.6, 0.76, 0.5},
                                 {-4, -68, 0.55, 0.7, 0.08},
                                 {-40, -70, 0.45, 0.58, -0.8},
                                 {38, -76, 0.45, 0.58, 0.75}};
        // The foot pad counts as the first leaf, and the cap of 6 keeps the index inside the five
        // shoulders. One leaf gives the foot pad alone.
        for (int i = 1; i < std::min(s.leaves, 6); ++i) {
            const Pad& at = shoulders[i - 1];
            pads.push_back({f.soil_x + at.x * base_ry / 36, base_y + at.y * base_ry / 36,
                            base_ry * at.rx, base_ry * at.ry, at.angle});
        }
        for (std::size_t i = 0; i < pads.size(); ++i) {
            const Pad& p = pads[i];
            pad(cr, p.x, p.y, p.rx, p.ry, p.angle, lighten(s.leaf_color, i * 0.04), s.center_color);
        }
        // Fruits and blooms along the upper rims of the top pads.
        int fruit = 0, bloom = 0;
        // Goes from the last pad down to the foot, offering two places on each rim. The left one
        // prefers a fruit, the right one a bloom, until two blooms are placed or when there are no
        // petals. With four pads, three fruits and some petals, the top two pads get one of each
        // and the next gets the third fruit. Places are limited to two per pad, so one pad shows
        // at most two fruits.
        for (std::size_t i = pads.size(); i-- > 0 && (fruit < s.fruits || bloom < 2);) {
            const Pad& p = pads[i];
            for (int k = -1; k <= 1; k += 2) {
                const double a = kUp + p.angle + k * 0.55;
                // The factor p.rx / p.ry reduces this to 0.95 of rx times the cosine, just inside
                // the rim.
                const double x = p.x + p.ry * 0.95 * std::cos(a) * (p.rx / p.ry);
                const double y = p.y + p.ry * 0.95 * std::sin(a);
                if (fruit < s.fruits && (k < 0 || bloom >= 2 || s.petals == 0)) {
                    cairo_new_path(cr);
                    ellipse(cr, x, y - 4, 6, 8, p.angle + k * 0.5);
                    fill_glossy(cr, s.fruit_color, kOutline * 0.8);
                    ++fruit;
                } else if (s.petals > 0 && bloom < 2) {
                    draw_bloom(cr, x, y - 6, 11,
                               {s.petals, s.petal_shape, s.petal_color, lighten(s.petal_color, 0.4),
                                false});
                    ++bloom;
                }
            }
        }
        return {{f.soil_x, base_y - base_ry * 1.6}, base_ry * 1.8};
    }
    // A short stem gives a wide barrel, a longer one a slim column: stem 0.2 is 86 by 58, stem 0.5
    // is 54 by 91.
    const bool barrel = s.stem < 0.4;
    const double w = barrel ? 86 : 54;
    const double h = 36 + s.stem * 110;
    ribbed_body(cr, f.soil_x, bottom, w, h, s.leaf_color, s.center_color);
    const double top = bottom - h;
    if (s.fruits == 1) {
        // A grafted ball of colour on top.
        const double r = w * 0.5;
        // The ball's foot sinks 0.12 w into the body to hide the joint. On a column it is 45.9
        // wide and 40.5 tall. Returning here leaves out blooms and further fruit.
        ribbed_body(cr, f.soil_x, top + w * 0.12, r * 1.7, r * 1.5, s.fruit_color,
                    lighten(s.fruit_color, 0.6));
        return {{f.soil_x, top - r * 0.6}, r * 1.5};
    }
    if (s.petals > 0) {
        // A crown of blooms on the rounded top.
        const int blooms = barrel ? 3 : 2;
        for (int i = 0; i < blooms; ++i) {
            // Maps the blooms to -1, 0, 1 on a barrel and to -1, 1 on a column. Outer ones are
            // smaller and sit 6 lower, following the rounded top.
            const double u = blooms == 1 ? 0 : (i - (blooms - 1) / 2.0) / ((blooms - 1) / 2.0);
            draw_bloom(
                cr, f.soil_x + u * w * 0.28, top + 2 + std::abs(u) * 6, 14 - std::abs(u) * 3,
                {s.petals, s.petal_shape, s.petal_color, lighten(s.petal_color, 0.5), false});
        }
    }
    // A single fruit has already returned as a graft, so this spreads two or more across the top,
    // or draws none.
    for (int i = 0; i < s.fruits; ++i) {
        const double u = s.fruits == 1 ? 0 : i / (s.fruits - 1.0) * 2 - 1;
        draw_fruit(cr, f.soil_x + u * w * 0.3, top + 6, 7, s.fruit_color, s.leaf_color, false);
    }
    return {{f.soil_x, top + h * 0.3}, std::max(w, h) * 0.6};
}

// The leaf shape picks the plant: pointed an aloe, oval a jade, and other shapes a rosette. At
// least three leaves are used, whatever the style asks for.
PlantHeart draw_succulent(cairo_t* cr, const PlantStyle& s, const PotFrame& f) {
    const int n = std::max(3, s.leaves);
    if (s.leaf_shape == "pointed") {
        // An aloe's fan of fleshy spears, the longest in the middle, drawn outside in.
        const double length = 50 + s.stem * 100;
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) {
            order[i] = i;
        }
        const double mid = (n - 1) / 2.0;
        // The reverse of the palm's order: the outermost spears come first, so the middle one is
        // drawn last and lies on top.
        std::sort(order.begin(), order.end(),
                  [mid](int a, int b) { return std::abs(a - mid) > std::abs(b - mid); });
        for (int i : order) {
            const double u = (i - mid) / std::max(1.0, mid);
            // Spears shorten to 0.62 of the full length at the edges, where they also lean 1.15
            // radians away from upright.
            const double len = length * (1.0 - std::abs(u) * 0.38);
            const double angle = kUp + u * 1.15;
            const Point base{f.soil_x + u * 14, f.soil_y + 2};
            const Rgb color = lighten(s.leaf_color, (i % 2) * 0.07 - 0.03);
            draw_leaf(cr, base.x, base.y, angle, len, 13, "pointed", color);
            // Pale freckles along the spear.
            for (double t = 0.25; t < 0.8; t += 0.14) {
                cairo_new_path(cr);
                cairo_arc(cr, base.x + std::cos(angle) * len * t,
                          base.y + std::sin(angle) * len * t, 1.5, 0, 2 * kPi);
                set_color(cr, lighten(color, 0.6), 0.8);
                cairo_fill(cr);
            }
        }
        return {{f.soil_x, f.soil_y - length * 0.6}, length * 0.6};
    }
    if (s.leaf_shape == "oval") {
        // A jade: a stout trunk forking into branches tipped with fleshy leaf pairs.
        const double h = 40 + s.stem * 100;
        const Curve trunk = bent_curve({f.soil_x, f.soil_y}, kUp, h * 0.55, 0.04);
        draw_stalk(cr, trunk, 14, 10, s.stem_color);
        const Point fork = trunk.d;
        const double angles[] = {-2.35, -1.9, -1.25, -0.8, -1.57};
        // Nine leaves give three branches. The upper limit matches the five angles above; the
        // lower one keeps `tips` from being empty, which the modulo below relies on.
        const int branches = std::clamp(n / 3, 2, 5);
        std::vector<Point> tips;
        for (int b = 0; b < branches; ++b) {
            const Curve branch = bent_curve(fork, angles[b], h * 0.45, b % 2 == 0 ? 0.1 : -0.1);
            draw_stalk(cr, branch, 9, 6, s.stem_color);
            tips.push_back(branch.d);
        }
        for (int i = 0; i < n; ++i) {
            const Point tip = tips[i % tips.size()];
            const double a =
                kUp + ((i / static_cast<int>(tips.size())) - 1) * 0.9 + (tip.x - f.soil_x) * 0.012;
            const Rgb color = lighten(s.leaf_color, (i % 3) * 0.06);
            draw_leaf(cr, tip.x, tip.y, a, 30, 15, "round", color);
        }
        return {{f.soil_x, fork.y - h * 0.2}, h * 0.55};
    }
    // A rosette seen from slightly above: rings of plump leaves, outer ring first, the far
    // leaves of each ring before the near ones; tips blushed with the heart's colour.
    const Point c{f.soil_x, f.soil_y - 20 - s.stem * 24};
    const int rings = 3;
    int left = n;
    for (int ring = 0; ring < rings; ++ring) {
        // The first two rings take about a half and a third of n, but at least three leaves, and
        // the last takes the rest. Twelve leaves split into 6, 4 and 2; five become 3 and 3, and
        // max stops `left` from going negative.
        const int count = ring == rings - 1 ? left : std::max(3, (n * (rings - ring)) / 6);
        left = std::max(0, left - count);
        const double length = 76 - ring * 18;
        const double width = length * 0.34;
        const double lift = ring * 11.0;
        std::vector<double> angles;
        for (int i = 0; i < count; ++i) {
            // Turning each ring by half a radian lets its leaves show between those of the ring
            // below.
            angles.push_back(ring * 0.5 + 2 * kPi * i / count);
        }
        // With y pointing down, the smallest sine is the leaf farthest back, so nearer leaves
        // overlap it.
        std::sort(angles.begin(), angles.end(),
                  [](double a, double b) { return std::sin(a) < std::sin(b); });
        for (double a : angles) {
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y - lift);
            // Squashes the leaf vertically for the view from above. The path keeps this shape
            // after the restore, while the gradient and the outline's width are then applied
            // unsquashed.
            cairo_scale(cr, 1.0, 0.62);
            petal_path(cr, 0, 0, a, length, width, "pointed");
            cairo_restore(cr);
            cairo_pattern_t* gradient =
                cairo_pattern_create_radial(c.x, c.y - lift, length * 0.2, c.x, c.y - lift, length);
            const Rgb body = lighten(s.leaf_color, ring * 0.08);
            const Rgb tip = mix(body, s.center_color, 0.75);
            cairo_pattern_add_color_stop_rgb(gradient, 0.0, darken(body, 0.1).r,
                                             darken(body, 0.1).g, darken(body, 0.1).b);
            cairo_pattern_add_color_stop_rgb(gradient, 0.6, body.r, body.g, body.b);
            cairo_pattern_add_color_stop_rgb(gradient, 1.0, tip.r, tip.g, tip.b);
            cairo_set_source(cr, gradient);
            cairo_pattern_destroy(gradient);
            cairo_fill_preserve(cr);
            set_color(cr, outline_of(body));
            cairo_set_line_width(cr, kOutline * 0.9);
            cairo_stroke(cr);
        }
        if (left == 0) {
            break;
        }
    }
    cairo_new_path(cr);
    // A small glossy bud covers the point where the leaves meet.
    ellipse(cr, c.x, c.y - 31, 8, 5.5);
    fill_glossy(cr, lighten(s.leaf_color, 0.3), kOutline * 0.8);
    return {{c.x, c.y - 20}, 60};
}

} // namespace art
