// How the animators' poses move, scale and fade what the interface draws, while layout and the
// pointer keep the laid-out rectangles; and the image's repeating texture offset.
#include "engine/ui/draw_list.h"

#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_scaler.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

// An animator that holds `pose` for as long as it plays.
Animator& hold_pose(Node& node, const AnimatedPose& pose) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Hold";
    // The entry must match the clip's name below, as it picks the clip that plays first.
    controller->entry = "Hold";
    AnimationClip clip;
    clip.name = "Hold";
    clip.loop = true;
    // One key at time zero for each property keeps the value constant however far the clip has
    // played. The tests read the pose without running a frame, so it must already hold at the
    // start.
    clip.tracks = {{AnimatedProperty::OffsetX, {{0.0, pose.offset_x}}},
                   {AnimatedProperty::OffsetY, {{0.0, pose.offset_y}}},
                   {AnimatedProperty::Scale, {{0.0, pose.scale}}},
                   {AnimatedProperty::Alpha, {{0.0, pose.alpha}}}};
    controller->clips = {clip};
    return node.add_component<Animator>(controller);
}

// A 540 x 960 screen with a canvas authored for 1080 x 1920 (half a pixel a unit): a panel
// 400 x 200 units in the middle ({170, 430, 200, 100} in pixels), and in it an icon 100 x 100
// units whose pivot, its lower-left corner, sits 20 units in from the panel's lower-left
// corner ({180, 440, 50, 50}).
struct AnimatedPanel {
    // Must stay the first member: the node members below are initialised in order of declaration,
    // each from the one before, and the first of them needs the engine's scene.
    TestEngine t;
    Node& canvas_node = t.scene().create_node("Canvas");
    Node& panel = canvas_node.create_child("Panel");
    Node& icon = panel.create_child("Icon");

    AnimatedPanel() {
        t.engine.headless_device().set_screen(ScreenMetrics::full(540, 960));
        canvas_node.add_component<Canvas>();
        // Width and height both give the factor 0.5 (540 / 1080 and 960 / 1920), so a canvas unit
        // is half a pixel whichever of them the scaler follows.
        canvas_node.add_component<ScreenScaler>(Vec2{1080.0f, 1920.0f}, 0.0f);
        panel.add_component<RectTransform>().size_delta = {400.0f, 200.0f};
        auto& rect = icon.add_component<RectTransform>();
        // With anchors and pivot all at the lower-left corner, the position is an inset from the
        // panel's corner: 170 + 20 * 0.5 = 180 and 430 + 20 * 0.5 = 440.
        rect.anchor_min = rect.anchor_max = rect.pivot = {0.0f, 0.0f};
        rect.size_delta = {100.0f, 100.0f};
        rect.anchored_position = {20.0f, 20.0f};
        icon.add_component<Image>("icon");
    }

    // Needs exactly one image shown in the scene; the panel itself draws nothing, so that is
    // normally the icon. A wrong count fails the test but does not stop it, hence the empty item
    // in place of reading items[0] from an empty list.
    UiDrawItem only_item() {
        const auto items = collect_ui_draw_items(t.engine.scenes());
        EXPECT_EQ(items.size(), 1u);
        return items.empty() ? UiDrawItem{} : items[0];
    }
};

// A thousandth of a pixel of slack absorbs float rounding from the chained scales and offsets.
void expect_rect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST(DrawList, AnimatorsMoveScaleAndFadeTheDrawnRectangle) {
    struct Case {
        const char* what;
        std::optional<AnimatedPose> panel; // offsets in canvas units
        std::optional<AnimatedPose> icon;
        Rect drawn; // pixels
        float opacity = 1.0f;
    };
    // The icon's own pose applies first, then the panel's about the panel's centre (270, 480).
    // Take a panel scale of 2 with an icon offset of 20 units: the offset is 10 pixels, so x goes
    // from 180 to 190, then 270 + (190 - 270) * 2 = 110; y becomes 480 + (440 - 480) * 2 = 400. A
    // panel offset is added after its scale, so -40 units then lowers y by 20 pixels, unscaled.
    const Case cases[] = {
        {"no animator", {}, {}, {180, 440, 50, 50}},
        {"its own offset, in canvas units", {}, AnimatedPose{40, -20, 1, 1}, {200, 430, 50, 50}},
        {"its own scale, about its lower-left pivot",
         {},
         AnimatedPose{0, 0, 2, 1},
         {180, 440, 100, 100}},
        {"the panel's scale, about the panel's centre (270, 480)",
         AnimatedPose{0, 0, 0.5f, 1},
         {},
         {225, 460, 25, 25}},
        {"nested offsets add",
         AnimatedPose{20, 0, 1, 1},
         AnimatedPose{0, 40, 1, 1},
         {190, 460, 50, 50}},
        {"the panel's scale scales the icon's own offset",
         AnimatedPose{0, 0, 2, 1},
         AnimatedPose{20, 0, 1, 1},
         {110, 400, 100, 100}},
        {"the panel's offset, after its scale",
         AnimatedPose{0, -40, 2, 1},
         {},
         {90, 380, 100, 100}},
        {"both scales about their own pivots",
         AnimatedPose{0, 0, 0.5f, 1},
         AnimatedPose{0, 0, 2, 1},
         {225, 460, 50, 50}},
        {"fades multiply",
         AnimatedPose{0, 0, 1, 0.5f},
         AnimatedPose{0, 0, 1, 0.5f},
         {180, 440, 50, 50},
         0.25f},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no animator carries over from the one before.
        AnimatedPanel s;
        // An empty pose adds no animator at all, which is not the same as adding one that holds a
        // neutral pose.
        if (c.panel) {
            hold_pose(s.panel, *c.panel);
        }
        if (c.icon) {
            hold_pose(s.icon, *c.icon);
        }
        const UiDrawItem item = s.only_item();
        expect_rect(item.drawn_rect, c.drawn, c.what);
        // Compared exactly, unlike the drawn rectangle: no pose may touch the layout, neither in
        // the item nor in the RectTransform.
        EXPECT_EQ(item.screen_rect, (Rect{180, 440, 50, 50})) << c.what << ": the laid-out one";
        EXPECT_EQ(s.icon.get_component<RectTransform>()->screen_rect(), item.screen_rect) << c.what;
        EXPECT_FLOAT_EQ(item.opacity, c.opacity) << c.what;
    }
}

