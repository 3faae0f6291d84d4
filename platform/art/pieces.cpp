// Coins, gems, crates, gifts, chests and padlocks.
#include "platform/art/pieces.h"

#include "platform/art/paint.h"
#include "platform/art/plant_parts.h"

#include <cmath>

namespace art {

// Paints each object back to front from simple shapes, so later shapes cover the edges of earlier
// ones and the order of the steps matters. A step usually starts a new path, shapes it, and lets a
// fill or stroke use it up. Measurements are fractions of the size passed in, while the main
// outlines keep the fixed width kOutline at any scale. The coin, gem and padlock are placed by
// their centre; the crate, gift and chest by their top left corner. The context's source and line
// settings are left changed.
void draw_coin(cairo_t* cr, double cx, double cy, double r) {
    // The coin's edge, seen a little from below.
    cairo_new_path(cr);
    // Sits lower than the face drawn over it, so only a crescent shows at the bottom. With r 50
    // the edge reaches 54 below the centre and the face 49.
    ellipse(cr, cx, cy + r * 0.08, r, r);
    fill_shaded(cr, hex(0xD98E1A), kOutline, 0.1, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.98, 0, 2 * kPi);
    fill_glossy(cr, hex(0xFFC83D), kOutline);
    // The rim.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
    set_color(cr, hex(0xE39A14), 0.9);
    // The floor keeps the rim visible on small coins; it takes over below a radius of about 21.
    cairo_set_line_width(cr, std::max(1.5, r * 0.07));
    cairo_stroke(cr);
    // The sun: a disc and eight rays, embossed (a dark copy below, a light one above).
    for (int pass = 0; pass < 2; ++pass) {
        // The dark copy goes first and slightly lower, 1.75 for r 50, so the light copy hides all
        // but its lower edges.
        const double dy = pass == 0 ? r * 0.035 : 0.0;
        cairo_new_path(cr);
        for (int i = 0; i < 8; ++i) {
            // Rays are 45 degrees apart, about 0.785 radians, and each base spans 0.4, which
            // leaves gaps between them.
            const double a = kUp + i * kPi / 4;
            const double inner = r * 0.36, outer = r * 0.66, half = 0.2;
            cairo_move_to(cr, cx + inner * std::cos(a - half),
                          cy + dy + inner * std::sin(a - half));
            cairo_line_to(cr, cx + outer * std::cos(a), cy + dy + outer * std::sin(a));
            cairo_line_to(cr, cx + inner * std::cos(a + half),
                          cy + dy + inner * std::sin(a + half));
            cairo_close_path(cr);
        }
        // Starts the disc apart from the last ray, as the arc would otherwise be joined to it by a
        // line. Disc and rays stay in one path so that fill_shaded measures the whole sun and runs
        // a single gradient across it.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy + dy, r * 0.3, 0, 2 * kPi);
        if (pass == 0) {
            set_color(cr, hex(0xB86E00), 0.8);
            cairo_fill(cr);
        } else {
            fill_shaded(cr, hex(0xFFB020), 0.0, 0.45, 0.1);
        }
    }
    shine(cr, cx - r * 0.38, cy - r * 0.45, r * 0.3, r * 0.16, -0.7, 0.75);
}

void draw_gem(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const double s = size / 2;
    // Maps a design grid, where 1 is half the size, onto the picture. For size 100 centred at the
    // origin, p(-0.95, -0.18) is (-47.5, -9).
    auto p = [&](double x, double y) { return Point{cx + x * s, cy + y * s}; };
    // Fills one facet and strokes its edge. The edge colour comes from the stone's colour, not
    // from the facet's fill, so all the cuts match.
    auto poly = [&](std::initializer_list<Point> points, Rgb fill) {
        cairo_new_path(cr);
        bool first = true;
        for (const Point& q : points) {
            if (first) {
                cairo_move_to(cr, q.x, q.y);
                first = false;
            } else {
                cairo_line_to(cr, q.x, q.y);
            }
        }
        cairo_close_path(cr);
        set_color(cr, fill);
        cairo_fill_preserve(cr);
        set_color(cr, lighten(color, 0.55), 0.55);
        cairo_set_line_width(cr, std::max(1.0, size * 0.012));
        cairo_stroke(cr);
    };
    // Neighbouring facets share these corners, so moving one here moves every facet that meets
    // there and the outline, with no gap opening between them.
    const Point gl = p(-0.95, -0.18), gr = p(0.95, -0.18), tl = p(-0.5, -0.62), tr = p(0.5, -0.62),
                bottom = p(0, 0.9), ml = p(-0.2, -0.18), mr = p(0.2, -0.18);
    // Crown facets.
    poly({gl, tl, ml}, lighten(color, 0.35));
    poly({tl, tr, mr, ml}, lighten(color, 0.6));
    poly({tr, gr, mr}, color);
    // Pavilion facets.
    poly({gl, ml, bottom}, lighten(color, 0.15));
    poly({ml, mr, bottom}, darken(color, 0.05));
    // Facets darken from left to right, in keeping with light from the upper left.
    poly({mr, gr, bottom}, darken(color, 0.3));
    // The outline around the whole stone.
    cairo_new_path(cr);
    // Follows only the five outer corners, and comes after the facets so that it covers their pale
    // edges along the border.
    cairo_move_to(cr, gl.x, gl.y);
    cairo_line_to(cr, tl.x, tl.y);
    cairo_line_to(cr, tr.x, tr.y);
    cairo_line_to(cr, gr.x, gr.y);
    cairo_line_to(cr, bottom.x, bottom.y);
    cairo_close_path(cr);
    set_color(cr, outline_of(color));
    cairo_set_line_width(cr, kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    sparkle(cr, cx - s * 0.35, cy - s * 0.42, s * 0.28, {1, 1, 1});
}

void draw_crate(cairo_t* cr, double x, double y, double size) {
    const Rgb wood = hex(0xD08F4F), frame = hex(0xA8652E);
    // The top face and the front add up to the full size: 14 and 86 for a crate of 100.
    const double w = size, h = size * 0.86, top = size * 0.14;
    // The top face, seen from slightly above.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.06, y + top);
    // The back edge is shorter than the front one, 72 against 88 percent of the width, which makes
    // the top recede.
    cairo_line_to(cr, x + w * 0.14, y);
    cairo_line_to(cr, x + w * 0.86, y);
    cairo_line_to(cr, x + w * 0.94, y + top);
    cairo_close_path(cr);
    fill_shaded(cr, lighten(wood, 0.15));
    // The front: planks inside a frame, braced across.
    const double fy = y + top;
    cairo_new_path(cr);
    rounded_rect(cr, x, fy, w, h, size * 0.05);
    fill_shaded(cr, wood);
    // Three lines at a quarter, half and three quarters of the height divide the front into four
    // planks.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, x + w * 0.1, fy + h * i / 4.0);
        cairo_line_to(cr, x + w * 0.9, fy + h * i / 4.0);
    }
    set_color(cr, darken(wood, 0.35), 0.7);
    cairo_set_line_width(cr, std::max(1.2, size * 0.012));
    cairo_stroke(cr);
    const double band = size * 0.1;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, fy, w, band);
    cairo_rectangle(cr, x, fy + h - band, w, band);
    cairo_rectangle(cr, x, fy, band, h);
    cairo_rectangle(cr, x + w - band, fy, band, h);
    // The four bands overlap at the corners, and the winding rule fills those overlaps, where the
    // even-odd rule would leave holes. The rule stays set on the context afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill_shaded(cr, frame, kOutline * 0.8);
    cairo_new_path(cr);
    // The brace runs from the lower left to the upper right of the opening inside the frame, its
    // ends cut to fit those two corners.
    cairo_move_to(cr, x + band, fy + h - band - band * 0.3);
    cairo_line_to(cr, x + band + band * 0.4, fy + h - band);
    cairo_line_to(cr, x + w - band, fy + band + band * 0.3);
    cairo_line_to(cr, x + w - band - band * 0.4, fy + band);
    cairo_close_path(cr);
    fill_shaded(cr, frame, kOutline * 0.8);
    // Nails in the corners.
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of i picks left or right and i < 2 picks top or bottom, so the four
        // passes visit each corner of the frame once.
        const double nx = x + (i % 2 == 0 ? band * 0.5 : w - band * 0.5);
        const double ny = fy + (i < 2 ? band * 0.5 : h - band * 0.5);
        cairo_new_path(cr);
        cairo_arc(cr, nx, ny, std::max(1.5, size * 0.018), 0, 2 * kPi);
        fill_glossy(cr, hex(0x9AA3AD), 0.0);
    }
    // The whole box's outline, over everything.
    cairo_new_path(cr);
    // The frame bands were painted over the front's first outline, so the same shape is traced
    // again and must keep matching it.
    rounded_rect(cr, x, fy, w, h, size * 0.05);
    set_color(cr, outline_of(wood));
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

