// The icons.
#include "platform/art/icon_art.h"

#include "platform/art/paint.h"
#include "platform/art/pieces.h"
#include "platform/art/plant_parts.h"

#include <cmath>
#include <functional>

namespace art {
namespace {

// Draws `content` on a 128-unit square scaled to the surface, with a soft drop shadow.
void icon(cairo_t* cr, int width, int height, const std::function<void()>& content) {
    // The scale is in force while the content and its shadow offsets are laid out, so both grow
    // with the surface. Restoring afterwards leaves the caller's transformation as it was.
    cairo_save(cr);
    cairo_scale(cr, width / 128.0, height / 128.0);
    with_drop_shadow(cr, content, 2.0, 3.0, 0.3);
    cairo_restore(cr);
}

const Rgb kGemBlue = hex(0x3FC8F2);

// `s` is the full height, centred on (cx, cy), and the bolt is 0.6 of that wide. With s = 84 at
// (64, 64) it spans y 22 to 106 and x 38.8 to 89.2.
void bolt(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 0.12 * s, cy - 0.5 * s);
    cairo_line_to(cr, cx - 0.3 * s, cy + 0.08 * s);
    cairo_line_to(cr, cx - 0.02 * s, cy + 0.08 * s);
    cairo_line_to(cr, cx - 0.14 * s, cy + 0.5 * s);
    cairo_line_to(cr, cx + 0.3 * s, cy - 0.1 * s);
    cairo_line_to(cr, cx + 0.02 * s, cy - 0.1 * s);
    cairo_close_path(cr);
    fill_shaded(cr, hex(0xFFD23F), kOutline, 0.45, 0.15);
}

// A fat arrow pointing up, `s` tall, centred at (cx, cy).
void up_arrow(cairo_t* cr, double cx, double cy, double s, Rgb color) {
    // The head is 0.84 of `s` wide and the shaft 0.36. With s = 52 centred at x = 100 the head
    // ends at 121.84, still inside the 128 units.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s / 2);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.18, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.18, cy + s / 2);
    cairo_line_to(cr, cx - s * 0.18, cy + s / 2);
    cairo_line_to(cr, cx - s * 0.18, cy - s * 0.02);
    cairo_line_to(cr, cx - s * 0.42, cy - s * 0.02);
    cairo_close_path(cr);
    fill_shaded(cr, color, kOutline, 0.4, 0.2);
}

// A round badge behind an icon's picture.
void badge(cairo_t* cr, Rgb color) {
    // The centre and radius are fixed, so the badge suits only the 128-unit square set up by
    // icon(). Callers draw it first, since it would cover anything beneath it.
    cairo_new_path(cr);
    cairo_arc(cr, 64, 64, 54, 0, 2 * kPi);
    fill_glossy(cr, color);
    cairo_new_path(cr);
    cairo_arc(cr, 64, 64, 46, 0, 2 * kPi);
    set_color(cr, lighten(color, 0.45), 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

} // namespace

void draw_gold_icon(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] { draw_coin(cr, 64, 62, 52); });
}

void draw_gem_icon(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] { draw_gem(cr, 64, 66, 108, kGemBlue); });
}

void draw_xp_icon(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        const Rgb green = hex(0x7ED957);
        cairo_new_path(cr);
        star(cr, 64, 68, 58, 28, 5);
        // The outline is stroked before the fill, which hides its inner half and leaves about 4.5
        // units showing. Round joins keep the star's points from growing long spikes.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set_color(cr, outline_of(green));
        cairo_set_line_width(cr, 9.0);
        cairo_stroke_preserve(cr);
        fill_glossy(cr, green, 0.0);
        // A leaf vein across the star marks it as the garden's experience.
        draw_leaf(cr, 46, 86, -0.9, 44, 16, "oval", hex(0xC8F7A0));
        shine(cr, 50, 48, 12, 6, -0.6, 0.7);
    });
}

void draw_tick_icon(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        badge(cr, hex(0x4FBF3A));
        cairo_new_path(cr);
        cairo_move_to(cr, 38, 66);
        cairo_line_to(cr, 56, 84);
        cairo_line_to(cr, 92, 44);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set_color(cr, hex(0x2D6B1F), 0.6);
        cairo_set_line_width(cr, 18.0);
        // The same path is stroked twice, so it has to be preserved here. White at 12 over dark at
        // 18 leaves a 3-unit border on both sides.
        cairo_stroke_preserve(cr);
        set_color(cr, {1, 1, 1});
        cairo_set_line_width(cr, 12.0);
        cairo_stroke(cr);
    });
}

