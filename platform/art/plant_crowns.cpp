// The crowned plants: bushes dotted with blooms, fruit and blossom trees (a bonsai's tiers,
// a wisteria's hanging bells), and the palm with its fronds and coconuts.
#include "platform/art/paint.h"
#include "platform/art/plant_families.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

// One bump of a crown's silhouette: centre and radius in picture coordinates.
struct Circle {
    double x, y, r;
};

// A leafy cloud: overlapping circles around a centre, outlined only where the union's edge is.
std::vector<Circle> cloud(cairo_t* cr, Point c, double rx, double ry, Rgb color, Scatter& rng) {
    // The first circle fills the middle, so the ring of smaller bumps around it leaves no hole in
    // the crown.
    std::vector<Circle> bumps{{c.x, c.y, std::min(rx, ry) * 0.78}};
    constexpr int kBumps = 7;
    for (int i = 0; i < kBumps; ++i) {
        // The angle is drawn from rng before the radius. Adding, dropping or reordering a draw
        // shifts the later random values, so the same seed would then give a different picture.
        const double a = kUp + 2 * kPi * i / kBumps + rng.between(-0.15, 0.15);
        const double r = std::min(rx, ry) * rng.between(0.42, 0.52);
        // Pulling the centre in by r keeps the bump's outer edge near the rx by ry ellipse: with
        // rx 80 and r 30, a bump pointing right is centred 50 out and ends at 80.
        bumps.push_back({c.x + (rx - r) * std::cos(a), c.y + (ry - r) * std::sin(a), r});
    }
    cairo_new_path(cr);
    for (const Circle& b : bumps) {
        // Starts each circle afresh; otherwise cairo_arc would draw a straight line from the end
        // of the previous circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.x, b.y, b.r, 0, 2 * kPi);
    }
    // The path is stroked at twice the wanted width first and filled afterwards. The fill hides
    // the inner half of the line and the arcs inside neighbouring circles, leaving one kOutline
    // wide around the union. Swapping the two steps would show the circles crossing each other.
    set_color(cr, outline_of(color));
    cairo_set_line_width(cr, kOutline * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gradient =
        cairo_pattern_create_linear(c.x - rx * 0.4, c.y - ry, c.x + rx * 0.4, c.y + ry);
    const Rgb top = lighten(color, 0.25), bottom = darken(color, 0.25);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.5, color.r, color.g, color.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    // The context holds its own reference to the source, so the pattern can be released before the
    // fill.
    cairo_pattern_destroy(gradient);
    cairo_fill(cr);
    // Each bump catches the light on its upper left.
    for (std::size_t i = 1; i < bumps.size(); ++i) {
        const Circle& b = bumps[i];
        // Bumps in the lower part stay in shade. The loop starts at 1 because the central circle
        // gets no highlight of its own.
        if (b.y > c.y + ry * 0.2) {
            continue;
        }
        cairo_new_path(cr);
        cairo_arc(cr, b.x - b.r * 0.2, b.y - b.r * 0.2, b.r * 0.62, 0, 2 * kPi);
        set_color(cr, lighten(color, 0.2), 0.45);
        cairo_fill(cr);
    }
    return bumps;
}

// Leaves poking out of a crown's edge, pointing away from its centre.
void fringe(cairo_t* cr, Point c, double rx, double ry, int count, std::string_view shape,
            Rgb color, double size) {
    // Leaves start at 0.86 of the crown's half-axes, inside its edge, so callers draw the fringe
    // before the cloud, which then hides the leaf bases. A count of zero draws nothing.
    for (int i = 0; i < count; ++i) {
        const double a = kUp + 0.3 + 2 * kPi * i / count;
        const double x = c.x + rx * 0.86 * std::cos(a), y = c.y + ry * 0.86 * std::sin(a);
        // Width is a share of the leaf's length: at size 26 a round leaf gets 14.3, a pointed one
        // 9.9. Needles are swapped for pointed leaves here.
        const double width = shape == "round" || shape == "heart" ? 0.55 : 0.38;
        draw_leaf(cr, x, y, a, size, size * width, shape == "needle" ? "pointed" : shape,
                  lighten(color, (i % 2) * 0.08));
    }
}

// A ball of tiny florets (hydrangea, azalea clusters) of radius r.
void cluster(cairo_t* cr, double cx, double cy, double r, const PlantStyle& s, Scatter& rng) {
    // The darker disc behind the florets closes the gaps between them.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fill_shaded(cr, darken(s.petal_color, 0.1), kOutline, 0.2, 0.2);
    const int florets = 9;
    for (int i = 0; i < florets; ++i) {
        // 2.39996 radians is the golden angle, which keeps successive florets from lining up in
        // spokes. The square root in the distance gives each floret a similar area: with nine, the
        // distances run from 0.17 r to 0.70 r. As a floret's radius is 0.42 r, the outermost ones
        // reach about 1.12 r, past the disc.
        const double a = i * 2.39996 + rng.between(0, 0.3);
        const double d = r * 0.72 * std::sqrt((i + 0.5) / florets);
        const Rgb color = mix(s.petal_color, s.center_color, rng.between(0.0, 0.45));
        draw_bloom(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * 0.42,
                   {s.petal_shape == "pointed" ? 5 : 4, s.petal_shape, color,
                    lighten(s.center_color, 0.3), false});
    }
}

// Spots spread over an ellipse, kept off its rim, in an order that fills it evenly.
std::vector<Point> spots(Point c, double rx, double ry, int count, Scatter& rng) {
    // Uses the same golden-angle spiral as cluster, scaled to an ellipse. For seven spots the
    // distance grows from 0.21 to 0.70 of the half-axes and stays below 0.72 for larger counts. A
    // count of zero returns an empty list.
    std::vector<Point> out;
    for (int i = 0; i < count; ++i) {
        const double a = i * 2.39996 + rng.between(-0.3, 0.3);
        const double d = 0.72 * std::sqrt((i + 0.6) / count);
        out.push_back({c.x + rx * d * std::cos(a), c.y + ry * d * std::sin(a)});
    }
    return out;
}

} // namespace