void draw_gift(cairo_t* cr, double x, double y, double size, Rgb body, Rgb ribbon) {
    const double w = size, lid = size * 0.22, bow = size * 0.2;
    // The body starts before the lid ends, so no gap can show between them. For size 100 the lid
    // covers 20 to 42 from the top, and the body runs from 37.6 to 100.
    const double body_y = y + bow + lid * 0.8, body_h = size - bow - lid * 0.8;
    // Body.
    cairo_new_path(cr);
    rounded_rect(cr, x + w * 0.06, body_y, w * 0.88, body_h, size * 0.05);
    fill_shaded(cr, body);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + w * 0.42, body_y, w * 0.16, body_h);
    fill_shaded(cr, ribbon, kOutline * 0.8);
    // Lid.
    cairo_new_path(cr);
    rounded_rect(cr, x, y + bow, w, lid, size * 0.05);
    fill_shaded(cr, lighten(body, 0.1));
    cairo_new_path(cr);
    // Slightly wider than the ribbon on the body, 18 against 16 percent, yet centred on the same
    // line, so the lid seems to stand out in front.
    cairo_rectangle(cr, x + w * 0.41, y + bow, w * 0.18, lid);
    fill_shaded(cr, ribbon, kOutline * 0.8);
    // Bow: two loops and their knot.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        const double cx = x + w / 2, cy = y + bow;
        cairo_move_to(cr, cx, cy);
        // Multiplying by side mirrors one loop into the other. The control points lie above the
        // gift's top edge, but the curve itself peaks at about 0.88 of the bow height and stays
        // inside.
        cairo_curve_to(cr, cx + side * w * 0.1, cy - bow * 1.3, cx + side * w * 0.34,
                       cy - bow * 1.0, cx + side * w * 0.26, cy - bow * 0.1);
        cairo_curve_to(cr, cx + side * w * 0.2, cy + bow * 0.2, cx + side * w * 0.08,
                       cy + bow * 0.1, cx, cy);
        cairo_close_path(cr);
        fill_shaded(cr, ribbon, kOutline);
    }
    cairo_new_path(cr);
    // Comes after both loops because it hides the point where they meet.
    ellipse(cr, x + w / 2, y + bow, w * 0.07, bow * 0.38);
    fill_glossy(cr, ribbon);
    shine(cr, x + w * 0.22, body_y + body_h * 0.3, w * 0.05, body_h * 0.22, 0.1, 0.3);
}

