// Stems, leaves, petals, blooms, bells, fruits and pots.
#include "platform/art/plant_parts.h"

#include "platform/art/paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

Point Curve::at(double t) const {
    const double u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x, w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y};
}

// The curve's derivative scaled to length 1, so callers can multiply it or its normal directly by
// a width.
Point Curve::direction(double t) const {
    const double u = 1 - t;
    const double dx = 3 * u * u * (b.x - a.x) + 6 * u * t * (c.x - b.x) + 3 * t * t * (d.x - c.x);
    const double dy = 3 * u * u * (b.y - a.y) + 6 * u * t * (c.y - b.y) + 3 * t * t * (d.y - c.y);
    const double n = std::hypot(dx, dy);
    // Where the derivative vanishes, for instance at t = 0 when the first two control points
    // coincide, this returns straight up instead of dividing by zero.
    return n > 1e-9 ? Point{dx / n, dy / n} : Point{0.0, -1.0};
}

// Makes a curve of straight-line length `length` from `from` towards `angle`. `bend` is a fraction
// of that length and pushes both inner control points to one side, leaving the ends in place. A
// cubic follows such a push by three quarters: length 100 and bend 0.1 move the points by 10 and
// the middle by 7.5. Going upwards, a positive bend bows to the right.
Curve bent_curve(Point from, double angle, double length, double bend) {
    const double dx = std::cos(angle), dy = std::sin(angle);
    // The right-hand normal of travel, in y-down coordinates.
    const double nx = -dy, ny = dx;
    const double side = bend * length;
    const Point to{from.x + dx * length, from.y + dy * length};
    return {from,
            {from.x + dx * length * 0.33 + nx * side, from.y + dy * length * 0.33 + ny * side},
            {from.x + dx * length * 0.66 + nx * side, from.y + dy * length * 0.66 + ny * side},
            to};
}

// Turns a centre line into a filled outline by offsetting 17 sampled points to both sides. `base`
// and `tip` are full widths, blended evenly along t: 18 to 11 gives a half-width of 7.25 at the
// middle.
void draw_stalk(cairo_t* cr, const Curve& curve, double base, double tip, Rgb color) {
    constexpr int kSteps = 16;
    std::vector<Point> left, right;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const Point p = curve.at(t);
        const Point d = curve.direction(t);
        const double half = (base + (tip - base) * t) / 2;
        // The normal (d.y, -d.x) points left when the stalk grows upwards. The gradient below uses
        // the same side as its lit end.
        left.push_back({p.x + d.y * half, p.y - d.x * half});
        right.push_back({p.x - d.y * half, p.y + d.x * half});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (std::size_t i = 1; i < left.size(); ++i) {
        cairo_line_to(cr, left[i].x, left[i].y);
    }
    // A round tip.
    const Point end = curve.at(1.0);
    const Point d = curve.direction(1.0);
    // Joins the two edges with a cap whose control points lie 0.6 of the tip's width ahead, so it
    // bulges by about 0.45 of that width, close to a half circle.
    cairo_curve_to(cr, left.back().x + d.x * tip * 0.6, left.back().y + d.y * tip * 0.6,
                   right.back().x + d.x * tip * 0.6, right.back().y + d.y * tip * 0.6,
                   right.back().x, right.back().y);
    (void)end;
    // Back down the other edge in reverse, so the outline stays a single loop.
    for (std::size_t i = right.size(); i-- > 0;) {
        cairo_line_to(cr, right[i].x, right[i].y);
    }
    cairo_close_path(cr);
    // Shaded across the stalk at its middle: lit on the left, shaded on the right.
    const Point mid = curve.at(0.5);
    const Point md = curve.direction(0.5);
    // A quarter of the sum is the half-width at the middle of the stalk, so the gradient spans it
    // from edge to edge and turns with its direction.
    const double half = (base + tip) / 4;
    fill_shaded_along(cr, color, mid.x + md.y * half, mid.y - md.x * half, mid.x - md.y * half,
                      mid.y + md.x * half, kOutline * 0.9, 0.3, 0.3);
}

