// Laying out rich text.
#include "platform/sdl/rich_text_layout.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

using Kind = engine::ui::TextRun::Kind;

// An inline icon is a square as tall as the font is large, with a little room after it.
float icon_size(int font_size) {
    return static_cast<float>(font_size);
}
float icon_advance(int font_size) {
    return icon_size(font_size) * 1.12f;
}

// The widths of the lines at a font size.
std::vector<float> line_widths(const std::vector<engine::ui::TextRun>& runs, int size,
                               const FontMetrics& font) {
    // Starts with one line, so the result has one entry more than there are line breaks, and empty
    // lines count with width 0. `layout_rich_text` indexes it by line number.
    std::vector<float> widths{0.0f};
    for (const auto& run : runs) {
        if (run.kind == Kind::LineBreak) {
            widths.push_back(0.0f);
        } else if (run.kind == Kind::Sprite) {
            widths.back() += icon_advance(size);
        } else {
            widths.back() += font.width(run.text, size);
        }
    }
    return widths;
}

} // namespace

// Chooses a font size from the height, shrinks it until the widest line fits, then places the runs
// from left to right and line by line with the widths measured at that final size.
TextBlock layout_rich_text(const std::vector<engine::ui::TextRun>& runs, float box_width,
                           float box_height, const FontMetrics& font,
                           engine::ui::TextAlignment alignment) {
    TextBlock block;
    // Written as negated comparisons so that a NaN size is turned away too. The empty block has
    // font size 0 and no runs.
    if (runs.empty() || !(box_width > 0.0f) || !(box_height > 0.0f)) {
        return block;
    }
    const auto lines =
        static_cast<float>(1 + std::count_if(runs.begin(), runs.end(), [](const auto& run) {
                               return run.kind == Kind::LineBreak;
                           }));
    // The first guess comes from the height alone: a box 100 high with 2 lines gives 100 / 2 *
    // 0.72 = 36.
    int size = std::clamp(static_cast<int>(box_height / lines * kFontToLineBox), kSmallestFontSize,
                          kLargestFontSize);
    std::vector<float> widths = line_widths(runs, size, font);
    // Widths do not scale exactly with the size (hinting), so shrink until the widest fits.
    for (int attempt = 0; attempt < 4 && size > kSmallestFontSize; ++attempt) {
        const float widest = *std::max_element(widths.begin(), widths.end());
        if (widest <= box_width) {
            break;
        }
        // Scales by the overshoot: size 36 with a widest line of 250 in a box of 200 gives 28.8,
        // cut to 28. Taking at least one off makes each attempt progress even when rounding would
        // keep the size. After four attempts, or at the smallest size, the text is accepted even
        // if it is still too wide.
        const int smaller = static_cast<int>(static_cast<float>(size) * box_width / widest);
        size = std::clamp(std::min(smaller, size - 1), kSmallestFontSize, kLargestFontSize);
        widths = line_widths(runs, size, font);
    }

    block.font_size = size;
    block.width = *std::max_element(widths.begin(), widths.end());
    const float line_height = font.line_height(size);
    block.height = line_height * lines;
    // Centres within the widest line, not within the box: a line of 120 in a block of 200 starts
    // at 40.
    const auto line_start = [&](std::size_t line) {
        return alignment == engine::ui::TextAlignment::Left ? 0.0f
                                                            : (block.width - widths[line]) / 2.0f;
    };
    std::size_t line = 0;
    float x = line_start(0);
    for (const auto& run : runs) {
        const float top = line_height * static_cast<float>(line);
        if (run.kind == Kind::LineBreak) {
            ++line;
            x = line_start(line);
        } else if (run.kind == Kind::Sprite) {
            const float side = icon_size(size);
            // The icon is centred in the line's height: a side of 30 in a line of 40 sits 5 below
            // the top. Its recorded width leaves out the gap after it, which only moves `x`.
            block.runs.push_back({Kind::Sprite,
                                  {},
                                  run.color,
                                  run.sprite,
                                  x,
                                  top + (line_height - side) / 2.0f,
                                  side,
                                  side});
            x += icon_advance(size);
        } else {
            const float width = font.width(run.text, size);
            block.runs.push_back({Kind::Text, run.text, run.color, -1, x, top, width, line_height});
            x += width;
        }
    }
    return block;
}

} // namespace sdl
