// The interface pieces.
#include "platform/art/interface_art.h"

#include "platform/art/glyph_outline.h"
#include "platform/art/paint.h"
#include "platform/art/plant_parts.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// A glossy pill: a darker lip below, the body with a gradient, a bright band across its top.
void pill(cairo_t* cr, double x, double y, double w, double h, Rgb color) {
    const double r = std::min(h / 2, 40.0);
    const double lip = h * 0.1;
    cairo_new_path(cr);
    rounded_rect(cr, x, y + lip, w, h - lip, r);
    fill_shaded(cr, darken(color, 0.35), kOutline, 0.0, 0.2);
    cairo_new_path(cr);
    rounded_rect(cr, x, y, w, h - lip, r);
    fill_shaded_along(cr, color, 0, y, 0, y + h - lip, kOutline, 0.3, 0.15);
    cairo_new_path(cr);
    rounded_rect(cr, x + r * 0.45, y + (h - lip) * 0.1, w - r * 0.9, (h - lip) * 0.38, r * 0.6);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, y, 0, y + (h - lip) * 0.5);
    cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 1, 0.08);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
}

void button(cairo_t* cr, int width, int height, Rgb color) {
    pill(cr, 3, 3, width - 6.0, height - 7.0, color);
}

// A round glossy button with a glyph drawn by `glyph` in a 96-unit square.
void round_button(cairo_t* cr, int width, int height, Rgb color, void (*glyph)(cairo_t*)) {
    cairo_save(cr);
    cairo_scale(cr, width / 96.0, height / 96.0);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 51, 43, 0, 2 * kPi);
    fill_shaded(cr, darken(color, 0.35), kOutline, 0.0, 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 46, 43, 0, 2 * kPi);
    fill_glossy(cr, color);
    shine(cr, 36, 28, 20, 9, -0.3, 0.5);
    glyph(cr);
    cairo_restore(cr);
}

void white_stroke(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, hex(0x5A2A1A), 0.45);
    cairo_set_line_width(cr, width + 4);
    cairo_stroke_preserve(cr);
    set_color(cr, {1, 1, 1});
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void cross_glyph(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 30);
    cairo_line_to(cr, 64, 62);
    cairo_move_to(cr, 64, 30);
    cairo_line_to(cr, 32, 62);
    white_stroke(cr, 10);
}

