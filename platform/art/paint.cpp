// Painting idioms: shaded fills, gloss, shadows, glows, sparkles.
#include "platform/art/paint.h"

#include <cmath>

namespace art {

// Turns cairo's raw path, gradient and mask calls into ready-made fills, lights, shadows and
// shapes on one shared context. The path builders rounded_rect, ellipse and star add to the
// current path, which a caller then hands to fill_shaded or fill_glossy; these measure it, colour
// it and leave it empty. The light painters add a circle of their own, so they need the path empty
// on entry. Source and line settings stay changed in the context unless a function saves and
// restores it. Scatter touches no cairo state and supplies repeatable numbers.
void set_color(cairo_t* cr, Rgb color, double alpha) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

void fill_shaded_along(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1,
                       double outline, double light, double dark) {
    // The gradient line is in user space, so its ends must be in the same coordinates as the path.
    // Beyond them cairo extends the end colours, so a line shorter than the shape still fills it.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Rgb top = lighten(base, light);
    const Rgb bottom = darken(base, dark);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    // The context holds its own reference once the pattern is its source, so ours can go before
    // the fill.
    cairo_pattern_destroy(gradient);
    if (outline <= 0.0) {
        cairo_fill(cr);
        return;
    }
    // The fill must keep the path, because the outline strokes the same path afterwards. Stroking
    // last leaves the line whole and clears the path, as the early return's plain fill does.
    cairo_fill_preserve(cr);
    set_color(cr, outline_of(base));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Reads the bounds of the path, so the path must be built before the call. For bounds from 0 to
// 100 across, the shift is 25 and the gradient runs from x 25 at the top to x 75 at the bottom.
void fill_shaded(cairo_t* cr, Rgb base, double outline, double light, double dark) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // Light comes from the upper left: the gradient runs slightly across as well as down.
    const double shift = (x1 - x0) * 0.25;
    fill_shaded_along(cr, base, x0 + shift, y0, x1 - shift, y1, outline, light, dark);
}

void fill_glossy(cairo_t* cr, Rgb base, double outline) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const double w = x1 - x0;
    const double h = y1 - y0;
    const double r = std::max(w, h);
    // The small circle is where the light falls and the large one is centred on the shape. For a
    // 100 by 100 path at the origin, they are radius 5 at (35, 30) and radius 62 at (50, 50).
    // Anything past the large circle, such as a square's corners about 71 from the middle, takes
    // the darkest colour.
    cairo_pattern_t* gradient = cairo_pattern_create_radial(x0 + w * 0.35, y0 + h * 0.3, r * 0.05,
                                                            x0 + w * 0.5, y0 + h * 0.5, r * 0.62);
    const Rgb lit = lighten(base, 0.45);
    const Rgb dark = darken(base, 0.28);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, dark.r, dark.g, dark.b);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
    if (outline <= 0.0) {
        cairo_fill(cr);
        return;
    }
    cairo_fill_preserve(cr);
    set_color(cr, outline_of(base));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
}

// Draws a unit circle with a unit gradient and lets the transformation stretch both into the
// ellipse, so the fade follows its shape. Neither rx nor ry may be 0, since cairo rejects a scale
// that cannot be inverted and puts the context in an error state.
void shine(cairo_t* cr, double x, double y, double rx, double ry, double angle, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, gradient);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

// Uses only the alpha of the drawing as a mask for the shadow, so its colours do not tint the
// shadow. The caller keeps ownership of the pattern.
void paint_with_shadow(cairo_t* cr, cairo_pattern_t* drawing, double dx, double dy, double alpha) {
    // A cheap blur: the silhouette stamped at a few points of a small disc around the offset.
    constexpr int kTaps = 8;
    constexpr double kSpread = 1.8;
    cairo_matrix_t original;
    cairo_pattern_get_matrix(drawing, &original);
    // Each stamp's alpha is chosen so that where all overlap the shadow reaches `alpha`.
    const double stamp = 1.0 - std::pow(1.0 - alpha, 1.0 / (kTaps + 1));
    cairo_set_source_rgba(cr, 0.12, 0.06, 0.1, stamp);
    for (int i = 0; i <= kTaps; ++i) {
        const double angle = 2 * M_PI * i / kTaps;
        // The last pass stamps the middle of the disc; the eight before it lie on its rim, 45
        // degrees apart.
        const double spread = i == kTaps ? 0.0 : kSpread;
        cairo_matrix_t shift;
        // A pattern's matrix maps from user space to the pattern, so moving the shadow right and
        // down takes a negative translation.
        cairo_matrix_init_translate(&shift, -(dx + spread * std::cos(angle)),
                                    -(dy + spread * std::sin(angle)));
        // Shift in user space first, then map as the group was drawn.
        cairo_matrix_t shifted;
        cairo_matrix_multiply(&shifted, &shift, &original);
        cairo_pattern_set_matrix(drawing, &shifted);
        cairo_mask(cr, drawing);
    }
    // Without this the drawing itself would be painted at the last stamp's offset, and the caller
    // would get its pattern back moved.
    cairo_pattern_set_matrix(drawing, &original);
    cairo_set_source(cr, drawing);
    cairo_paint(cr);
}

