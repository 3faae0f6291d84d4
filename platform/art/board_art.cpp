// The board's pieces.
#include "platform/art/board_art.h"

#include "platform/art/paint.h"
#include "platform/art/pieces.h"
#include "platform/art/plant_parts.h"

#include <cmath>

namespace art {
namespace {

// Lays the drawing out on a square of `design` units scaled to the surface.
void design_space(cairo_t* cr, int width, int height, double design) {
    // Width and height scale separately, so a surface that is not square stretches the drawing
    // instead of leaving a border. A 96-pixel width with a design of 192 gives a factor of 0.5.
    // The scale stays on the context, so callers bracket this with cairo_save and cairo_restore.
    cairo_scale(cr, width / design, height / design);
}

// The tile: a grassy rim around a bed of earth. `muted` greys it for a locked cell.
void tile(cairo_t* cr, bool muted) {
    // The rim, bed, crumbs and blades take their colours from this pair, so the open and locked
    // tiles share one geometry and differ in these two colours and the crumb seed.
    const Rgb grass = muted ? hex(0x8E9A86) : hex(0x7CC35A);
    const Rgb earth = muted ? hex(0x8A8078) : hex(0xA0703F);
    ground_shadow(cr, 96, 178, 86, 12, 0.25);
    cairo_new_path(cr);
    rounded_rect(cr, 8, 8, 176, 172, 34);
    fill_shaded(cr, grass, kOutline, 0.3, 0.25);
    // The earth bed, sunk into the grass: darker at its top edge where the rim shades it.
    cairo_new_path(cr);
    rounded_rect(cr, 24, 22, 144, 140, 26);
    // The gradient runs over the bed's own height, 22 to 22 + 140 = 162. The stop at 0.25
    // therefore ends the shaded band at y = 57.
    cairo_pattern_t* bed = cairo_pattern_create_linear(0, 22, 0, 162);
    const Rgb top = darken(earth, 0.3), bottom = lighten(earth, 0.12);
    cairo_pattern_add_color_stop_rgb(bed, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(bed, 0.25, earth.r, earth.g, earth.b);
    cairo_pattern_add_color_stop_rgb(bed, 1.0, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, bed);
    // The context holds its own reference to the source, so our reference can be dropped before
    // the fill uses it.
    cairo_pattern_destroy(bed);
    // The path has to survive the fill, because the stroke below draws the bed's edge along it.
    cairo_fill_preserve(cr);
    set_color(cr, darken(grass, 0.35), 0.8);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // Crumbs of soil.
    Scatter rng(muted ? 7 : 3);
    for (int i = 0; i < 26; ++i) {
        // Even the largest crumb stays on the bed: x reaches from 36 - 3.5 = 32.5 to 156 + 3.5 =
        // 159.5, inside the bed's 24 to 168.
        const double x = rng.between(36, 156), y = rng.between(36, 150);
        cairo_new_path(cr);
        ellipse(cr, x, y, rng.between(1.5, 3.5), rng.between(1.2, 2.4));
        set_color(cr, i % 2 == 0 ? darken(earth, 0.25) : lighten(earth, 0.2), 0.7);
        cairo_fill(cr);
    }
    // Tufts of grass along the rim.
    const Rgb blade = lighten(grass, 0.25);
    for (int i = 0; i < 10; ++i) {
        // Even tufts stand on the top rim and odd ones on the bottom, the latter nudged 3 units
        // right. For i = 3 that gives x = 28 + 45 + 3 = 76 at y = 172.
        const double x = 28 + i * 15 + (i % 2) * 3;
        const double y = i % 2 == 0 ? 16 : 172;
        // Roots are 3 units apart and tips 5, so the three blades of a tuft fan out.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * 3, y + 2);
            cairo_line_to(cr, x + k * 5, y - 5);
        }
    }
    // The thirty blades form one path and are stroked once, so overlapping blades do not build up
    // extra opacity.
    set_color(cr, blade, 0.9);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    shine(cr, 46, 20, 20, 4, 0.0, 0.35);
}

} // namespace

void draw_cell(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 192);
    tile(cr, false);
    cairo_restore(cr);
}

void draw_cell_locked(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 192);
    tile(cr, true);
    // The padlock goes into a group of its own so that it alone casts the drop shadow; the tile is
    // already on the surface. The popped pattern belongs to this function and is destroyed after
    // painting.
    cairo_push_group(cr);
    draw_padlock(cr, 96, 92, 80);
    cairo_pattern_t* lock = cairo_pop_group(cr);
    paint_with_shadow(cr, lock, 2, 3, 0.3);
    cairo_pattern_destroy(lock);
    cairo_restore(cr);
}