namespace {

// Builds a leaf outline along +x from the origin, in local coordinates.
void leaf_outline(cairo_t* cr, double l, double w, std::string_view shape) {
    // `w` acts roughly as a half-width, since each side bulges by about that much: an oval with w
    // = 15 is about 29 across. Unknown shapes fall through to the oval.
    if (shape == "round") {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, l * 0.1, -w * 0.9, l * 0.55, -w * 1.25, l * 0.85, -w * 0.85);
        cairo_curve_to(cr, l * 1.05, -w * 0.55, l * 1.05, w * 0.55, l * 0.85, w * 0.85);
        cairo_curve_to(cr, l * 0.55, w * 1.25, l * 0.1, w * 0.9, 0, 0);
    } else if (shape == "heart") {
        // The heart starts at 0.16 of its length, and its lobes curve back behind that point,
        // which forms the notch at the base.
        cairo_move_to(cr, l * 0.16, 0);
        cairo_curve_to(cr, l * 0.0, -w * 0.55, l * 0.08, -w * 1.25, l * 0.38, -w * 1.05);
        cairo_curve_to(cr, l * 0.68, -w * 0.85, l * 0.88, -w * 0.35, l, 0);
        cairo_curve_to(cr, l * 0.88, w * 0.35, l * 0.68, w * 0.85, l * 0.38, w * 1.05);
        cairo_curve_to(cr, l * 0.08, w * 1.25, l * 0.0, w * 0.55, l * 0.16, 0);
    } else if (shape == "needle") {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, l * 0.3, -w * 0.5, l * 0.8, -w * 0.4, l, 0);
        cairo_curve_to(cr, l * 0.8, w * 0.4, l * 0.3, w * 0.5, 0, 0);
    } else if (shape == "pointed") {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, l * 0.18, -w * 1.1, l * 0.55, -w * 0.95, l, 0);
        cairo_curve_to(cr, l * 0.55, w * 0.95, l * 0.18, w * 1.1, 0, 0);
    } else { // oval
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, l * 0.12, -w * 1.3, l * 0.78, -w * 1.25, l, 0);
        cairo_curve_to(cr, l * 0.78, w * 1.25, l * 0.12, w * 1.3, 0, 0);
    }
    cairo_close_path(cr);
}

// A feathery leaf: small pointed leaflets along a rib, fuller at the middle.
void frond_outline(cairo_t* cr, double l, double w) {
    constexpr int kPairs = 5;
    for (int i = 0; i < kPairs; ++i) {
        const double t = 0.16 + 0.78 * i / kPairs;
        // Leaflets are largest near t = 0.45: the factor is 1.07 at the first pair, 1.47 at the
        // third and 1.00 at the fifth.
        const double size = w * (1.5 - std::abs(t - 0.45) * 1.5);
        const double x = l * t;
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, x, 0);
            // Each leaflet is built in its own turned frame. Restoring the frame keeps the points
            // already added, because cairo's path isn't part of the saved state.
            cairo_rotate(cr, side * 0.8);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, size * 0.3, -size * 0.45, size * 0.9, -size * 0.4, size * 1.3, 0);
            cairo_curve_to(cr, size * 0.9, size * 0.4, size * 0.3, size * 0.45, 0, 0);
            cairo_close_path(cr);
            cairo_restore(cr);
        }
    }
    // A single end leaflet closes the frond; it reaches to 1.1 l, beyond the nominal length.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, l * 0.9, 0);
    cairo_curve_to(cr, l * 0.95, -w * 0.4, l * 1.05, -w * 0.2, l * 1.1, 0);
    cairo_curve_to(cr, l * 1.05, w * 0.2, l * 0.95, w * 0.4, l * 0.9, 0);
    cairo_close_path(cr);
}

} // namespace

