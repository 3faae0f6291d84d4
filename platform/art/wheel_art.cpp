// The roulette's wheel and pointer.
#include "platform/art/wheel_art.h"

#include "platform/art/glyph_outline.h"
#include "platform/art/icon_art.h"
#include "platform/art/paint.h"
#include "platform/art/plant_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace art {
namespace {

struct WheelSector {
    unsigned color;
    void (*icon)(cairo_t*, int, int);
    std::string_view label;
};

// In sector order; neighbours alternate warm and cool so that each reads on its own.
constexpr std::array<WheelSector, kWheelSectors> kWheelSectorsDrawn = {{
    {0xF6A53B, draw_reward_boxes, "x4"},
    {0x4AA8E8, draw_reward_gems, "x20"},
    {0x7CCB4E, draw_reward_earnings, "150s"},
    {0xE8574A, draw_reward_time_travel, "24h"},
    {0x9C6ADE, draw_reward_speed, "150s"},
    {0xF2D045, draw_reward_time_travel, "4h"},
}};

constexpr double kDegree = kPi / 180.0;

// Cairo's angle (from +x, clockwise on screen) of the clockwise angle `degrees` from the top.
double ScreenAngleFromTop(double degrees) {
    return (degrees - 90.0) * kDegree;
}

// `text` in white with a dark outline, centred at the origin, `size` pixels tall.
void WheelLabel(cairo_t* cr, std::string_view text, double size) {
    cairo_save(cr);
    // Measured unturned: the extents of a turned path are those of its turned bounding box.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    if (!append_glyph_outlines(cr, kBoldFontFile, text)) {
        cairo_restore(cr);
        return;
    }
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    // The outlines are in font units with y up: scale them to `size` and flip them.
    const double height = y1 - y0;
    if (height <= 0) {
        return;
    }
    const double scale = size / height;
    cairo_save(cr);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -(x0 + x1) / 2, -(y0 + y1) / 2);
    cairo_new_path(cr);
    append_glyph_outlines(cr, kBoldFontFile, text);
    cairo_restore(cr);
    set_color(cr, hex(0x4A2A12));
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set_color(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

} // namespace

void draw_roullete_wheel(cairo_t* cr, int width, int height) {
    const double cx = width / 2.0, cy = height / 2.0;
    const double outer = std::min(width, height) / 2.0 - 6;
    const double rim = outer * 0.09;
    const double face = outer - rim;

    // The wooden rim with its studs.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
    fill_glossy(cr, hex(0x8A5A2B));
    // The sectors.
    for (int i = 0; i < kWheelSectors; ++i) {
        const WheelSector& sector = kWheelSectorsDrawn[static_cast<std::size_t>(i)];
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, face, ScreenAngleFromTop(60.0 * i),
                  ScreenAngleFromTop(60.0 * i + 60));
        cairo_close_path(cr);
        const double mid = ScreenAngleFromTop(60.0 * i + 30);
        fill_shaded_along(cr, hex(sector.color), cx, cy, cx + std::cos(mid) * face,
                          cy + std::sin(mid) * face, kOutline * 1.5, 0.35, 0.15);
    }
    // Each sector's prize, upright when its sector is under the pointer.
    for (int i = 0; i < kWheelSectors; ++i) {
        const WheelSector& sector = kWheelSectorsDrawn[static_cast<std::size_t>(i)];
        const double fromTop = 60.0 * i + 30;
        const double mid = ScreenAngleFromTop(fromTop);
        const double iconSize = face * 0.42;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(mid) * face * 0.62, cy + std::sin(mid) * face * 0.62);
        cairo_rotate(cr, fromTop * kDegree);
        cairo_save(cr);
        cairo_translate(cr, -iconSize / 2, -iconSize / 2 - face * 0.04);
        sector.icon(cr, static_cast<int>(iconSize), static_cast<int>(iconSize));
        cairo_restore(cr);
        cairo_translate(cr, 0, iconSize * 0.5);
        WheelLabel(cr, sector.label, face * 0.11);
        cairo_restore(cr);
    }
    // Studs on the rim, one at each sector's border.
    for (int i = 0; i < kWheelSectors * 2; ++i) {
        const double angle = ScreenAngleFromTop(30.0 * i);
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(angle) * (outer - rim / 2),
                  cy + std::sin(angle) * (outer - rim / 2), rim * 0.32, 0, 2 * kPi);
        fill_glossy(cr, hex(0xFFD45C), kOutline * 0.8);
    }
    // The hub.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, face * 0.16, 0, 2 * kPi);
    fill_glossy(cr, hex(0xFFC93C), kOutline * 1.5);
    shine(cr, cx - face * 0.05, cy - face * 0.06, face * 0.06, face * 0.035);
}

void draw_roullete_pointer(cairo_t* cr, int width, int height) {
    const double w = width, h = height;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.5, h * 0.96);
    cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.1, h * 0.45, w * 0.1, h * 0.32);
    cairo_arc(cr, w * 0.5, h * 0.32, w * 0.4, kPi, 2 * kPi);
    cairo_curve_to(cr, w * 0.9, h * 0.45, w * 0.7, h * 0.62, w * 0.5, h * 0.96);
    cairo_close_path(cr);
    fill_shaded(cr, hex(0xE94B3C), kOutline * 1.4, 0.4, 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.5, h * 0.32, w * 0.16, 0, 2 * kPi);
    fill_glossy(cr, hex(0xFFD45C));
}

} // namespace art
