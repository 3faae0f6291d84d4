// Interface layout: the screen scaler's maths, rectangles inside their parents, and fitting a
// rectangle to the safe area.
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/screen_scaler.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

// Checks layout results against rectangles worked out by hand, with y measured upwards from the
// bottom edge. The scale formula is tested as a pure function first; the other tests build a small
// node tree in a headless engine, where the device screen sets the canvas size and the canvas size
// sets the child rectangles. Rectangles are compared within a thousandth of a unit, since they
// come out of float arithmetic.
void expect_rect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// The factor is (width ratio)^(1 - match) times (height ratio)^match. For 1080x2340 against
// 1080x1920 the ratios are 1 and 1.21875, so a match of 0.5 gives sqrt(1.21875), about 1.10397.
TEST(ScreenScaler, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Vec2 reference{1080.0f, 1920.0f};
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},      {{1080, 1920}, 1.0f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},        // half the size on both sides
        {{1080, 2340}, 0.0f, 1.0f},      // 9:19.5 matched on width
        {{1080, 2340}, 1.0f, 1.21875f},  // and on height
        {{1080, 2340}, 0.5f, 1.103970f}, // the geometric mean of the two
        {{1536, 2048}, 0.0f, 1.422222f}, // 3:4
        {{1536, 2048}, 1.0f, 1.066667f}, {{1536, 2048}, 4.0f, 1.066667f}, // match is clamped
        {{0, 1920}, 0.0f, 1.0f},                                          // no screen yet
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ScreenScaler::scale_factor_for(c.screen, reference, c.match), c.scale, 1e-5)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // A zero reference width gives no ratio to work with, so the factor falls back to 1, as it
    // does for a zero screen.
    EXPECT_FLOAT_EQ(ScreenScaler::scale_factor_for({100, 100}, {0, 100}, 0.0f), 1.0f);
}

TEST(ScreenScaler, SizesItsCanvasFromTheDeviceScreen) {
    TestEngine t;
    t.engine.headless_device().set_screen(ScreenMetrics::full(1080, 2340));
    Node& root = t.scene().create_node("Canvas");
    Canvas& canvas = root.add_component<Canvas>();
    ScreenScaler& scaler = root.add_component<ScreenScaler>(Vec2{1080.0f, 1920.0f}, 1.0f);
    // No frame has run yet: adding the scaler must already have set the scale. Matched on height
    // it is 2340 / 1920, so the canvas is 1080 / 1.21875, about 886.154, wide.
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 1.21875f);
    EXPECT_NEAR(canvas.size().x, 886.154f, 1e-3);
    EXPECT_FLOAT_EQ(canvas.size().y, 1920.0f);
    scaler.set_match(0.0f);
    EXPECT_EQ(canvas.size(), (Vec2{1080.0f, 2340.0f}));
}

TEST(RectTransform, LaysOutInsideItsParent) {
    TestEngine t;
    Node& root = t.scene().create_node("Canvas");
    root.add_component<Canvas>(); // 1080 x 1920, scale 1
    Node& bar = root.create_child("TopBar");
    auto& top = bar.add_component<RectTransform>();
    top.anchor_min = {0.0f, 1.0f}; // stretched along the top edge, 200 high
    top.anchor_max = {1.0f, 1.0f};
    top.pivot = {0.5f, 1.0f};
    // With the anchors apart in x, the delta adds to the parent's width: 1080 - 40 = 1040, centred
    // by the pivot and so starting at 20. In y the anchors meet, so 200 is the height itself.
    top.size_delta = {-40.0f, 200.0f};
    expect_rect(top.rect(), {20, 1720, 1040, 200});

    Node& icon = bar.create_child("Icon"); // a fixed-size box at the bar's right, 10 in
    auto& box = icon.add_component<RectTransform>();
    box.anchor_min = box.anchor_max = {1.0f, 0.5f};
    box.pivot = {1.0f, 0.5f};
    box.size_delta = {80.0f, 80.0f};
    // The anchor is the bar's right edge at half height, (1060, 1820). The box's right edge lands
    // at 1050, so x is 970 and y is 1820 - 40 = 1780.
    box.anchored_position = {-10.0f, 0.0f};
    expect_rect(box.rect(), {970, 1780, 80, 80});

    // Offsets move one corner and keep the other.
    top.set_offset_max({top.offset_max().x, -100.0f});
    expect_rect(top.rect(), {20, 1720, 1040, 100});
    top.set_offset_min({0.0f, top.offset_min().y});
    expect_rect(top.rect(), {0, 1720, 1060, 100});
    top.stretch();
    expect_rect(top.rect(), {0, 0, 1080, 1920});
}

TEST(SafeAreaFitter, AnchorsToTheSafeAreaAndFollowsItsChanges) {
    TestEngine t;
    t.engine.headless_device().set_screen({1170, 2532, ScreenRect{0.0f, 102.0f, 1170.0f, 2342.0f}});
    Node& root = t.scene().create_node("Canvas");
    root.add_component<Canvas>();
    root.add_component<ScreenScaler>(Vec2{1080.0f, 1920.0f}, 0.0f);
    Node& safe = root.create_child("Safe");
    auto& transform = safe.add_component<RectTransform>();
    safe.add_component<SafeAreaFitter>();
    // Read before any frame, so the fitter must set the anchors as soon as it is added. They are
    // fractions of the screen; the top one is (102 + 2342) / 2532.
    EXPECT_NEAR(transform.anchor_min.y, 102.0 / 2532.0, 1e-6);
    EXPECT_NEAR(transform.anchor_max.y, 2444.0 / 2532.0, 1e-6);
    EXPECT_EQ(transform.anchor_min.x, 0.0f);
    EXPECT_EQ(transform.anchor_max.x, 1.0f);
    expect_rect(transform.screen_rect(), {0, 102, 1170, 2342});

    // A landscape safe area with a notch on the left, after the screen changed.
    t.engine.headless_device().set_screen(
        {2532, 1170, ScreenRect{132.0f, 63.0f, 2268.0f, 1107.0f}});
    t.clock.run_frames(1);
    expect_rect(transform.screen_rect(), {132, 63, 2268, 1107});
}

TEST(SafeAreaFitter, WarnsWithoutARectangleToFit) {
    TestEngine t;
    t.scene().create_node("Bare").add_component<SafeAreaFitter>();
    // Two frames but one expected line: the warning must not repeat every frame.
    t.clock.run_frames(2);
    EXPECT_EQ(t.log.texts(),
              (std::vector<std::string>{"SafeAreaFitter on \"Bare\" has no RectTransform to fit"}));
}

} // namespace
} // namespace engine::ui