// Builds the outline in a frame moved to the leaf's base and turned by `angle`, then goes back to
// picture coordinates before painting. `x`, `y` is the base, not the centre, and `width` is closer
// to a half-width.
void draw_leaf(cairo_t* cr, double x, double y, double angle, double length, double width,
               std::string_view shape, Rgb color) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    if (shape == "frond") {
        frond_outline(cr, length, width);
    } else {
        leaf_outline(cr, length, width, shape);
    }
    cairo_restore(cr);
    if (shape == "needle") {
        // Needles are too thin for the ink outline: a line of their own darker green instead.
        fill_shaded(cr, color, 0.0, 0.35, 0.2);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        // The outline is built a second time, as this stroke needs a path of its own.
        cairo_new_path(cr);
        leaf_outline(cr, length, width, shape);
        cairo_restore(cr);
        set_color(cr, darken(color, 0.45));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        return;
    }
    // Small leaves get a finer line so that they do not turn into ink.
    const double line = std::clamp(width * (shape == "frond" ? 0.12 : 0.28), 0.9, kOutline);
    fill_shaded(cr, color, line, 0.35, 0.25);

    // The midrib: a darker vein (or the frond's rib) from the base towards the tip.
    const double reach = shape == "frond" ? 1.0 : 0.8;
    const double c = std::cos(angle), s = std::sin(angle);
    cairo_move_to(cr, x + c * length * 0.08, y + s * length * 0.08);
    cairo_line_to(cr, x + c * length * reach, y + s * length * reach);
    set_color(cr, shape == "frond" ? darken(color, 0.35) : darken(color, 0.3),
              shape == "frond" ? 1.0 : 0.55);
    cairo_set_line_width(cr, shape == "frond" ? 2.0 : std::max(1.0, width * 0.12));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (shape != "needle") {
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

// Adds one closed petal to the current path without clearing or painting it. Callers start a new
// path and fill it themselves, and a transform they set beforehand, like the rosette's squash,
// applies to the petal too.
void petal_path(cairo_t* cr, double x, double y, double angle, double length, double width,
                std::string_view shape) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    const double l = length, w = width;
    if (shape == "pointed") {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, l * 0.25, -w * 1.15, l * 0.7, -w * 0.8, l, 0);
        cairo_curve_to(cr, l * 0.7, w * 0.8, l * 0.25, w * 1.15, 0, 0);
    } else if (shape == "heart") {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, l * 0.2, -w * 1.1, l * 0.95, -w * 1.35, l, -w * 0.3);
        // These two curves dip back to 0.84 of the length on the axis, which cuts the notch
        // between the heart's lobes.
        cairo_curve_to(cr, l * 0.98, -w * 0.1, l * 0.9, 0, l * 0.84, 0);
        cairo_curve_to(cr, l * 0.9, 0, l * 0.98, w * 0.1, l, w * 0.3);
        cairo_curve_to(cr, l * 0.95, w * 1.35, l * 0.2, w * 1.1, 0, 0);
    } else if (shape == "star") {
        // Straight edges and a flat base of half the width's size, so star petals look cut rather
        // than curved. Unknown shapes get the round petal below.
        cairo_move_to(cr, 0, -w * 0.25);
        cairo_line_to(cr, l * 0.42, -w * 0.62);
        cairo_line_to(cr, l, 0);
        cairo_line_to(cr, l * 0.42, w * 0.62);
        cairo_line_to(cr, 0, w * 0.25);
    } else { // round
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, l * 0.05, -w * 1.05, l * 1.02, -w * 1.3, l, 0);
        cairo_curve_to(cr, l * 1.02, w * 1.3, l * 0.05, w * 1.05, 0, 0);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
}