// The options: a grey cog with six teeth and a hole, on a blue badge.
void draw_options_icon(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        badge(cr, hex(0x4A90D9));
        cairo_new_path(cr);
        constexpr int kTeeth = 8;
        for (int i = 0; i < kTeeth * 2; ++i) {
            const double a0 = kPi * 2 * i / (kTeeth * 2);
            const double a1 = kPi * 2 * (i + 1) / (kTeeth * 2);
            const double r = i % 2 == 0 ? 40.0 : 31.0;
            // Cairo joins an arc to the current point with a straight line, and those lines become
            // the flanks of the teeth. Sixteen arcs of 22.5 degrees alternate between radius 40
            // and 31, giving eight teeth.
            cairo_arc(cr, 64, 64, r, a0, a1);
        }
        cairo_close_path(cr);
        // Without a new subpath a line would join the rim to the hole.
        cairo_new_sub_path(cr);
        // The hole runs against the direction of the rim, so the winding count inside it is zero
        // and cairo's default fill rule leaves it open.
        cairo_arc_negative(cr, 64, 64, 12, 2 * kPi, 0);
        fill_shaded(cr, hex(0xE4E8EE), kOutline, 0.4, 0.2);
    });
}

// The ranking: a golden cup with two handles on a stepped base.
void draw_ranking_icon(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        const Rgb gold = hex(0xFFC93C);
        // The handles come before the cup, which then covers their inner parts. Their centres, x =
        // 30 and 98, lie on the ends of the cup's top edge.
        for (const double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, 64 + side * 34, 46, 12, 0, 2 * kPi);
            set_color(cr, hex(0xB8860B));
            cairo_set_line_width(cr, 6.0);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 26);
        cairo_line_to(cr, 98, 26);
        cairo_curve_to(cr, 98, 64, 84, 78, 64, 80);
        cairo_curve_to(cr, 44, 78, 30, 64, 30, 26);
        cairo_close_path(cr);
        fill_shaded(cr, gold, kOutline, 0.45, 0.2);
        rounded_rect(cr, 56, 78, 16, 16, 3);
        fill_shaded(cr, gold);
        rounded_rect(cr, 40, 92, 48, 14, 4);
        fill_shaded(cr, hex(0x8B5A2B));
        star(cr, 64, 48, 13, 6, 5);
        fill_shaded(cr, hex(0xFFF1B0), kOutline, 0.2, 0.1);
    });
}

void draw_reward_gems(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        draw_gem(cr, 38, 82, 56, hex(0xFF5FA2));
        draw_gem(cr, 92, 84, 56, hex(0x6BE37A));
        // The large gem is drawn last so that it lies over the two beside it.
        draw_gem(cr, 64, 58, 72, kGemBlue);
    });
}

// The gem packs: more gems, and bigger ones, the bigger the pack.
void draw_gems_pack_small(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        draw_gem(cr, 64, 70, 76, kGemBlue);
        sparkle(cr, 98, 36, 10, hex(0x9BE7FF));
    });
}

void draw_gems_pack_medium(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        draw_gem(cr, 36, 88, 50, hex(0x6BE37A));
        draw_gem(cr, 92, 88, 50, hex(0xFF5FA2));
        draw_gem(cr, 64, 60, 70, kGemBlue);
        sparkle(cr, 104, 34, 11, hex(0x9BE7FF));
    });
}

void draw_gems_pack_large(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        // Painting runs from back to front: the gift, the outer gems, the inner pair, then the big
        // blue gem over them. Changing the order changes what hides what.
        draw_gift(cr, 28, 50, 72, hex(0x8B5A2B), hex(0xFFD23F));
        draw_gem(cr, 30, 56, 40, hex(0x6BE37A));
        draw_gem(cr, 98, 56, 40, hex(0xFF5FA2));
        draw_gem(cr, 46, 40, 46, hex(0xFFD23F));
        draw_gem(cr, 82, 40, 46, hex(0xB07CFF));
        draw_gem(cr, 64, 30, 58, kGemBlue);
        sparkle(cr, 108, 20, 11, hex(0x9BE7FF));
        sparkle(cr, 18, 28, 8, hex(0xFFFFFF));
    });
}

void draw_reward_speed(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        badge(cr, hex(0x4A7FE0));
        bolt(cr, 64, 64, 84);
    });
}