// Draws from back to front: stalks, fringe, cloud, then blooms, each layer hiding the joints of
// the one before. The returned heart is the crown's centre with its half-width as radius.
PlantHeart draw_bush(cairo_t* cr, const PlantStyle& s, const PotFrame& f) {
    Scatter rng(s.seed);
    const double h = 50 + s.stem * 120;
    const double rx = std::min(86.0, 60 + s.leaves * 2.0);
    const double ry = std::min(rx * 0.8, (f.soil_y - 10) / 2);
    // The crown rises with the stem, but its top edge never goes above y = 30. With soil at 180
    // and 13 leaves, ry is 68.8: a stem of 0.5 puts the centre at 105.5, while a stem of 1.0 would
    // give 72.5 and is held at 98.8.
    const Point c{f.soil_x, std::max(ry + 30, f.soil_y - 14 - h * 0.55)};
    for (int i = -1; i <= 1; ++i) {
        draw_stalk(cr, bent_curve({f.soil_x + i * 8, f.soil_y}, kUp + i * 0.35, f.soil_y - c.y, 0),
                   6, 4, s.stem_color);
    }
    fringe(cr, c, rx, ry, s.leaves, s.leaf_shape, s.leaf_color, 26);
    cloud(cr, c, rx, ry, s.leaf_color, rng);
    // From 16 petals up, a bloom becomes a ball of florets with radius 20, so five are spread
    // instead of seven single blooms. With zero petals the loop draws nothing.
    const int blooms = s.petals >= 16 ? 5 : 7;
    for (const Point& p : spots(c, rx, ry, blooms, rng)) {
        if (s.petals >= 16) {
            cluster(cr, p.x, p.y, 20, s, rng);
        } else if (s.petals > 0) {
            draw_bloom(cr, p.x, p.y, 15,
                       {s.petals, s.petal_shape, s.petal_color, s.center_color, false});
        }
    }
    return {c, rx};
}

