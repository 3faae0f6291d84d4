// The plant picture: pot, family, shadow, glow and sparkles.
#include "platform/art/draw_plant.h"

#include "platform/art/paint.h"
#include "platform/art/plant_families.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace art {
namespace {

PlantStyle style_of(const PlantPicture& p) {
    PlantStyle s;
    s.family = p.family;
    s.stem = std::clamp(static_cast<double>(p.stem), 0.05, 1.0);
    s.leaves = std::clamp(p.leaves, 0, 16);
    s.leaf_shape = p.leafShape;
    s.petals = std::clamp(p.petals, 0, 24);
    s.petal_shape = p.petalShape;
    s.fruits = std::clamp(p.fruits, 0, 12);
    s.glow = std::clamp(static_cast<double>(p.glow), 0.0, 1.0);
    s.stem_color = color_or(p.stemColor, hex(0x6DAA3C));
    s.leaf_color = color_or(p.leafColor, hex(0x8CD150));
    s.petal_color = color_or(p.petalColor, hex(0xFFFFFF));
    s.center_color = color_or(p.centerColor, hex(0xF4D35E));
    s.fruit_color = color_or(p.fruitColor, hex(0xE4572E));
    s.seed = std::hash<std::string>{}(describe(p));
    return s;
}

PlantHeart draw_family(cairo_t* cr, const PlantStyle& s, const PotFrame& frame) {
    if (s.family == "herb") {
        return draw_herb(cr, s, frame);
    }
    if (s.family == "flower") {
        return draw_flower(cr, s, frame, false);
    }
    if (s.family == "mythic") {
        return draw_flower(cr, s, frame, true);
    }
    if (s.family == "cactus") {
        return draw_cactus(cr, s, frame);
    }
    if (s.family == "succulent") {
        return draw_succulent(cr, s, frame);
    }
    if (s.family == "bush") {
        return draw_bush(cr, s, frame);
    }
    if (s.family == "tree") {
        return draw_tree(cr, s, frame);
    }
    if (s.family == "palm") {
        return draw_palm(cr, s, frame);
    }
    return draw_sprout(cr, s, frame);
}

// The light of the higher levels: its colour leans on the bloom, or the leaves without one.
Rgb glow_color(const PlantStyle& s) {
    const Rgb base = s.petals > 0 ? mix(s.petal_color, s.center_color, 0.3) : s.leaf_color;
    return lighten(mix(base, hex(0xFFE9A8), 0.45), 0.35);
}

} // namespace

namespace {

// The room left at the picture's edges: the drop shadow falls to the lower right.
constexpr double kMarginTopLeft = 3.0;
constexpr double kMarginBottomRight = 8.0;
// The plant is shrunk towards the foot of its pot when it does not fit.
constexpr Point kAnchor{128.0, 246.0};

// The largest scale (at most 1) about kAnchor that keeps the left, top and right edges x0, y0
// and x1 inside (the pot's foot is always inside).
double fitting_scale(double x0, double y0, double x1) {
    double scale = 1.0;
    const double low = kMarginTopLeft, high = 256.0 - kMarginBottomRight;
    if (y0 < low) {
        scale = std::min(scale, (kAnchor.y - low) / (kAnchor.y - y0));
    }
    if (x0 < low) {
        scale = std::min(scale, (kAnchor.x - low) / (kAnchor.x - x0));
    }
    if (x1 > high) {
        scale = std::min(scale, (high - kAnchor.x) / (x1 - kAnchor.x));
    }
    return std::max(0.1, scale);
}

// How far a circle at `at` may reach before it meets the picture's edge.
double room_around(Point at) {
    return std::max(8.0, std::min({at.x, 256.0 - at.x, at.y, 250.0 - at.y}) - 2.0);
}

} // namespace

void draw_plant(cairo_t* cr, const PlantPicture& picture, int width, int height) {
    const PlantStyle s = style_of(picture);
    cairo_save(cr);
    cairo_scale(cr, width / 256.0, height / 256.0);

    ground_shadow(cr, 128, 244, 62, 9, 0.35);

    // The pot and plant are recorded first, so that a plant too large for the picture (a long
    // stem under a large bloom) can be measured and shrunk into it instead of being cut off.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(recording);
    const PotFrame frame =
        draw_pot(rc, picture.pot, color_or(picture.potColor, hex(0xC8693A)), s.glow);
    PlantHeart heart = draw_family(rc, s, frame);
    cairo_destroy(rc);
    double x0 = 0, y0 = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(recording, &x0, &y0, &w, &h);
    const double scale = fitting_scale(x0, y0, x0 + w);
    heart.at = {kAnchor.x + (heart.at.x - kAnchor.x) * scale,
                kAnchor.y + (heart.at.y - kAnchor.y) * scale};
    heart.radius *= scale;

    cairo_push_group(cr);
    cairo_translate(cr, kAnchor.x, kAnchor.y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -kAnchor.x, -kAnchor.y);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_pattern_t* plant = cairo_pop_group(cr);
    cairo_surface_destroy(recording);

    if (s.glow > 0.0) {
        const double reach = std::min(heart.radius * 1.5 + 40 * s.glow, room_around(heart.at));
        glow(cr, heart.at.x, heart.at.y, reach, glow_color(s), 0.15 + 0.45 * s.glow);
    }
    paint_with_shadow(cr, plant);
    cairo_pattern_destroy(plant);

    // Sparkles: none for the plainest plants, a dozen around the mythic ones.
    const int sparkles = static_cast<int>(std::lround(s.glow * 12));
    Scatter rng(s.seed ^ 0x5EEDull);
    for (int i = 0; i < sparkles; ++i) {
        const double a = i * 2.39996 + rng.between(-0.4, 0.4);
        const double d = heart.radius * rng.between(0.7, 1.35) + 10;
        const double x = std::clamp(heart.at.x + d * std::cos(a), 16.0, 240.0);
        const double y = std::clamp(heart.at.y + d * std::sin(a) * 0.9, 16.0, 200.0);
        const double r = rng.between(4.5, 8.0) + s.glow * 4;
        sparkle(cr, x, y, r, i % 3 == 0 ? glow_color(s) : hex(0xFFF6D0), 0.9);
    }
    cairo_restore(cr);
}

} // namespace art