void draw_reward_earnings(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        // The discs are stacked upwards at y = 100, 88 and 76. Each is 24 units tall with a step
        // of 12, so the next one covers the upper half of the disc below and leaves its front edge
        // visible.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            ellipse(cr, 54, 100 - i * 12, 40, 12);
            fill_shaded(cr, hex(0xF5B02E));
        }
        draw_coin(cr, 56, 58, 34);
        up_arrow(cr, 100, 54, 52, hex(0x5BD34A));
    });
}

void draw_reward_boxes(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        draw_crate(cr, 12, 56, 62);
        draw_crate(cr, 56, 60, 60);
        // The upper crate is drawn last so that it overlaps the two below.
        draw_crate(cr, 34, 12, 58);
    });
}

void draw_reward_time_travel(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        const Rgb wood = hex(0xA0612E), glass = hex(0xCFEFFF), sand = hex(0xF4C95D);
        // Glass bulbs with sand running down.
        cairo_new_path(cr);
        // The outline mirrors itself about x = 64 and narrows to a neck from 60 to 68 at y = 64.
        // Changes on one side need the same change on the other.
        cairo_move_to(cr, 36, 22);
        cairo_curve_to(cr, 36, 52, 60, 56, 60, 64);
        cairo_curve_to(cr, 60, 72, 36, 76, 36, 106);
        cairo_line_to(cr, 92, 106);
        cairo_curve_to(cr, 92, 76, 68, 72, 68, 64);
        cairo_curve_to(cr, 68, 56, 92, 52, 92, 22);
        cairo_close_path(cr);
        // Slightly transparent, so the background shows through the glass. The path is preserved
        // for the outline stroke that follows.
        set_color(cr, glass, 0.85);
        cairo_fill_preserve(cr);
        set_color(cr, outline_of(hex(0x6FA8C8)));
        cairo_set_line_width(cr, kOutline);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The sand left above and the heap below are two closed shapes in one path, filled
        // together. The thin line added afterwards, from y = 62 to 82, joins them through the
        // neck.
        cairo_move_to(cr, 44, 38);
        cairo_curve_to(cr, 50, 50, 62, 54, 64, 62);
        cairo_curve_to(cr, 66, 54, 78, 50, 84, 38);
        cairo_close_path(cr);
        cairo_move_to(cr, 40, 104);
        cairo_curve_to(cr, 44, 88, 60, 84, 64, 80);
        cairo_curve_to(cr, 68, 84, 84, 88, 88, 104);
        cairo_close_path(cr);
        fill_shaded(cr, sand, 0.0);
        cairo_move_to(cr, 64, 62);
        cairo_line_to(cr, 64, 82);
        set_color(cr, sand);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        shine(cr, 46, 32, 4, 10, 0.2, 0.7);
        // The wooden frame.
        cairo_new_path(cr);
        // The bars are drawn after the glass because they hide its ends: they cover y 10 to 24 and
        // 104 to 118, while the glass ends at 22 and 106.
        rounded_rect(cr, 26, 10, 76, 14, 5);
        rounded_rect(cr, 26, 104, 76, 14, 5);
        fill_shaded(cr, wood);
        sparkle(cr, 104, 48, 12, hex(0x9BE7FF));
    });
}

void draw_reward_bundle(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        draw_gift(cr, 20, 30, 88, hex(0x8E5BE8), hex(0xFFD23F));
        draw_coin(cr, 26, 102, 18);
        draw_gem(cr, 102, 100, 34, kGemBlue);
    });
}