void draw_merge_highlight(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 192);
    // A bright ring with a soft glow inside and out.
    for (int i = 6; i >= 1; --i) {
        cairo_new_path(cr);
        rounded_rect(cr, 12, 12, 168, 164, 32);
        set_color(cr, hex(0xFFE66D), 0.09);
        cairo_set_line_width(cr, i * 3.0);
        cairo_stroke(cr);
    }
    // cairo_stroke clears the path, so the outline is laid again before the next colour.
    cairo_new_path(cr);
    rounded_rect(cr, 12, 12, 168, 164, 32);
    set_color(cr, hex(0xFFF7C2));
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    rounded_rect(cr, 12, 12, 168, 164, 32);
    set_color(cr, hex(0xFFB703), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    sparkle(cr, 26, 26, 12, hex(0xFFE66D));
    sparkle(cr, 166, 162, 10, hex(0xFFE66D));
    cairo_restore(cr);
}

void draw_bin(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 192);
    const Rgb body = hex(0x4E9F3D), lid = hex(0x3C7D2F);
    // This stays outside the group; inside it, the ground shadow would cast a drop shadow of its
    // own.
    ground_shadow(cr, 96, 178, 64, 10, 0.3);
    cairo_push_group(cr);
    // The bin: slightly tapered, with slats.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 54);
    cairo_line_to(cr, 152, 54);
    cairo_line_to(cr, 142, 172);
    cairo_curve_to(cr, 141, 177, 138, 178, 134, 178);
    cairo_line_to(cr, 58, 178);
    cairo_curve_to(cr, 54, 178, 51, 177, 50, 172);
    cairo_close_path(cr);
    // Both ends of the shading axis have the same y, so the colour changes from side to side
    // across the bin.
    fill_shaded_along(cr, body, 40, 0, 152, 0);
    for (int i = 1; i < 5; ++i) {
        // The top edge is 112 wide and 22.4 is a fifth of that, so four slats divide it into equal
        // parts. The lower ends are pulled towards the centre line x = 96 to follow the taper:
        // 62.4 at the top becomes 96 - 33.6 * 0.9 = 65.76.
        const double x = 40 + i * 22.4;
        cairo_move_to(cr, x, 64);
        cairo_line_to(cr, 96 + (x - 96) * 0.9, 168);
    }
    set_color(cr, darken(body, 0.3), 0.6);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The emblem: a round label with a leaf.
    cairo_new_path(cr);
    cairo_arc(cr, 96, 116, 26, 0, 2 * kPi);
    fill_shaded(cr, hex(0xF4EBD0));
    draw_leaf(cr, 82, 130, -0.8, 34, 13, "oval", hex(0x6CBF4A));
    // The lid and its handle, with compost peeking out.
    cairo_new_path(cr);
    ellipse(cr, 70, 50, 16, 7);
    ellipse(cr, 118, 49, 14, 6);
    fill_shaded(cr, hex(0x6B4226), kOutline);
    cairo_new_path(cr);
    rounded_rect(cr, 30, 36, 132, 20, 9);
    fill_shaded(cr, lid);
    cairo_new_path(cr);
    rounded_rect(cr, 78, 22, 36, 16, 7);
    fill_shaded(cr, lighten(lid, 0.1));
    shine(cr, 62, 100, 6, 26, 0.1, 0.3);
    cairo_pattern_t* drawing = cairo_pop_group(cr);
    paint_with_shadow(cr, drawing);
    cairo_pattern_destroy(drawing);
    cairo_restore(cr);
}

namespace {

// Shared frame of the three boxes. `draw` paints into the group on the same context, in 256-unit
// coordinates, and whatever it paints casts the drop shadow. It is a plain function pointer, so
// the lambdas passed in cannot capture anything.
void box_picture(cairo_t* cr, int width, int height, void (*draw)(cairo_t*)) {
    cairo_save(cr);
    design_space(cr, width, height, 256);
    ground_shadow(cr, 128, 232, 86, 12, 0.32);
    cairo_push_group(cr);
    draw(cr);
    cairo_pattern_t* drawing = cairo_pop_group(cr);
    paint_with_shadow(cr, drawing);
    cairo_pattern_destroy(drawing);
    cairo_restore(cr);
}

} // namespace

void draw_box_normal(cairo_t* cr, int width, int height) {
    box_picture(cr, width, height, [](cairo_t* c) { draw_crate(c, 46, 62, 164); });
}

void draw_box_bought(cairo_t* cr, int width, int height) {
    box_picture(cr, width, height,
                [](cairo_t* c) { draw_gift(c, 46, 48, 164, hex(0xE5487A), hex(0xFFD23F)); });
}