namespace {

// The gradient is centred on the bloom and not on the petal, so colours change with distance from
// the heart and match from petal to petal. A radiant bloom mixes the heart's colour into the inner
// stop and gets a lighter outer one.
void fill_petals(cairo_t* cr, double cx, double cy, double r, Rgb petal, Rgb center, bool radiant) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, r * 0.1, cx, cy, r);
    const Rgb inner = radiant ? mix(center, petal, 0.35) : darken(petal, 0.12);
    const Rgb outer = radiant ? lighten(petal, 0.35) : lighten(petal, 0.22);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.55, petal.r, petal.g, petal.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, outer.r, outer.g, outer.b);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
    // Keeps the path for the outline that follows; a plain fill would clear it.
    cairo_fill_preserve(cr);
    set_color(cr, outline_of(petal));
    cairo_set_line_width(cr, kOutline * 0.85);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The petal's length doubles as the gradient's radius, so a shorter inner ring still runs through
// the full range of colours. Later petals cover earlier ones, which leaves the first beneath both
// its neighbours.
void ring(cairo_t* cr, double cx, double cy, int count, double length, double width, double offset,
          std::string_view shape, Rgb petal, Rgb center, bool radiant) {
    // Each petal is filled and outlined on its own so that neighbours overlap with a line.
    for (int i = 0; i < count; ++i) {
        cairo_new_path(cr);
        petal_path(cr, cx, cy, offset + 2 * kPi * i / count, length, width, shape);
        fill_petals(cr, cx, cy, length, petal, center, radiant);
    }
}

} // namespace

// Paints from the outside in: outer ring, inner ring, then the heart over the petals' bases.
// Tube-shaped blooms are built from spikes instead and return early.
void draw_bloom(cairo_t* cr, double cx, double cy, double r, const BloomStyle& style) {
    const int petals = std::clamp(style.petals, 1, 24);
    if (style.shape == "tube") {
        // A crown of bells hanging around a small heart, like a fuchsia seen from above.
        const int spikes = std::clamp(petals / 2, 3, 8);
        for (int i = 0; i < spikes; ++i) {
            const double angle = kUp + 2 * kPi * i / spikes;
            // Twelve petals make six spikes with four bells each. The limits keep between three
            // and eight spikes, each with at least three bells.
            draw_spike(cr, cx, cy, angle, r * 1.05, std::max(3, petals / spikes + 2), style.petal,
                       style.center);
        }
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * kPi);
        fill_glossy(cr, style.center);
        return;
    }
    const bool two_rings = petals >= 14;
    // The outer ring takes the odd petal: 15 petals split into 8 outside and 7 inside.
    const int outer = two_rings ? (petals + 1) / 2 : petals;
    const double spread = 2 * kPi / outer;
    const double width_factor =
        style.shape == "star" ? 0.62 : (style.shape == "pointed" ? 0.5 : 0.62);
    // Petals narrow as the ring gets fuller, following half the angle between neighbours, and stop
    // at half the radius. Eight round petals come to 0.45 r, while five would come to 0.69 r and
    // are held at 0.5 r.
    const double width = std::min(r * 0.5, r * std::sin(spread / 2) * width_factor * 1.9);
    const bool big_heart = style.shape == "pointed" && petals >= 20;
    // Pointed blooms with 20 or more petals get a broad heart like a sunflower's; otherwise six or
    // fewer petals get a smaller one than fuller blooms.
    const double heart = r * (big_heart ? 0.42 : (petals <= 6 ? 0.2 : 0.26));

    ring(cr, cx, cy, outer, r, width, kUp, style.shape, style.petal, style.center, style.radiant);
    if (two_rings) {
        const int inner = petals - outer;
        const Rgb inner_color =
            style.radiant ? lighten(style.petal, 0.2) : lighten(style.petal, 0.1);
        // Turned by half a step of the outer ring and shortened to 0.72, so the inner petals start
        // out in the gaps of the outer ones.
        ring(cr, cx, cy, inner, r * 0.72, width * 0.95, kUp + spread / 2, style.shape, inner_color,
             style.center, style.radiant);
    }
    // The heart: glossy, with a ring of seeds when it is large.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, heart, 0, 2 * kPi);
    fill_glossy(cr, style.center, kOutline * 0.85);
    // The test is on the drawn size, not the kind of bloom: a broad heart needs r above about 28.6
    // before seeds appear. The seeds stay within 0.77 of the heart's radius.
    if (heart > 12) {
        const Rgb seed = darken(style.center, 0.35);
        for (int i = 0; i < 18; ++i) {
            const double a = i * 2.39996; // the golden angle spreads the seeds evenly
            const double d = heart * 0.78 * std::sqrt((i + 0.5) / 18.0);
            cairo_new_path(cr);
            cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), 1.6, 0, 2 * kPi);
            set_color(cr, seed, 0.75);
            cairo_fill(cr);
        }
    }
    shine(cr, cx - heart * 0.35, cy - heart * 0.4, heart * 0.35, heart * 0.22);
}