void draw_chest(cairo_t* cr, double x, double y, double size) {
    const Rgb gold = hex(0xF6B93B), band = hex(0xC0681C), wood = hex(0x9C4A1A);
    const double w = size, lid_h = size * 0.36, body_y = y + lid_h, body_h = size * 0.56;
    // Body: wood between golden bands.
    cairo_new_path(cr);
    rounded_rect(cr, x, body_y, w, body_h, size * 0.05);
    fill_shaded(cr, wood);
    // Lid: a rounded top.
    cairo_new_path(cr);
    cairo_move_to(cr, x, body_y);
    // The curve does not reach its control points: for size 100 the lid is 36 high and its top
    // lies about 6 below y.
    cairo_curve_to(cr, x, y - lid_h * 0.1, x + w, y - lid_h * 0.1, x + w, body_y);
    cairo_close_path(cr);
    fill_shaded(cr, lighten(wood, 0.08));
    // Golden bands and trim.
    cairo_new_path(cr);
    for (int i = 0; i < 2; ++i) {
        // Mirrored positions: one band starts 12 percent in from the left, the other ends 12
        // percent in from the right.
        const double bx = x + (i == 0 ? w * 0.12 : w * 0.76);
        cairo_rectangle(cr, bx, y + lid_h * 0.12, w * 0.12, lid_h * 0.88 + body_h);
    }
    fill_shaded(cr, gold, kOutline * 0.8, 0.45, 0.2);
    cairo_new_path(cr);
    // Centred on the line where lid and body meet, and a little wider than the chest, so it covers
    // the join.
    rounded_rect(cr, x - w * 0.02, body_y - size * 0.04, w * 1.04, size * 0.08, size * 0.03);
    fill_shaded(cr, gold, kOutline * 0.8, 0.45, 0.2);
    cairo_new_path(cr);
    rounded_rect(cr, x, body_y + body_h - size * 0.07, w, size * 0.07, size * 0.03);
    fill_shaded(cr, band, kOutline * 0.8);
    // The lock plate with its gem.
    cairo_new_path(cr);
    rounded_rect(cr, x + w * 0.39, body_y - size * 0.05, w * 0.22, size * 0.24, size * 0.05);
    fill_glossy(cr, gold);
    draw_gem(cr, x + w * 0.5, body_y + size * 0.06, size * 0.15, hex(0xE83F6F));
    // The outline of the whole chest.
    cairo_new_path(cr);
    // Starts and ends where the body's rounded bottom corners begin and is left open, so no line
    // crosses the base strip. It repeats the lid's curve, so a change to one is needed in the
    // other.
    cairo_move_to(cr, x, body_y + body_h - size * 0.05);
    cairo_line_to(cr, x, body_y);
    cairo_curve_to(cr, x, y - lid_h * 0.1, x + w, y - lid_h * 0.1, x + w, body_y);
    cairo_line_to(cr, x + w, body_y + body_h - size * 0.05);
    set_color(cr, outline_of(wood));
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    shine(cr, x + w * 0.3, y + lid_h * 0.35, w * 0.12, lid_h * 0.12, -0.2, 0.4);
}