void share_glyph(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 62, 28);
    cairo_line_to(cr, 34, 46);
    cairo_line_to(cr, 62, 64);
    white_stroke(cr, 5);
    const double dots[3][2] = {{62, 28}, {34, 46}, {62, 64}};
    for (const auto& d : dots) {
        cairo_new_path(cr);
        cairo_arc(cr, d[0], d[1], 9, 0, 2 * kPi);
        set_color(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        set_color(cr, hex(0x5A2A1A), 0.45);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

} // namespace

void draw_button_green(cairo_t* cr, int width, int height) {
    button(cr, width, height, hex(0x5CC93B));
}

void draw_button_blue(cairo_t* cr, int width, int height) {
    button(cr, width, height, hex(0x3E9BEA));
}

void draw_button_orange(cairo_t* cr, int width, int height) {
    button(cr, width, height, hex(0xFFA62B));
}

void draw_button_red(cairo_t* cr, int width, int height) {
    button(cr, width, height, hex(0xEE4B4B));
}

void draw_button_grey(cairo_t* cr, int width, int height) {
    button(cr, width, height, hex(0xA59C92));
}

void draw_card(cairo_t* cr, int width, int height) {
    const double w = width, h = height;
    // A soft shadow below, then a lighter sheet of parchment with a thin wooden edge.
    cairo_new_path(cr);
    rounded_rect(cr, 4, 8, w - 8, h - 10, 22);
    set_color(cr, hex(0x5A3A1E), 0.25);
    cairo_fill(cr);
    cairo_new_path(cr);
    rounded_rect(cr, 4, 3, w - 8, h - 10, 22);
    cairo_pattern_t* sheet = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sheet, 0, 1.0, 0.98, 0.92);
    cairo_pattern_add_color_stop_rgb(sheet, 1, 0.96, 0.89, 0.74);
    cairo_set_source(cr, sheet);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sheet);
    set_color(cr, hex(0xB8733A));
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    rounded_rect(cr, 14, 11, w - 28, h * 0.22, 14);
    set_color(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

void draw_button_close(cairo_t* cr, int width, int height) {
    round_button(cr, width, height, hex(0xEE4B4B), cross_glyph);
}

void draw_button_share(cairo_t* cr, int width, int height) {
    round_button(cr, width, height, hex(0x3E9BEA), share_glyph);
}

void draw_panel(cairo_t* cr, int width, int height) {
    const double w = width, h = height, border = 22;
    const Rgb wood = hex(0xB8733A);
    // The wooden frame, with grain.
    cairo_new_path(cr);
    rounded_rect(cr, 3, 3, w - 6, h - 8, 30);
    fill_shaded(cr, wood, kOutline * 1.2, 0.25, 0.3);
    cairo_save(cr);
    cairo_new_path(cr);
    rounded_rect(cr, 3, 3, w - 6, h - 8, 30);
    cairo_clip(cr);
    Scatter rng(5);
    for (int i = 0; i < 40; ++i) {
        const double y = rng.between(6, h - 8);
        const double x = rng.between(0, w);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 20, y - 2, x + 40, y + 2, x + 70, y);
    }
    set_color(cr, darken(wood, 0.25), 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The parchment, lit in the middle and browned at its edges.
    cairo_new_path(cr);
    rounded_rect(cr, border, border, w - 2 * border, h - 2 * border - 4, 18);
    cairo_pattern_t* paper = cairo_pattern_create_radial(w / 2, h * 0.42, std::min(w, h) * 0.1,
                                                         w / 2, h * 0.45, std::max(w, h) * 0.62);
    cairo_pattern_add_color_stop_rgb(paper, 0.0, 1.0, 0.97, 0.88);
    cairo_pattern_add_color_stop_rgb(paper, 0.7, 0.98, 0.91, 0.76);
    cairo_pattern_add_color_stop_rgb(paper, 1.0, 0.9, 0.78, 0.58);
    cairo_set_source(cr, paper);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    set_color(cr, darken(wood, 0.45));
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    // Brass studs in the corners.
    const double inset = border / 2 + 1.5;
    const double corners[4][2] = {{inset + 6, inset + 6},
                                  {w - inset - 6, inset + 6},
                                  {inset + 6, h - inset - 10},
                                  {w - inset - 6, h - inset - 10}};
    for (const auto& c : corners) {
        cairo_new_path(cr);
        cairo_arc(cr, c[0], c[1], 6, 0, 2 * kPi);
        fill_glossy(cr, hex(0xF2C14E), kOutline * 0.7);
    }
    shine(cr, w * 0.3, 12, w * 0.18, 3.5, 0.0, 0.35);
}

void draw_panel_pattern(cairo_t* cr, int width, int height) {
    const double w = width, h = height;
    // A staggered lattice that divides the picture exactly: cells of leaves with a dot between.
    constexpr int kColumns = 4;
    constexpr int kRows = 6; // even, so the staggered rows meet again at the top edge
    const double cell_w = w / kColumns, cell_h = h / kRows;
    const double leaf = std::min(cell_w, cell_h) * 0.4; // half a leaf's length
    // One motif at (x, y): a leaf from tip to tip along its axis, its midrib left bare, and a dot.
    const auto motif = [cr, leaf, cell_w, cell_h](double x, double y, double angle) {
        at(cr, x, y, angle, leaf, [cr] {
            cairo_new_path(cr);
            cairo_move_to(cr, -1.0, 0.0);
            cairo_curve_to(cr, -0.5, -0.55, 0.5, -0.5, 1.0, 0.0);
            cairo_curve_to(cr, 0.5, 0.5, -0.5, 0.55, -1.0, 0.0);
            cairo_close_path(cr);
            set_color(cr, hex(0x8A4E22));
            cairo_fill(cr);
            cairo_move_to(cr, -0.85, 0.0);
            cairo_line_to(cr, 0.8, 0.0);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_set_line_width(cr, 0.09);
            cairo_stroke(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        });
        cairo_new_path(cr);
        cairo_arc(cr, x + cell_w * 0.5, y + cell_h * 0.5, leaf * 0.12, 0, 2 * kPi);
        set_color(cr, hex(0xB8733A));
        cairo_fill(cr);
    };
    // The motifs are painted opaque in a group and laid down faintly at once, so that where two
    // touch the pattern does not darken.
    cairo_push_group(cr);
    Scatter rng(11);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const double x = (column + (row % 2 == 0 ? 0.25 : 0.75)) * cell_w;
            const double y = (row + 0.5) * cell_h;
            const double angle = ((row + column) % 2 == 0 ? -0.7 : 0.7) + rng.between(-0.2, 0.2);
            // Again one picture over each way: what leaves one edge comes back at the other.
            for (const double dx : {-w, 0.0, w}) {
                for (const double dy : {-h, 0.0, h}) {
                    motif(x + dx, y + dy, angle);
                }
            }
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.14);
}

void draw_toast(cairo_t* cr, int width, int height) {
    const double w = width, h = height;
    cairo_new_path(cr);
    rounded_rect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.3, 0.2, 0.16, 0.92);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.18, 0.11, 0.09, 0.92);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    set_color(cr, hex(0xF2C14E), 0.9);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    rounded_rect(cr, 20, 9, w - 40, h * 0.32, h * 0.16);
    set_color(cr, {1, 1, 1}, 0.1);
    cairo_fill(cr);
}