// Draws a stem with bells alternating on both sides, `x`, `y` being where it is attached. The
// count is limited to 2 to 14, so callers may pass a value derived from the petals without
// checking it.
void draw_spike(cairo_t* cr, double x, double y, double angle, double length, int bells, Rgb petal,
                Rgb accent) {
    const double c = std::cos(angle), s = std::sin(angle);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + c * length, y + s * length);
    set_color(cr, darken(accent, 0.4), 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    const int count = std::clamp(bells, 2, 14);
    // Bells scale with the spike but keep a base size of at least 3, which applies to lengths
    // below 25.
    const double base = std::max(3.0, length * 0.12);
    // Runs from the tip back to the base, so the larger bells near the base overlap the smaller
    // ones. Sizes fall from 1.03 to 0.55 of the base size.
    for (int i = count - 1; i >= 0; --i) {
        const double t = 0.2 + 0.8 * i / std::max(1, count - 1);
        const double size = base * (1.15 - 0.6 * t);
        const double side = (i % 2 == 0 ? 1 : -1) * size * 0.55;
        // Moves along the spike by t and sideways along its normal (-s, c), so the zigzag turns
        // with the angle.
        const double bx = x + c * length * t - s * side;
        const double by = y + s * length * t + c * side;
        cairo_new_path(cr);
        ellipse(cr, bx, by, size, size * 0.78, angle);
        const Rgb color = mix(petal, accent, (i % 3) * 0.18);
        fill_shaded(cr, color, kOutline * 0.6, 0.35, 0.2);
    }
}

// Draws the stem, then the body over its lower end, and last the optional leaf beside the stem.
void draw_fruit(cairo_t* cr, double x, double y, double r, Rgb color, Rgb leaf_color, bool leaf) {
    cairo_new_path(cr);
    // The stem starts at 0.9 r and its round cap reaches a little lower. For r = 10 the line is
    // 1.6 wide, so the cap ends 8.2 above the centre, right at the dimple.
    cairo_move_to(cr, x, y - r * 0.9);
    cairo_line_to(cr, x + r * 0.15, y - r * 1.35);
    set_color(cr, hex(0x5A3A22));
    cairo_set_line_width(cr, std::max(1.5, r * 0.16));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // A little broader than tall, with a dimple at the top.
    cairo_move_to(cr, x, y - r * 0.82);
    cairo_curve_to(cr, x + r * 0.5, y - r * 1.12, x + r * 1.08, y - r * 0.7, x + r * 1.02, y);
    cairo_curve_to(cr, x + r * 0.98, y + r * 0.7, x + r * 0.5, y + r * 1.0, x, y + r * 0.98);
    cairo_curve_to(cr, x - r * 0.5, y + r * 1.0, x - r * 0.98, y + r * 0.7, x - r * 1.02, y);
    cairo_curve_to(cr, x - r * 1.08, y - r * 0.7, x - r * 0.5, y - r * 1.12, x, y - r * 0.82);
    cairo_close_path(cr);
    fill_glossy(cr, color, kOutline * 0.9);
    shine(cr, x - r * 0.38, y - r * 0.35, r * 0.32, r * 0.2, -0.7, 0.7);
    if (leaf) {
        draw_leaf(cr, x + r * 0.12, y - r * 1.2, -0.5, r * 1.0, r * 0.38, "oval", leaf_color);
    }
}