TEST(DrawList, OnlyActiveAnimatorsApplyAndANodeWithoutARectangleScalesAboutTheCanvasCentre) {
    AnimatedPanel s;
    // Were this pose applied, the icon would be drawn 150 pixels wide.
    hold_pose(s.icon, {0, 0, 3, 1}).set_enabled(false);
    expect_rect(s.only_item().drawn_rect, {180, 440, 50, 50}, "a disabled animator");

    // An image on a node without a RectTransform covers the canvas's whole surface.
    s.panel.set_active(false);
    // The panel was switched off so that its icon is not drawn, which leaves the shade as the
    // single item only_item expects.
    Node& shade = s.canvas_node.create_child("Shade");
    shade.add_component<Image>("shade");
    hold_pose(shade, {0, 0, 0.5f, 1});
    const UiDrawItem item = s.only_item();
    EXPECT_EQ(item.screen_rect, (Rect{0, 0, 540, 960}));
    // Half of 540 x 960 about (270, 480) leaves a margin of 135 at each side and 240 above and
    // below.
    expect_rect(item.drawn_rect, {135, 240, 270, 480}, "about the canvas centre");
}

TEST(DrawList, ThePointerHitsTheLaidOutRectangleWhileAClipMovesTheDrawing) {
    AnimatedPanel s;
    s.icon.add_component<Button>();
    hold_pose(s.icon, {200, 0, 1, 1}); // drawn 100 pixels to the right
    const Button* button = s.icon.get_component<Button>();
    // x = 200 lies in the laid-out span 180 to 230 but outside the drawn one, 280 to 330; x = 300
    // is the reverse, and misses.
    EXPECT_EQ(button_at(s.t.engine.scenes(), {200, 460}), button);
    EXPECT_EQ(button_at(s.t.engine.scenes(), {300, 460}), nullptr);
}

TEST(ImageTextureOffset, WrapsIntoOneTurnAndIgnoresValuesThatAreNotFinite) {
    struct Case {
        Vec2 set;
        Vec2 expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Wrapping keeps the fraction above the next lower whole number: -0.25 becomes 0.75 and 3
    // becomes 0. For -1e-9 that sum rounds to 1 in a float, which must still come out as 0. Each
    // axis is judged alone, so a NaN in x does not stop y from being set.
    const Case cases[] = {
        {{0.25f, 0.5f}, {0.25f, 0.5f}},  {{-0.25f, 1.75f}, {0.75f, 0.75f}},
        {{3.0f, -2.0f}, {0.0f, 0.0f}},   {{-1e-9f, 0.0f}, {0.0f, 0.0f}},
        {{nan, 0.125f}, {0.0f, 0.125f}}, {{0.5f, inf}, {0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        Image image("pattern");
        image.set_texture_offset(c.set);
        EXPECT_FLOAT_EQ(image.texture_offset().x, c.expected.x) << c.set.x << ", " << c.set.y;
        EXPECT_FLOAT_EQ(image.texture_offset().y, c.expected.y) << c.set.x << ", " << c.set.y;
        const Vec2 before = image.texture_offset();
        // The earlier offset has to survive, not fall back to zero; in the table the two look the
        // same because a new image starts at zero.
        image.set_texture_offset({nan, -inf});
        EXPECT_EQ(image.texture_offset(), before) << "not a number: kept";
    }
    AnimatedPanel s;
    s.icon.get_component<Image>()->set_texture_offset({1.5f, 0.0f});
    // The draw item carries the wrapped offset, 0.5, not the 1.5 that was set.
    EXPECT_EQ(s.only_item().texture_offset, (Vec2{0.5f, 0.0f}));
}

} // namespace
} // namespace engine::ui