void with_drop_shadow(cairo_t* cr, const std::function<void()>& content, double dx, double dy,
                      double alpha) {
    // The group collects the content on a transparent surface, so content runs once and its result
    // is reused for shadow and picture. Its saves and restores must balance, or the pop fails.
    cairo_push_group(cr);
    content();
    cairo_pattern_t* drawing = cairo_pop_group(cr);
    paint_with_shadow(cr, drawing, dx, dy, alpha);
    cairo_pattern_destroy(drawing);
}

void ground_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, 0.15, 0.08, 0.1, alpha);
    // Holds the middle darker than a straight fade would: at 60 percent of the radius the shadow
    // still has 0.6 of its alpha, not 0.4.
    cairo_pattern_add_color_stop_rgba(gradient, 0.6, 0.15, 0.08, 0.1, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, 0.15, 0.08, 0.1, 0.0);
    cairo_set_source(cr, gradient);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, color.r, color.g, color.b, alpha);
    // Dips just under a straight fade, 0.55 rather than 0.6 at this point, so the light gathers
    // near the centre.
    cairo_pattern_add_color_stop_rgba(gradient, 0.4, color.r, color.g, color.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, color.r, color.g, color.b, 0.0);
    cairo_set_source(cr, gradient);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha) {
    glow(cr, cx, cy, r * 0.9, color, alpha * 0.6);
    cairo_new_path(cr);
    // Sets how far the sides bend in towards the centre. With r 100 the waist is 16, and the first
    // curve passes about 20 right of and 20 above the centre on its way between two tips.
    const double waist = r * 0.16;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + waist * 0.3, cy - waist, cx + waist, cy - waist * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + waist, cy + waist * 0.3, cx + waist * 0.3, cy + waist, cx, cy + r);
    cairo_curve_to(cr, cx - waist * 0.3, cy + waist, cx - waist, cy + waist * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - waist, cy - waist * 0.3, cx - waist * 0.3, cy - waist, cx, cy - r);
    cairo_close_path(cr);
    const Rgb core = lighten(color, 0.7);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 0.35, core.r, core.g, core.b, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, color.r, color.g, color.b, alpha * 0.8);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side, so opposite corners cannot overlap. A 100 by 20
    // box asked for radius 15 gets 10, which makes its short ends half circles.
    const double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    // The four arcs draw just the corners; cairo joins each to the end of the one before with a
    // straight line, which makes the sides. Their order must therefore go round the box.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The points were already transformed when added, so restoring here keeps the ellipse while a
    // later stroke gets an even line width instead of a stretched one.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angle) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Tips and notches alternate at equal angles. Five points give ten corners 36 degrees
        // apart, the even ones on outer and the odd ones on inner.
        const double a = angle + M_PI * i / points;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void at(cairo_t* cr, double x, double y, double angle, double scale,
        const std::function<void()>& draw) {
    // The saved state also covers source, line width and fill rule, so what draw sets does not
    // leak out. The path is not part of it, and line widths inside draw are scaled too.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    draw();
    cairo_restore(cr);
}

double Scatter::next() {
    // splitmix64: small, fast and well spread for a handful of draws.
    state_ += 0x9E3779B97F4A7C15ull;
    unsigned long long z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly. The divisor is 2 to
    // the 53rd, so the largest result stays just below 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace art