namespace {

// The painted band, golden rim and gem that dress a pot as the plants grow in splendour.
void pot_dressing(cairo_t* cr, double band_y, double band_half, double rim_y, double rim_half,
                  double rim_h, Rgb color, double splendour) {
    // The thresholds are separate tests, so a higher splendour keeps the dressing of the lower
    // ones. The coordinates assume a pot centred on x = 128.
    if (splendour >= 0.3) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 128 - band_half, band_y - 4, band_half * 2, 8);
        // The band contrasts with the pot: darker on light colours, lighter on dark ones.
        const Rgb band = luminance(color) > 0.55 ? darken(color, 0.3) : lighten(color, 0.35);
        fill_shaded(cr, band, 0.0, 0.2, 0.2);
        // Dots along the band.
        for (int i = -3; i <= 3; ++i) {
            cairo_new_path(cr);
            // The outer dots sit at 3 / 3.6 of the band's half-width, 31.7 for a half-width of 38,
            // clear of its ends.
            cairo_arc(cr, 128 + i * band_half / 3.6, band_y, 2.2, 0, 2 * kPi);
            set_color(cr, lighten(band, 0.6));
            cairo_fill(cr);
        }
    }
    if (splendour >= 0.6) {
        cairo_new_path(cr);
        rounded_rect(cr, 128 - rim_half, rim_y + rim_h - 5, rim_half * 2, 5, 2);
        fill_shaded(cr, hex(0xF2C14E), kOutline * 0.6, 0.45, 0.25);
    }
    if (splendour >= 0.85) {
        cairo_new_path(cr);
        star(cr, 128, band_y, 8, 4.5, 4, kUp);
        fill_glossy(cr, hex(0xFF5FA2), kOutline * 0.6);
        shine(cr, 126, band_y - 3, 2.5, 1.5);
    }
}

void soil(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    // Dark at the far edge and lighter at the near one, so the flat ellipse reads as a surface
    // seen from slightly above.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, 0.24, 0.15, 0.1);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, 0.42, 0.28, 0.18);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

} // namespace

