// The particles' pictures.
#include "platform/art/particle_art.h"

#include "platform/art/paint.h"
#include "platform/art/plant_parts.h"

#include <cmath>

namespace art {
namespace {

// Lays the drawing out on `design_w` × `design_h` units scaled to the surface.
void design_space(cairo_t* cr, int width, int height, double design_w, double design_h) {
    cairo_scale(cr, width / design_w, height / design_h);
}

} // namespace

void draw_particle_sparkle(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 64, 64);
    glow(cr, 32, 32, 30, hex(0xFFF6D8), 0.55);
    sparkle(cr, 32, 32, 27, hex(0xFFF1C4));
    // A smaller twinkle turned half-way, so the light reads as eight rays at a glance.
    at(cr, 32, 32, M_PI / 4, 1.0, [cr] { sparkle(cr, 0, 0, 14, hex(0xFFFBEA), 0.9); });
    glow(cr, 32, 32, 7, hex(0xFFFFFF), 1.0);
    cairo_restore(cr);
}

void draw_particle_leaf(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 64, 64);
    draw_leaf(cr, 11, 53, -M_PI / 4, 58, 26, "pointed", hex(0x7BCB4E));
    // The light on its upper half.
    shine(cr, 30, 30, 11, 4, -M_PI / 4, 0.35);
    cairo_restore(cr);
}

void draw_particle_raindrop(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 16, 64);
    // The streak: from a fine point at the top to the drop's width, fading in as it goes down.
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 3);
    cairo_curve_to(cr, 9.2, 24, 12.5, 46, 12.5, 54);
    cairo_arc(cr, 8, 54, 4.5, 0, M_PI);
    cairo_curve_to(cr, 3.5, 46, 6.8, 24, 8, 3);
    cairo_close_path(cr);
    cairo_pattern_t* streak = cairo_pattern_create_linear(0, 3, 0, 59);
    cairo_pattern_add_color_stop_rgba(streak, 0.0, 0.42, 0.68, 0.94, 0.0);
    cairo_pattern_add_color_stop_rgba(streak, 0.5, 0.42, 0.68, 0.94, 0.55);
    cairo_pattern_add_color_stop_rgba(streak, 1.0, 0.50, 0.76, 0.98, 1.0);
    cairo_set_source(cr, streak);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(streak);
    // A darker rim on the head, so the drop reads on the pale sand as well as on the earth.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 30, 0, 59);
    cairo_pattern_add_color_stop_rgba(rim, 0.0, 0.22, 0.45, 0.75, 0.0);
    cairo_pattern_add_color_stop_rgba(rim, 1.0, 0.22, 0.45, 0.75, 0.9);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // A bright glint on the head.
    ellipse(cr, 6.8, 53.5, 1.6, 2.6);
    set_color(cr, hex(0xFFFFFF), 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_particle_firefly(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    design_space(cr, width, height, 64, 64);
    glow(cr, 32, 32, 31, hex(0xE2F03C), 0.6);
    glow(cr, 32, 32, 15, hex(0xF8FF8C), 1.0);
    glow(cr, 32, 32, 7, hex(0xFFFFF0), 1.0);
    cairo_restore(cr);
}

} // namespace art
