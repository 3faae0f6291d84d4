// Rich-text markup parsed into runs.
#include "engine/ui/rich_text.h"

#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::ui {
namespace {

// Compares the parser's output run by run with lists built by the small helpers below, then checks
// that a Text passes its own colour to the parser as the base, and tests the hex reader alone.
// Colours are written as n / 255 because the runs are compared for equality, with no tolerance.
constexpr Color kBase = Color::white();
constexpr Color kGold{241.0f / 255.0f, 1.0f, 7.0f / 255.0f, 1.0f}; // #F1FF07
constexpr Color kYellow{1.0f, 252.0f / 255.0f, 0.0f, 1.0f};        // #FFFC00
constexpr Color kHalfRed{1.0f, 0.0f, 0.0f, 128.0f / 255.0f};       // #FF000080

// Runs other than sprites carry the index -1, and it takes part in the comparison.
TextRun text(std::string value, Color color = kBase) {
    return {TextRun::Kind::Text, std::move(value), -1, color};
}
TextRun sprite(int index, Color color = kBase) {
    return {TextRun::Kind::Sprite, {}, index, color};
}
TextRun line(Color color = kBase) {
    return {TextRun::Kind::LineBreak, {}, -1, color};
}

// Colours nest: a closing tag returns to the colour around it, so "c" is gold again after the
// half-red "b". An unclosed colour lasts to the end of the markup, and "\r\n" makes one break, not
// two. A dropped closing does not split the text, so "a</color>b" is a single run.
TEST(RichText, ParsesIconsColoursAndLineBreaks) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"", {}},
        {"plain", {text("plain")}},
        {"<sprite=0>12.5 K", {sprite(0), text("12.5 K")}},
        {"Video!  <sprite=0>", {text("Video!  "), sprite(0)}},
        {"<sprite=12><sprite=3>", {sprite(12), sprite(3)}},
        {"Get<color=#F1FF07>1500", {text("Get"), text("1500", kGold)}},
        {"Current: x2     <color=#FFFC00>Next: x3</color>!",
         {text("Current: x2     "), text("Next: x3", kYellow), text("!")}},
        {"<color=#f1ff07>a<color=#FF000080>b</color>c</color>d",
         {text("a", kGold), text("b", kHalfRed), text("c", kGold), text("d")}},
        {"<color=#F1FF07><sprite=0></color>", {sprite(0, kGold)}},
        {"one\ntwo\r\nthree<br>four",
         {text("one"), line(), text("two"), line(), text("three"), line(), text("four")}},
        // Stray closings are dropped; what is not a known tag stays as written.
        {"a</color>b", {text("ab")}},
        {"<b>bold</b>", {text("<b>bold</b>")}},
        {"<sprite=x> <sprite=> <color=red>", {text("<sprite=x> <sprite=> <color=red>")}},
        {"1 < 2 <color=#12345>", {text("1 < 2 <color=#12345>")}},
        {"trailing <", {text("trailing <")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(parse_rich_text(c.markup, kBase), c.runs);
    }
}

TEST(RichText, ATextParsesInItsOwnColour) {
    Text label("x<color=#FFFC00>y", Color::red());
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{text("x", Color::red()), text("y", kYellow)}));
}

// Six digits leave the colour opaque; eight take alpha from the last pair. The refused strings
// include five and seven digits, a missing "#", a digit that is not hex and a leading space.
TEST(RichText, HexColours) {
    EXPECT_EQ(parse_hex_color("#000000"), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(parse_hex_color("#FFFFFF00"), (Color{1.0f, 1.0f, 1.0f, 0.0f}));
    for (const char* bad : {"", "#", "FFFFFF", "#FFFFF", "#GGGGGG", "#FFFFFFF", " #FFFFFF"}) {
        EXPECT_FALSE(parse_hex_color(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace engine::ui