// Each kind paints its body first, then the dressing, the rim and the soil. It returns the soil's
// centre and a half-width slightly inside the drawn soil, which the plant functions take as their
// ground, so the pot's frame is needed before a plant can be placed. Soil lies at y = 200 for the
// bowl, 174 for the urn and 180 for the classic pot, which also serves unknown kinds.
PotFrame draw_pot(cairo_t* cr, std::string_view kind, Rgb color, double splendour) {
    const double bottom = 246;
    if (kind == "bowl") {
        const double rim_y = 196, rim_h = 14, rim_half = 70;
        cairo_new_path(cr);
        // The body begins 2 above the rim's lower edge, so the rim drawn later covers the seam.
        cairo_move_to(cr, 128 - 62, rim_y + rim_h - 2);
        cairo_curve_to(cr, 128 - 60, bottom - 6, 128 - 40, bottom, 128, bottom);
        cairo_curve_to(cr, 128 + 40, bottom, 128 + 60, bottom - 6, 128 + 62, rim_y + rim_h - 2);
        cairo_close_path(cr);
        fill_shaded_along(cr, color, 70, 0, 186, 0, kOutline, 0.25, 0.3);
        shine(cr, 96, 226, 14, 5, -0.3, 0.35);
        pot_dressing(cr, 226, 50, rim_y, rim_half, rim_h, color, splendour);
        cairo_new_path(cr);
        rounded_rect(cr, 128 - rim_half, rim_y, rim_half * 2, rim_h, 7);
        fill_shaded(cr, lighten(color, 0.1), kOutline, 0.35, 0.2);
        soil(cr, 128, rim_y + 4, rim_half - 8, 5);
        // The returned half-width is 56, against 62 for the soil ellipse, which leaves a margin at
        // the rim.
        return {128, rim_y + 4, rim_half - 14};
    }
    if (kind == "urn") {
        const double rim_y = 170, rim_h = 14, rim_half = 46;
        // Foot.
        cairo_new_path(cr);
        rounded_rect(cr, 128 - 30, bottom - 12, 60, 12, 4);
        fill_shaded(cr, darken(color, 0.1), kOutline, 0.25, 0.3);
        // Stem of the foot.
        cairo_new_path(cr);
        // Twelve tall but starting 22 above the bottom, so it overlaps the foot by 2 and hides the
        // line between them.
        cairo_rectangle(cr, 128 - 14, bottom - 22, 28, 12);
        fill_shaded_along(cr, color, 114, 0, 142, 0, kOutline, 0.3, 0.3);
        // The bulbous body.
        cairo_new_path(cr);
        cairo_move_to(cr, 128 - 36, rim_y + rim_h - 2);
        // The body swells below the rim and narrows to 18 either side, ending at the top of the
        // foot's stem. It is painted after the stem, so its outline closes the joint.
        cairo_curve_to(cr, 128 - 62, rim_y + 36, 128 - 44, bottom - 24, 128 - 18, bottom - 22);
        cairo_line_to(cr, 128 + 18, bottom - 22);
        cairo_curve_to(cr, 128 + 44, bottom - 24, 128 + 62, rim_y + 36, 128 + 36,
                       rim_y + rim_h - 2);
        cairo_close_path(cr);
        fill_shaded_along(cr, color, 76, 0, 180, 0, kOutline, 0.3, 0.32);
        shine(cr, 104, 204, 7, 16, 0.25, 0.35);
        pot_dressing(cr, 206, 44, rim_y, rim_half, rim_h, color, splendour);
        cairo_new_path(cr);
        rounded_rect(cr, 128 - rim_half, rim_y, rim_half * 2, rim_h, 6);
        fill_shaded(cr, lighten(color, 0.1), kOutline, 0.35, 0.2);
        soil(cr, 128, rim_y + 4, rim_half - 7, 4.5);
        return {128, rim_y + 4, rim_half - 12};
    }
    // classic: a tapered flowerpot with a broad rim.
    const double rim_y = 176, rim_h = 18, rim_half = 52;
    cairo_new_path(cr);
    cairo_move_to(cr, 128 - 45, rim_y + rim_h - 2);
    cairo_line_to(cr, 128 - 34, bottom - 4);
    // Rounds the lower corners over the last 4 units of height, so the pot doesn't end in sharp
    // points.
    cairo_curve_to(cr, 128 - 33, bottom, 128 - 30, bottom, 128 - 28, bottom);
    cairo_line_to(cr, 128 + 28, bottom);
    cairo_curve_to(cr, 128 + 30, bottom, 128 + 33, bottom, 128 + 34, bottom - 4);
    cairo_line_to(cr, 128 + 45, rim_y + rim_h - 2);
    cairo_close_path(cr);
    fill_shaded_along(cr, color, 84, 0, 172, 0, kOutline, 0.28, 0.32);
    shine(cr, 104, 218, 6, 16, 0.12, 0.3);
    pot_dressing(cr, 218, 38, rim_y, rim_half, rim_h, color, splendour);
    cairo_new_path(cr);
    rounded_rect(cr, 128 - rim_half, rim_y, rim_half * 2, rim_h, 6);
    fill_shaded(cr, lighten(color, 0.08), kOutline, 0.35, 0.22);
    soil(cr, 128, rim_y + 4, rim_half - 8, 4.5);
    return {128, rim_y + 4, rim_half - 14};
}

} // namespace art