void draw_box_special(cairo_t* cr, int width, int height) {
    // The glow has its own save and restore because box_picture applies design_space again;
    // nesting the two would scale twice. Painting it first puts it behind the chest and keeps it
    // out of the drop shadow.
    cairo_save(cr);
    design_space(cr, width, height, 256);
    glow(cr, 128, 140, 124, hex(0xFFE9A0), 0.7);
    cairo_restore(cr);
    box_picture(cr, width, height, [](cairo_t* c) {
        draw_chest(c, 40, 66, 176);
        sparkle(c, 62, 66, 14, hex(0xFFE066));
        sparkle(c, 204, 92, 11, hex(0xFFE066));
        sparkle(c, 186, 214, 9, hex(0xFFFFFF));
    });
}

void draw_plant_glow(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 256);
    glow(cr, 128, 128, 126, hex(0xFFF1B0), 0.85);
    // Soft rays.
    for (int i = 0; i < 12; ++i) {
        // Twelve wedges 30 degrees apart, each 0.18 radians (about 10 degrees) wide, leave gaps
        // between the rays.
        const double a = i * kPi / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, 128, 128);
        cairo_arc(cr, 128, 128, 120, a - 0.09, a + 0.09);
        cairo_close_path(cr);
        // The fade reaches zero alpha at radius 120, exactly where the wedge's arc lies, so no
        // hard edge shows. Halfway, at radius 65, the alpha is 0.175.
        cairo_pattern_t* ray = cairo_pattern_create_radial(128, 128, 10, 128, 128, 120);
        cairo_pattern_add_color_stop_rgba(ray, 0, 1, 0.97, 0.8, 0.35);
        cairo_pattern_add_color_stop_rgba(ray, 1, 1, 0.97, 0.8, 0.0);
        cairo_set_source(cr, ray);
        cairo_fill(cr);
        cairo_pattern_destroy(ray);
    }
    cairo_restore(cr);
}

void draw_hint_hand(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 128);
    // Room above the fingertip for the tap marks.
    cairo_translate(cr, 8, 20);
    cairo_scale(cr, 0.85, 0.85);
    cairo_push_group(cr);
    const Rgb glove = hex(0xFFFFFF);
    // A pointing hand: index finger up, the others curled, thumb at the side; drawn as one
    // outline so that the pieces merge.
    cairo_new_path(cr);
    rounded_rect(cr, 50, 14, 20, 60, 10); // index finger
    rounded_rect(cr, 38, 56, 58, 54, 18); // palm and curled fingers
    rounded_rect(cr, 26, 66, 30, 18, 9);  // thumb
    rounded_rect(cr, 44, 104, 48, 16, 6); // cuff
    // The thick stroke comes before the fill, which then covers its inner half and the lines where
    // the pieces overlap. Only the outer contour of the whole hand remains.
    set_color(cr, outline_of(hex(0x8899AA)));
    cairo_set_line_width(cr, kOutline * 2.2);
    cairo_stroke_preserve(cr);
    fill_shaded(cr, glove, 0.0, 0.0, 0.18);
    // Knuckle lines and the cuff's edge.
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 72 + i * 11, 60);
        cairo_line_to(cr, 72 + i * 11, 72);
    }
    cairo_move_to(cr, 46, 104);
    cairo_line_to(cr, 90, 104);
    set_color(cr, hex(0x8899AA), 0.8);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The group ends before the motion marks, so they are painted straight on the picture without
    // a shadow, and the hand goes over them afterwards.
    cairo_pattern_t* hand = cairo_pop_group(cr);
    // Motion marks by the fingertip.
    for (int i = -1; i <= 1; ++i) {
        const double a = kUp + i * 0.6;
        cairo_move_to(cr, 60 + 16 * std::cos(a), 12 + 16 * std::sin(a));
        cairo_line_to(cr, 60 + 26 * std::cos(a), 12 + 26 * std::sin(a));
    }
    set_color(cr, hex(0xFFD23F));
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    paint_with_shadow(cr, hand, 2, 3, 0.3);
    cairo_pattern_destroy(hand);
    cairo_restore(cr);
}

} // namespace art

namespace art {

void draw_tutorial_circle(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 256);
    cairo_pattern_t* halo = cairo_pattern_create_radial(128, 128, 84, 128, 128, 126);
    // The alpha peaks at the middle stop, radius 105, and is zero at 84 and 126. The white ring
    // below, 99 to 109, sits on that peak, and the area inside 84 stays transparent.
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.95, 0.6, 0.0);
    cairo_pattern_add_color_stop_rgba(halo, 0.5, 1, 0.95, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.95, 0.6, 0.0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, 128, 128, 126, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_set_line_width(cr, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_arc(cr, 128, 128, 104, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace art