void draw_padlock(cairo_t* cr, double cx, double cy, double size) {
    const double w = size * 0.78, body_h = size * 0.55;
    // Measured up from the bottom edge: for size 100 the body spans from 5 above the centre to 50
    // below it.
    const double body_y = cy + size / 2 - body_h;
    // The shackle.
    cairo_new_path(cr);
    // With y growing downwards, the angles from kPi to 2 * kPi pass over the top, giving an arch
    // that stands on the body. The body is drawn later and covers its feet.
    cairo_arc(cr, cx, body_y, w * 0.3, kPi, 2 * kPi);
    set_color(cr, outline_of(hex(0xB0B8C4)));
    // The outline is a wider dark stroke under the light one. At size 100 they are 18.4 and 14
    // wide, leaving 2.2 showing on each side.
    cairo_set_line_width(cr, size * 0.14 + kOutline * 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, body_y, w * 0.3, kPi, 2 * kPi);
    set_color(cr, hex(0xC7CED8));
    cairo_set_line_width(cr, size * 0.14);
    cairo_stroke(cr);
    // The body and keyhole.
    cairo_new_path(cr);
    rounded_rect(cr, cx - w / 2, body_y, w, body_h, size * 0.1);
    fill_glossy(cr, hex(0xF2B233));
    cairo_new_path(cr);
    cairo_arc(cr, cx, body_y + body_h * 0.4, size * 0.07, 0, 2 * kPi);
    // The slot begins inside the circle, so the two read as one hole. Both run the same way round,
    // so under cairo's default winding rule their overlap stays filled.
    cairo_move_to(cr, cx - size * 0.04, body_y + body_h * 0.45);
    cairo_line_to(cr, cx + size * 0.04, body_y + body_h * 0.45);
    cairo_line_to(cr, cx + size * 0.05, body_y + body_h * 0.75);
    cairo_line_to(cr, cx - size * 0.05, body_y + body_h * 0.75);
    cairo_close_path(cr);
    set_color(cr, hex(0x5A3410));
    cairo_fill(cr);
}

} // namespace art
