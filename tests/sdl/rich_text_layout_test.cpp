// Laying out rich text: lines from breaks, each centred (or left-aligned); the font fits the box's
// height per line and shrinks until the widest line fits its width; inline icons take their place
// in a line.
#include "platform/sdl/rich_text_layout.h"

#include <gtest/gtest.h>

namespace {

using Kind = engine::ui::TextRun::Kind;

// A font whose characters are half as wide as its size and whose lines are 1.2 sizes apart.
const sdl::FontMetrics kFont{
    [](std::string_view text, int size) { return static_cast<float>(text.size()) * size * 0.5f; },
    [](int size) { return static_cast<float>(size) * 1.2f; }};

sdl::TextBlock lay_out(std::string_view text, float width, float height) {
    return sdl::layout_rich_text(engine::ui::parse_rich_text(text, engine::Color::white()), width,
                                 height, kFont);
}

TEST(RichTextLayout, StacksCentredLinesAtTheSizeTheBoxHeightAllows) {
    const sdl::TextBlock block = lay_out("abcd\nab", 400.0f, 100.0f);
    EXPECT_EQ(block.font_size, 36); // 100 / 2 lines * 0.72
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_FLOAT_EQ(block.width, 72.0f);
    EXPECT_FLOAT_EQ(block.height, 2 * 43.2f);
    EXPECT_FLOAT_EQ(block.runs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(block.runs[1].x, 18.0f) << "the shorter line is centred";
    EXPECT_FLOAT_EQ(block.runs[1].y, 43.2f);
}

TEST(RichTextLayout, LeftAlignedLinesAllStartAtTheLeftEdge) {
    const sdl::TextBlock block =
        sdl::layout_rich_text(engine::ui::parse_rich_text("abcd\nab", engine::Color::white()),
                              400.0f, 100.0f, kFont, engine::ui::TextAlignment::Left);
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_FLOAT_EQ(block.runs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(block.runs[1].x, 0.0f);
    EXPECT_FLOAT_EQ(block.width, 72.0f);
}

TEST(RichTextLayout, ShrinksTheFontUntilTheWidestLineFitsAndPlacesIconsInLine) {
    const sdl::TextBlock block =
        lay_out("<sprite=0><color=#FFD700>12345678</color>", 100.0f, 100.0f);
    EXPECT_LE(block.width, 100.0f);
    EXPECT_GE(block.font_size, 10);
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_EQ(block.runs[0].kind, Kind::Sprite);
    EXPECT_EQ(block.runs[0].sprite, 0);
    EXPECT_FLOAT_EQ(block.runs[0].width, static_cast<float>(block.font_size));
    EXPECT_EQ(block.runs[1].kind, Kind::Text);
    EXPECT_GT(block.runs[1].x, block.runs[0].x + block.runs[0].width) << "the text after it";
    EXPECT_FLOAT_EQ(block.runs[1].color.b, 0.0f) << "the colour tag's colour";

    EXPECT_TRUE(lay_out("", 100.0f, 100.0f).runs.empty());
    EXPECT_TRUE(lay_out("text", 0.0f, 100.0f).runs.empty());
}

} // namespace
