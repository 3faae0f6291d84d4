// Laying out rich text in a box: the runs of the markup (engine/ui/rich_text.h) placed in lines,
// each line centred, the block sized to fit the box. There is no word wrapping: like a label
// that sizes its font to fit, the font is as large as the box's height allows for the number of
// lines, and smaller when the widest line would not fit the box's width.
#pragma once

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

// What the layout needs to know of the font.
struct FontMetrics {
    // The width in pixels of `text` at a font size.
    std::function<float(std::string_view text, int size)> width;
    // The distance in pixels from one line to the next at a font size.
    std::function<float(int size)> line_height;
};

struct PlacedRun {
    engine::ui::TextRun::Kind kind = engine::ui::TextRun::Kind::Text; // Text or Sprite
    std::string text;
    engine::Color color;
    int sprite = -1;
    // Pixels from the block's top-left corner, y down.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct TextBlock {
    int font_size = 0;
    float width = 0.0f; // the widest line
    float height = 0.0f;
    std::vector<PlacedRun> runs; // text and icons only, in reading order
};

inline constexpr int kSmallestFontSize = 6;
inline constexpr int kLargestFontSize = 160;
// The font's size as a fraction of the height one line may take: room above and below it.
inline constexpr float kFontToLineBox = 0.72f;

// Lines centred across the block, or starting at its left edge.
TextBlock layout_rich_text(const std::vector<engine::ui::TextRun>& runs, float box_width,
                           float box_height, const FontMetrics& font,
                           engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center);

} // namespace sdl