void draw_bonus_pickup(cairo_t* cr, int width, int height) {
    // The glow needs its own scale because icon() sets and restores another one. Painted here, it
    // lies behind the gift and casts no drop shadow.
    cairo_save(cr);
    cairo_scale(cr, width / 128.0, height / 128.0);
    glow(cr, 64, 66, 54, hex(0xFFE46B), 0.9);
    cairo_restore(cr);
    icon(cr, width, height, [cr] {
        // Two wings of leaves fanning out and up from the gift's sides, the longest lowest.
        for (const double side : {-1.0, 1.0}) {
            // Counting down paints the highest, shortest leaf first and the longest last, so the
            // lower leaves overlap the upper ones. The lengths are 15, 17 and 19.
            for (int feather = 2; feather >= 0; --feather) {
                const double rise = 0.1 + 0.5 * feather; // radians above the horizontal
                const double length = 19.0 - 2.0 * feather;
                // Cairo's y grows downwards, so the sine is negated to make the leaves rise.
                // `side` mirrors the horizontal part for the left wing.
                const double dx = side * std::cos(rise), dy = -std::sin(rise);
                // The centre lies 0.8 of the length from the root, so a fifth of the leaf reaches
                // back behind it, where the gift drawn later covers the join. The lowest right
                // leaf has its root at (88, 62) and its centre near (103.1, 60.5).
                const double cx = 64 + side * 24 + dx * length * 0.8;
                const double cy = 62 + dy * length * 0.8;
                cairo_new_path(cr);
                // The angle turns the long axis of the ellipse along the direction from the root.
                ellipse(cr, cx, cy, length, 8.5, std::atan2(dy, dx));
                fill_shaded(cr, feather == 1 ? hex(0xA6E070) : hex(0x7CC44A));
            }
        }
        draw_gift(cr, 33, 40, 62, hex(0xE84A7F), hex(0xFFD23F));
        sparkle(cr, 22, 28, 9, hex(0xFFFFFF));
        sparkle(cr, 106, 100, 8, hex(0xFFFFFF));
        sparkle(cr, 104, 24, 6, hex(0xFFFFFF));
    });
}

void draw_upgrade_earnings(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        badge(cr, hex(0x2F9E6E));
        draw_coin(cr, 56, 68, 32);
        up_arrow(cr, 94, 50, 40, hex(0x9BF06B));
    });
}

void draw_upgrade_speed(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        const Rgb can = hex(0x4FA3E3);
        // A watering can: body, spout, handle and drops.
        cairo_new_path(cr);
        // The spout and handle come before the body so that it covers their joints: the spout's
        // foot starts at x = 78 and the body reaches 86.
        cairo_move_to(cr, 78, 70);
        cairo_line_to(cr, 114, 40);
        cairo_line_to(cr, 120, 48);
        cairo_line_to(cr, 86, 86);
        cairo_close_path(cr);
        fill_shaded(cr, darken(can, 0.1));
        cairo_new_path(cr);
        // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. A
        // stroke of 11 under one of 6 leaves a dark border of 2.5 units on both sides.
        cairo_arc(cr, 46, 56, 20, kPi, 2 * kPi);
        set_color(cr, outline_of(can));
        cairo_set_line_width(cr, 11.0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 46, 56, 20, kPi, 2 * kPi);
        set_color(cr, lighten(can, 0.1));
        cairo_set_line_width(cr, 6.0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        rounded_rect(cr, 16, 52, 70, 60, 14);
        fill_shaded(cr, can);
        shine(cr, 30, 70, 6, 14, 0.1, 0.45);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // Successive drops fall 14 units and drift 4 to the right, from (112, 66) to (120,
            // 94). The tip is 7 above this point and the round bottom 5 below.
            const double x = 112 + i * 4, y = 66 + i * 14;
            cairo_move_to(cr, x, y - 7);
            cairo_curve_to(cr, x + 5, y, x + 4, y + 5, x, y + 5);
            cairo_curve_to(cr, x - 4, y + 5, x - 5, y, x, y - 7);
            fill_shaded(cr, hex(0x9BE7FF), kOutline * 0.7);
        }
        // The body's middle is (16 + 70 / 2, 52 + 60 / 2) = (51, 82), so the bolt sits centred on
        // it.
        bolt(cr, 51, 82, 40);
    });
}

void draw_upgrade_offline(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        badge(cr, hex(0x3A3F8F));
        // A crescent moon: the disc (58, 64, 34) less the disc (76, 54, 30), built from the
        // arcs between the two circles' crossing points.
        const double x1 = 58, y1 = 64, r1 = 34, x2 = 76, y2 = 54, r2 = 30;
        // `along` is the distance from the first centre to the line through both crossing points,
        // and `across` is half the distance between them. Here d is about 20.59, along 16.51 and
        // across 29.72. The circles must really cross, with d between r1 - r2 = 4 and r1 + r2 =
        // 64, or the square root has no real result.
        const double d = std::hypot(x2 - x1, y2 - y1);
        const double along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
        const double across = std::sqrt(r1 * r1 - along * along);
        const double ux = (x2 - x1) / d, uy = (y2 - y1) / d;
        // From the first centre, go `along` towards the second and then `across` at right angles,
        // once to either side. This gives p near (86.9, 82) and q near (58, 30).
        const Point p{x1 + ux * along - uy * across, y1 + uy * along + ux * across};
        const Point q{x1 + ux * along + uy * across, y1 + uy * along - ux * across};
        cairo_new_path(cr);
        // Adding a full turn makes the arc take the long way round, from about 0.56 to 4.71
        // radians, through the bottom and left of the disc. That is the moon's outer edge.
        cairo_arc(cr, x1, y1, r1, std::atan2(p.y - y1, p.x - x1),
                  std::atan2(q.y - y1, q.x - x1) + 2 * kPi);
        // Going back from q to p with falling angles follows the left side of the second circle,
        // which carves the hollow. A plain cairo_arc would go round its right side instead.
        cairo_arc_negative(cr, x2, y2, r2, std::atan2(q.y - y2, q.x - x2),
                           std::atan2(p.y - y2, p.x - x2));
        cairo_close_path(cr);
        fill_shaded(cr, hex(0xFFE08A), kOutline, 0.4, 0.15);
        sparkle(cr, 92, 80, 10, hex(0xFFF3B0));
        sparkle(cr, 80, 30, 7, hex(0xFFF3B0));
        sparkle(cr, 100, 50, 5, hex(0xFFF3B0));
    });
}