// Needle leaves select the bonsai and return early; other shapes get a round crown carrying
// racemes, blooms or fruit.
PlantHeart draw_tree(cairo_t* cr, const PlantStyle& s, const PotFrame& f) {
    Scatter rng(s.seed);
    const double h = 60 + s.stem * 130;
    if (s.leaf_shape == "needle") {
        // A bonsai: a leaning, twisting trunk with flat tiers of needles.
        const Curve trunk{{f.soil_x, f.soil_y},
                          {f.soil_x + 40, f.soil_y - h * 0.35},
                          {f.soil_x - 50, f.soil_y - h * 0.6},
                          {f.soil_x + 10, f.soil_y - h * 1.05}};
        draw_stalk(cr, trunk, 18, 9, s.stem_color);
        // The lower limit of 3 also keeps the divisor tiers - 1 above zero. Twelve leaves give
        // four tiers.
        const int tiers = std::clamp(s.leaves / 3, 3, 5);
        const Point last = trunk.at(1.0);
        for (int i = 0; i < tiers; ++i) {
            // Tiers climb the trunk from t = 0.45 to its tip at 1.0, alternating right and left
            // and shrinking as they rise. The last one sits on the tip, so it needs no branch.
            const double t = 0.45 + 0.55 * i / (tiers - 1);
            const Point at = trunk.at(t);
            const double side = i % 2 == 0 ? 1 : -1;
            const Point end{at.x + side * (34 - i * 3), at.y - 8};
            if (i < tiers - 1) {
                draw_stalk(cr, bent_curve(at, side > 0 ? -0.35 : -2.8, 30 - i * 3, 0.05), 6, 3,
                           s.stem_color);
            }
            const Point pad = i == tiers - 1 ? Point{last.x, last.y - 6} : end;
            const double prx = 44 - i * 4, pry = 18 - i;
            cloud(cr, pad, prx, pry, lighten(s.leaf_color, 0.12 + i * 0.04), rng);
            // Needle strokes across each tier.
            for (int k = 0; k < 9; ++k) {
                const double x = pad.x - prx * 0.7 + prx * 1.4 * k / 8;
                cairo_move_to(cr, x, pad.y + pry * 0.2);
                cairo_line_to(cr, x + 3, pad.y - pry * 0.45);
            }
            set_color(cr, lighten(s.leaf_color, 0.35), 0.6);
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
        }
        return {{f.soil_x, f.soil_y - h * 0.8}, h * 0.5};
    }
    // Few leaves together with petals mean a tree in full blossom: the crown takes a mixed colour,
    // the leaf fringe is left out and more blooms are scattered.
    const bool blossom_crown = s.petals > 0 && s.leaves <= 6;
    const double rx = std::min(88.0, 56 + s.leaves * 2.0);
    const double ry = rx * 0.72;
    const Point c{f.soil_x, std::max(ry + 28, f.soil_y - h + ry * 0.8)};
    // The trunk ends a little below the crown's centre, so the cloud drawn later covers its tip
    // and the ends of the two side branches.
    const double trunk_top = c.y + ry * 0.2;
    const Curve trunk = bent_curve({f.soil_x, f.soil_y}, kUp, f.soil_y - trunk_top, 0.03);
    draw_stalk(cr, trunk, 18, 11, s.stem_color);
    for (int side = -1; side <= 1; side += 2) {
        draw_stalk(cr, bent_curve(trunk.at(0.7), kUp + side * 0.75, ry * 0.9, side * 0.08), 8, 4,
                   s.stem_color);
    }
    const Rgb crown = blossom_crown ? mix(s.leaf_color, s.petal_color, 0.78) : s.leaf_color;
    if (!blossom_crown) {
        fringe(cr, c, rx, ry, s.leaves, s.leaf_shape, s.leaf_color, 22);
    }
    cloud(cr, c, rx, ry, crown, rng);
    if (s.petals > 0 && s.petal_shape == "tube" && s.petals >= 12) {
        // Hanging racemes from the crown's lower half.
        const int racemes = 6;
        for (int i = 0; i < racemes; ++i) {
            const double u = i / (racemes - 1.0) * 2 - 1;
            const double x = c.x + u * rx * 0.75;
            // Racemes in the middle start lower than the outer ones: at u = 0.2 the offset is 0.64
            // ry, at u = 1 it is 0.35 ry, which follows the rounded underside of the crown.
            const double y = c.y + ry * (0.35 + 0.3 * (1 - u * u));
            draw_spike(cr, x, y, kPi / 2 + u * 0.12, 42 - std::abs(u) * 10, s.petals / 2,
                       s.petal_color, s.center_color);
        }
    } else if (s.petals > 0) {
        const int count = blossom_crown ? 11 : 6;
        const double r = blossom_crown ? 10 : 11;
        for (const Point& p : spots(c, rx, ry, count, rng)) {
            if (s.petal_shape == "tube") {
                draw_spike(cr, p.x, p.y - 6, kPi / 2, 14, 3, s.petal_color, s.center_color);
            } else {
                draw_bloom(
                    cr, p.x, p.y, r,
                    {std::min(s.petals, 6), s.petal_shape, s.petal_color, s.center_color, false});
            }
        }
    }
    if (s.fruits > 0) {
        // Up to six fruits get radius 10, more get 9. They are placed last, over the blooms, on an
        // ellipse shifted slightly down.
        const double r = 9 + (s.fruits <= 6 ? 1 : 0);
        for (const Point& p : spots({c.x, c.y + ry * 0.12}, rx * 0.95, ry * 0.9, s.fruits, rng)) {
            draw_fruit(cr, p.x, p.y, r, s.fruit_color, lighten(s.leaf_color, 0.1), true);
        }
    }
    return {c, rx};
}

