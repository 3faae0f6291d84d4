// Sliders, input fields and scroll views.
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

// Drives a slider, an input field and a scroll view through their setters and records what their
// change signals report. In each test the control first brings the input within its limits, and
// the recorded list shows that a signal follows only a real change of the stored value. The later
// steps change the limits themselves, which can alter the value already held.
TEST(Slider, KeepsItsValueInRangeAndReportsOnlyChanges) {
    TestEngine t;
    Slider& slider = t.scene().create_node("Bar").add_component<Slider>();
    std::vector<float> changes;
    auto connection = slider.on_value_changed.connect([&](float v) { changes.push_back(v); });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Traced: 0.5 is stored, its repeat is silent, 1.5 clamps to 1, -2 clamps to 0, NaN is dropped
    // without a signal, and 0.25 is stored.
    for (float value : {0.5f, 0.5f, 1.5f, -2.0f, nan, 0.25f}) {
        slider.set_value(value);
    }
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.0f, 0.25f}));
    slider.set_value_without_notify(0.75f);
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);

    // The experience bar counts to 100.
    slider.set_range(0.0f, 100.0f);
    slider.set_value(40.0f);
    EXPECT_FLOAT_EQ(slider.normalized_value(), 0.4f);
    slider.set_range(0.0f, 20.0f); // the value follows the shrunk range
    EXPECT_FLOAT_EQ(slider.value(), 20.0f);
    slider.set_range(5.0f, 1.0f); // max below min collapses onto min
    EXPECT_FLOAT_EQ(slider.max_value(), 5.0f);
    // The range is now 5 to 5, so the value drops from 20 to 5. The normalized value is defined as
    // 0 there, since (5 - 5) / (5 - 5) has no answer.
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    EXPECT_FLOAT_EQ(slider.normalized_value(), 0.0f);
    // A value moved by set_range is reported like one set directly.
    EXPECT_EQ(changes.back(), 5.0f);
}

TEST(InputField, KeepsWithinItsLimitOfCharacters) {
    TestEngine t;
    InputField& field = t.scene().create_node("Name").add_component<InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    auto changed =
        field.on_value_changed.connect([&](const std::string& s) { changes.push_back(s); });
    auto ended = field.on_end_edit.connect([&](const std::string& s) { ends.push_back(s); });

    field.set_character_limit(5);
    struct Case {
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"Jo", "Jo"},
        {"sé", "José"},    // é is one character of two bytes
        {"Luis", "JoséL"}, // only what fits
        {"x", "JoséL"},    // full: nothing changes
    };
    // Typing appends, and the limit counts characters, not bytes: "José" is four characters in
    // five bytes, so one more still fits and "Luis" gives only its "L".
    for (const Case& c : cases) {
        field.type(c.typed);
        EXPECT_EQ(field.text(), c.text) << c.typed;
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"Jo", "José", "JoséL"}));
    field.end_edit();
    EXPECT_EQ(ends, (std::vector<std::string>{"JoséL"}));

    field.set_text("Ñandú Ñandú");
    EXPECT_EQ(field.text(), "Ñandú");
    // Lowering the limit cuts the text already held, not just later input.
    field.set_character_limit(2);
    EXPECT_EQ(field.text(), "Ña");
    field.set_character_limit(0); // no limit
    field.set_text("a very long name indeed");
    EXPECT_EQ(field.text(), "a very long name indeed");
    // Each of these characters takes three bytes, so the cut falls after byte six and never inside
    // a character.
    EXPECT_EQ(first_code_points("日本語", 2), "日本");
    EXPECT_EQ(first_code_points("ab", 5), "ab");
}

TEST(ScrollView, ScrollsWithinItsContent) {
    TestEngine t;
    ScrollView& view = t.scene().create_node("List").add_component<ScrollView>();
    std::vector<float> changes;
    auto connection = view.on_value_changed.connect([&](float p) { changes.push_back(p); });
    view.set_viewport_height(400.0f);
    view.set_content_height(1400.0f);
    EXPECT_FLOAT_EQ(view.position(), 1.0f); // the top
    EXPECT_FLOAT_EQ(view.scrollable_height(), 1000.0f);

    struct Step {
        float by;
        float position;
        float offset;
    };
    // Position runs from 1 at the top to 0 at the bottom, so it is 1 - offset / 1000. The second
    // step would reach 1250 and stops at 1000; the third goes back to 900, which is position 0.1.
    const Step steps[] = {{250.0f, 0.75f, 250.0f},
                          {1000.0f, 0.0f, 1000.0f}, // stops at the bottom
                          {-100.0f, 0.1f, 900.0f},
                          {-5000.0f, 1.0f, 0.0f}}; // and at the top
    for (const Step& step : steps) {
        view.scroll_by(step.by);
        EXPECT_FLOAT_EQ(view.position(), step.position) << step.by;
        EXPECT_FLOAT_EQ(view.content_offset(), step.offset) << step.by;
    }
    // One signal for each step; setting the two heights earlier sent none, as the position stayed
    // at 1.
    EXPECT_EQ(changes.size(), 4u);

    view.set_position(0.5f);
    view.set_content_height(300.0f); // fits: nothing to scroll
    // The stored position stays 0.5, but with 300 of content in a view of 400 there is no height
    // to scroll, so the offset is 0 and scroll_by has nothing to divide by.
    EXPECT_FLOAT_EQ(view.content_offset(), 0.0f);
    view.scroll_by(100.0f);
    EXPECT_FLOAT_EQ(view.position(), 0.5f);
    view.set_position(std::nanf(""));
    // Out of range clamps to 1, and the NaN set just before leaves no trace.
    view.set_position(7.0f);
    EXPECT_FLOAT_EQ(view.position(), 1.0f);
}

} // namespace
} // namespace engine::ui