void draw_progress_back(cairo_t* cr, int width, int height) {
    const double w = width, h = height;
    cairo_new_path(cr);
    rounded_rect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    cairo_pattern_t* track = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(track, 0, 0.22, 0.14, 0.1);
    cairo_pattern_add_color_stop_rgb(track, 0.4, 0.36, 0.25, 0.18);
    cairo_pattern_add_color_stop_rgb(track, 1, 0.42, 0.3, 0.22);
    cairo_set_source(cr, track);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(track);
    set_color(cr, hex(0x2A1A14));
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

void draw_progress_fill(cairo_t* cr, int width, int height) {
    pill(cr, 5, 5, width - 10.0, height - 10.0, hex(0x7ED957));
}

namespace {

constexpr const char* kWordmark = "Florimbo";

// The wordmark's letters as a path, fitted into the box (x, y, w, h) and centred in it, drawn a
// little taller than the face's own proportions for a chunkier title. Without the font file the
// path is empty and the logo is its flower alone.
cairo_path_t* wordmark_path(cairo_t* cr, double x, double y, double w, double h) {
    constexpr double kStretch = 1.3;
    cairo_new_path(cr);
    append_glyph_outlines(cr, kBoldFontFile, kWordmark);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_path_t* units = cairo_copy_path(cr);
    cairo_new_path(cr);
    if (x2 <= x1 || y2 <= y1) {
        return units;
    }
    const double scale = std::min(w / (x2 - x1), h / ((y2 - y1) * kStretch));
    cairo_save(cr);
    cairo_translate(cr, x + (w - (x2 - x1) * scale) / 2 - x1 * scale,
                    y + (h - (y2 - y1) * scale * kStretch) / 2 + y2 * scale * kStretch);
    cairo_scale(cr, scale, -scale * kStretch); // the font's y runs up
    cairo_append_path(cr, units);
    cairo_restore(cr);
    cairo_path_destroy(units);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    return path;
}

void stroke_path(cairo_t* cr, const cairo_path_t* path, double width, Rgb color,
                 double alpha = 1.0) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    set_color(cr, color, alpha);
    cairo_stroke(cr);
}

// The letters: a soft shadow below, a thick brown outline with a cream rim inside it (the
// round joins soften the face's corners), a sunny gradient and a shine over their upper half.
void draw_wordmark(cairo_t* cr, const cairo_path_t* path, double top, double bottom, double unit) {
    const Rgb brown = hex(0x5A2A1A);
    cairo_save(cr);
    cairo_translate(cr, 0, 9 * unit);
    stroke_path(cr, path, 22 * unit, brown, 0.3);
    cairo_restore(cr);
    stroke_path(cr, path, 20 * unit, brown);
    stroke_path(cr, path, 9 * unit, hex(0xFFF1C9));

    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_pattern_t* sun = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(sun, 0.0, 1.0, 0.86, 0.36);
    cairo_pattern_add_color_stop_rgb(sun, 0.55, 1.0, 0.66, 0.17);
    cairo_pattern_add_color_stop_rgb(sun, 1.0, 0.91, 0.42, 0.13);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);

    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    const double middle = top + (bottom - top) * 0.45;
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, top, 0, middle);
    cairo_pattern_add_color_stop_rgba(gloss, 0.0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 1.0, 1, 1, 1, 0.05);
    cairo_set_source(cr, gloss);
    cairo_rectangle(cr, 0, 0, 1e5, middle); // clipped to the letters
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

// A flower on a curving stem with two leaves, its stem's foot at (x, y), about `height` tall.
void draw_logo_flower(cairo_t* cr, double x, double y, double height) {
    const Curve stem = bent_curve({x, y}, kUp, height * 0.7, 0.1);
    const Rgb green = hex(0x5DB83A);
    draw_leaf(cr, stem.at(0.3).x, stem.at(0.3).y, kUp - 1.05, height * 0.34, height * 0.16,
              "pointed", green);
    draw_leaf(cr, stem.at(0.5).x, stem.at(0.5).y, kUp + 1.0, height * 0.3, height * 0.15, "pointed",
              lighten(green, 0.1));
    draw_stalk(cr, stem, height * 0.07, height * 0.045, hex(0x4E9A2E));
    const Point head = stem.at(1.0);
    BloomStyle bloom;
    bloom.petals = 6;
    bloom.shape = "round";
    bloom.petal = hex(0xFF8FB1);
    bloom.center = hex(0xFFD23F);
    draw_bloom(cr, head.x, head.y, height * 0.22, bloom);
    sparkle(cr, head.x + height * 0.3, head.y - height * 0.12, height * 0.06, {1, 1, 1}, 0.9);
}

} // namespace

void draw_logo(cairo_t* cr, int width, int height) {
    const double w = width, h = height;
    // The letters right of the flower, clear of the edges by their outline and shadow.
    const double textLeft = w * 0.235, textTop = h * 0.22;
    const double unit = std::min(w / 700, h / 300); // the outlines' widths follow the size
    const double textWidth = w - textLeft - 22 * unit, textHeight = h * 0.56;
    cairo_path_t* letters = wordmark_path(cr, textLeft, textTop, textWidth, textHeight);
    ground_shadow(cr, w * 0.12, h * 0.87, w * 0.07, h * 0.035, 0.25);
    draw_logo_flower(cr, w * 0.12, h * 0.87, h * 0.76);
    draw_wordmark(cr, letters, textTop, textTop + textHeight, unit);
    cairo_path_destroy(letters);
}

} // namespace art