namespace {

// A palm frond: a leaf along `rib` whose edges are cut into leaflets, pointing back along the
// rib, widest a third of the way out.
void frond(cairo_t* cr, const Curve& rib, double width, Rgb color) {
    constexpr int kSteps = 22;
    std::vector<Point> upper, lower;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const Point p = rib.at(t);
        const Point d = rib.direction(t);
        // The min stops the sine's argument at pi. Past t = 0.87 it would otherwise turn negative,
        // and pow of a negative base with exponent 0.6 is NaN. The frond is widest near t = 0.42.
        const double w = width * std::pow(std::sin(kPi * std::min(1.0, t * 1.1 + 0.04)), 0.6);
        // Every other point is a notch between leaflets, pulled in and back along the rib.
        const bool notch = i % 2 == 1;
        const double reach = notch ? w * 0.3 : w;
        // Leaflet tips slide towards the base by 0.35 of the width, 6.65 for a width of 19, while
        // the notches stay level with their rib point. That difference slants the leaflets.
        const double back = notch ? 0.0 : -width * 0.35;
        upper.push_back({p.x - d.y * reach + d.x * back, p.y + d.x * reach + d.y * back});
        lower.push_back({p.x + d.y * reach + d.x * back, p.y - d.x * reach + d.y * back});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, rib.a.x, rib.a.y);
    for (const Point& p : upper) {
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_line_to(cr, rib.d.x, rib.d.y);
    // Walks the second edge back from tip to base so the outline closes without crossing itself.
    // Testing before decrementing keeps the unsigned index from wrapping.
    for (std::size_t i = lower.size(); i-- > 0;) {
        cairo_line_to(cr, lower[i].x, lower[i].y);
    }
    cairo_close_path(cr);
    fill_shaded(cr, color, kOutline * 0.9, 0.3, 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, rib.a.x, rib.a.y);
    cairo_curve_to(cr, rib.b.x, rib.b.y, rib.c.x, rib.c.y, rib.d.x, rib.d.y);
    set_color(cr, darken(color, 0.35), 0.9);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

} // namespace

// Takes nothing from the seed, so equal styles and frames give equal palms. The height limit keeps
// the top of the trunk at least about 92 below the picture's upper edge for the fronds.
PlantHeart draw_palm(cairo_t* cr, const PlantStyle& s, const PotFrame& f) {
    const double h = std::min(f.soil_y - 92, 60 + s.stem * 100);
    const Curve trunk = bent_curve({f.soil_x - 6, f.soil_y}, kUp + 0.1, h, -0.12);
    draw_stalk(cr, trunk, 18, 12, s.stem_color);
    // The trunk's rings.
    for (double t = 0.08; t < 0.95; t += 0.09) {
        const Point p = trunk.at(t);
        const Point d = trunk.direction(t);
        // Repeats draw_stalk's taper from 18 to 12, so the rings end at the trunk's edges. Change
        // both together.
        const double half = (18 + (12 - 18) * t) / 2;
        cairo_move_to(cr, p.x + d.y * half, p.y - d.x * half);
        cairo_curve_to(cr, p.x + d.y * half * 0.3 + d.x * 3, p.y + d.y * 3,
                       p.x - d.y * half * 0.3 + d.x * 3, p.y + d.y * 3, p.x - d.y * half,
                       p.y + d.x * half);
    }
    set_color(cr, darken(s.stem_color, 0.35), 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    const Point top = trunk.d;
    const int fronds = std::max(3, s.leaves);
    // The back fronds first (the upright ones), then the drooping ones on either side.
    std::vector<int> order;
    for (int i = 0; i < fronds; ++i) {
        order.push_back(i);
    }
    const double mid = (fronds - 1) / 2.0;
    // Sorts by distance from the middle: five fronds are drawn as 2, then 1 and 3, then 0 and 4,
    // the order within a pair being left open by std::sort.
    std::sort(order.begin(), order.end(),
              [mid](int a, int b) { return std::abs(a - mid) < std::abs(b - mid); });
    for (int i : order) {
        const double u = (i - mid) / std::max(1.0, mid);
        // Fronds rise from the crown, arch outwards and droop at their ends.
        const double length = 92 - std::abs(u) * 10;
        const double rise = kUp + u * 1.05;
        const Point b{top.x + std::cos(rise) * length * 0.45,
                      top.y + std::sin(rise) * length * 0.45};
        const Point d{top.x + u * length * 0.98,
                      top.y - length * 0.38 + std::abs(u) * length * 0.8};
        // The third control point lies above both neighbours, which makes the arch. The middle
        // frond ends 35 above the crown; an outermost one, 82 long, ends about 34 below it.
        const Point c{(b.x + d.x) / 2 + u * length * 0.08, std::min(b.y, d.y) - length * 0.12};
        const Curve rib{top, b, c, d};
        frond(cr, rib, 19, lighten(s.leaf_color, (i % 2) * 0.07));
    }
    // Coconuts in the heart of the crown.
    for (int i = 0; i < s.fruits; ++i) {
        // A single coconut sits in the middle, which also avoids dividing by zero. Several spread
        // over 13 to either side, the middle ones hanging lowest.
        const double u = s.fruits == 1 ? 0 : i / (s.fruits - 1.0) * 2 - 1;
        cairo_new_path(cr);
        cairo_arc(cr, top.x + u * 13, top.y + 8 + (1 - std::abs(u)) * 5, 9.5, 0, 2 * kPi);
        fill_glossy(cr, s.fruit_color);
    }
    return {top, 80};
}

} // namespace art
