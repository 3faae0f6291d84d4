// Colour arithmetic for the drawing code.
#include "platform/art/color.h"

#include <algorithm>

namespace art {
namespace {

// Turns colour texts and packed integers into components from 0 to 1 and blends them. parse_color
// reads digit pairs through hex_digit, whose -1 marks a character that is no digit and makes the
// whole text fail; color_or replaces that failure with a fallback. lighten, darken and outline_of
// rest on mix, which does not clamp, so a t outside 0 to 1 can leave the component range.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Rgb> parse_color(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    int components[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const int high = hex_digit(text[1 + 2 * i]);
        const int low = hex_digit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // For "#FF8000" the pairs give 255, 128 and 0, so green becomes 128 / 255, about 0.502.
        components[i] = high * 16 + low;
    }
    return Rgb{components[0] / 255.0, components[1] / 255.0, components[2] / 255.0};
}

Rgb color_or(std::string_view text, Rgb fallback) {
    return parse_color(text).value_or(fallback);
}

Rgb hex(unsigned value) {
    return {((value >> 16) & 0xFFu) / 255.0, ((value >> 8) & 0xFFu) / 255.0,
            (value & 0xFFu) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighten(Rgb color, double t) {
    return mix(color, {1.0, 1.0, 1.0}, t);
}

Rgb darken(Rgb color, double t) {
    return mix(color, {0.0, 0.0, 0.0}, t);
}

Rgb outline_of(Rgb fill) {
    // A dark brown-purple ink mixed into the fill keeps outlines warm rather than grey.
    const Rgb ink = hex(0x2A1A24);
    return mix(fill, ink, 0.72);
}

double luminance(Rgb color) {
    return std::clamp(0.299 * color.r + 0.587 * color.g + 0.114 * color.b, 0.0, 1.0);
}

} // namespace art