void draw_upgrade_discount(cairo_t* cr, int width, int height) {
    icon(cr, width, height, [cr] {
        const Rgb tag = hex(0xFF7A59);
        // A price tag, turned, with its string hole and a percent sign.
        cairo_save(cr);
        // Cairo transforms points as they are added, so the finished path stays turned after the
        // restore, while the shading is laid out in unturned coordinates.
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, -0.6);
        cairo_new_path(cr);
        cairo_move_to(cr, -50, 0);
        cairo_line_to(cr, -26, -30);
        cairo_line_to(cr, 50, -30);
        cairo_line_to(cr, 50, 30);
        cairo_line_to(cr, -26, 30);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        // The string hole runs opposite to the tag's outline, so the fill leaves it open.
        cairo_arc_negative(cr, -28, 0, 8, 2 * kPi, 0);
        cairo_restore(cr);
        fill_shaded(cr, tag);
        cairo_save(cr);
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, -0.6);
        cairo_new_path(cr);
        // Both rings and the slash share one path and one stroke. The new subpath and the move
        // keep them unconnected; otherwise lines would run between them.
        cairo_arc(cr, 2, -12, 8, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 30, 12, 8, 0, 2 * kPi);
        cairo_move_to(cr, 32, -18);
        cairo_line_to(cr, 0, 18);
        cairo_restore(cr);
        set_color(cr, hex(0xFFF4E0));
        cairo_set_line_width(cr, 5.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // A leaf tied to the hole.
        draw_leaf(cr, 40, 82, 2.2, 28, 10, "oval", hex(0x6CBF4A));
    });
}

void draw_reward_particles(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    cairo_scale(cr, width / 256.0, height / 256.0);
    // Rays of light and confetti sparkles bursting from the centre.
    for (int i = 0; i < 16; ++i) {
        // Sixteen wedges 22.5 degrees apart, each 0.2 radians (about 11.5 degrees) wide. The
        // gradient reaches zero alpha at 124, the wedge's outer radius, so the rays end softly.
        const double a = i * kPi / 8;
        cairo_new_path(cr);
        cairo_move_to(cr, 128, 128);
        cairo_arc(cr, 128, 128, 124, a - 0.1, a + 0.1);
        cairo_close_path(cr);
        cairo_pattern_t* ray = cairo_pattern_create_radial(128, 128, 20, 128, 128, 124);
        cairo_pattern_add_color_stop_rgba(ray, 0, 1, 0.95, 0.7, 0.55);
        cairo_pattern_add_color_stop_rgba(ray, 1, 1, 0.95, 0.7, 0.0);
        cairo_set_source(cr, ray);
        cairo_fill(cr);
        cairo_pattern_destroy(ray);
    }
    Scatter rng(21);
    const Rgb colors[] = {hex(0xFFD23F), hex(0xFF5FA2), hex(0x3FC8F2), hex(0x7ED957)};
    for (int i = 0; i < 18; ++i) {
        // Steps of 2.39996 radians, about 137.5 degrees, put successive sparkles on well separated
        // bearings instead of in a visible row. The centres stay within 116 units of the middle,
        // leaving at least 12 to the edge.
        const double a = i * 2.39996, d = rng.between(50, 116);
        sparkle(cr, 128 + d * std::cos(a), 128 + d * std::sin(a), rng.between(5, 11),
                colors[i % 4]);
    }
    cairo_restore(cr);
}

} // namespace art
