// Colours of the drawing code: parsed from the authored "#RRGGBB" texts, lightened, darkened and
// mixed for the gradients and outlines that give the pictures their soft, finished look.
#pragma once

#include <optional>
#include <string_view>

namespace art {

// Components from 0 to 1.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// "#RRGGBB" (either case); nothing for any other text.
std::optional<Rgb> parse_color(std::string_view text);
// parse_color, or `fallback` when the text is not a colour.
Rgb color_or(std::string_view text, Rgb fallback);
// 0xRRGGBB.
Rgb hex(unsigned value);

// From a to b by t (0 gives a, 1 gives b).
Rgb mix(Rgb a, Rgb b, double t);
// Towards white, or towards black, by t.
Rgb lighten(Rgb color, double t);
Rgb darken(Rgb color, double t);
// The outline colour of a fill: much darker and a little warmer, never pure black.
Rgb outline_of(Rgb fill);
// Perceived brightness, 0 to 1.
double luminance(Rgb color);

} // namespace art
