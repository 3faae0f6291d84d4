// Window options and the no-display message.
#include "platform/sdl/window_options.h"

#include <charconv>

namespace sdl {
namespace {

constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 10000;

// The whole text has to be a number: from_chars skips no leading space or plus sign, and the end
// check refuses leftovers such as the "px" of "540px". An overflow comes back as a failure. The
// side may already be written when the answer is false, for example 50, which parses but is below
// the range.
bool read_side(std::string_view digits, int& side) {
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), side);
    return !digits.empty() && failure == std::errc() && end == digits.data() + digits.size() &&
           side >= kSmallestSide && side <= kLargestSide;
}

} // namespace

bool parse_window_size(std::string_view text, int& width, int& height, std::string& error) {
    const std::size_t cross = text.find_first_of("xX");
    int w = 0;
    int h = 0;
    // A missing cross is tested first because npos + 1 would wrap to 0 and read the whole text as
    // the height. Only the first cross splits, so "540x960x2" leaves "960x2" for the height, which
    // is refused.
    if (cross == std::string_view::npos || !read_side(text.substr(0, cross), w) ||
        !read_side(text.substr(cross + 1), h)) {
        error = "expected WIDTHxHEIGHT with sides from " + std::to_string(kSmallestSide) + " to " +
                std::to_string(kLargestSide) + " (e.g. 540x960), got \"" + std::string(text) + "\"";
        return false;
    }
    // Written only once both sides are good, so a refused text leaves the caller's size as it was.
    width = w;
    height = h;
    return true;
}

std::string no_display_message(std::string_view reason) {
    std::string message = "no window can be opened";
    if (!reason.empty()) {
        message += " (" + std::string(reason) + ")";
    }
    message += ". Is there a display? Run with --headless to play without a window, or under a "
               "virtual display: xvfb-run -a florimbo ...";
    return message;
}

} // namespace sdl
