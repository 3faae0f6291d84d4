// What the pointer hits on the interface, and what the interface shows.
#include "engine/ui/hit_test.h"

#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_scaler.h"
#include "engine/ui/text.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

// A 540 x 960 screen with a canvas authored for 1080 x 1920 (scale 0.5): a panel covering the
// middle of the screen, holding a button; a bar at the bottom on a canvas below.
struct Screen {
    TestEngine t;
    Node& hud_root = t.scene().create_node("Hud");
    Node& menu_root = t.scene().create_node("Menu");
    Canvas& hud = hud_root.add_component<Canvas>();
    Canvas& menu = menu_root.add_component<Canvas>();
    Node& panel_node = menu_root.create_child("Shop");
    Panel& panel = panel_node.add_component<Panel>();
    Node& buy_node = panel_node.create_child("Buy");
    Button& buy = buy_node.add_component<Button>();
    Node& bar_node = hud_root.create_child("Bar");
    Image& bar = bar_node.add_component<Image>("bar");

    Screen() {
        t.engine.headless_device().set_screen(ScreenMetrics::full(540, 960));
        menu_root.add_component<ScreenScaler>(Vec2{1080.0f, 1920.0f}, 0.0f);
        menu.sorting_order = 10;
        hud_root.add_component<ScreenScaler>(Vec2{1080.0f, 1920.0f}, 0.0f);
        place(panel_node, {0.1f, 0.25f}, {0.9f, 0.75f});
        auto& button = buy_node.add_component<RectTransform>();
        button.size_delta = {200.0f, 100.0f};        // canvas units, centred in the panel
        place(bar_node, {0.0f, 0.0f}, {1.0f, 0.5f}); // under the panel's lower half too
    }
    static void place(Node& node, Vec2 min, Vec2 max) {
        auto& rect = node.add_component<RectTransform>();
        rect.anchor_min = min;
        rect.anchor_max = max;
        rect.size_delta = {0.0f, 0.0f};
    }
    // The walk's answer, checked against the kept elements' (one asker across the whole test).
    bool over(float x, float y) {
        const bool walked = is_over_interface(t.engine.scenes(), {x, y});
        EXPECT_EQ(kept.over(t.engine.scenes(), {x, y}), walked) << "at " << x << ", " << y;
        return walked;
    }
    InterfaceHits kept;
    Button* button(float x, float y) { return button_at(t.engine.scenes(), {x, y}); }
};

TEST(HitTest, TheTopmostElementTakesThePointer) {
    Screen s;
    EXPECT_TRUE(s.over(270, 480));
    EXPECT_EQ(s.button(270, 480), &s.buy); // the button: 100 x 50 pixels in the middle
    EXPECT_EQ(s.button(270 + 49, 480 + 24), &s.buy);
    EXPECT_EQ(s.button(270 + 51, 480), nullptr); // beside it: the panel, above the bar
    EXPECT_TRUE(s.over(270 + 51, 300));
    EXPECT_TRUE(s.over(10, 100));   // the bar alone
    EXPECT_FALSE(s.over(270, 900)); // nothing up there

    s.buy.set_interactable(false);
    EXPECT_EQ(s.button(270, 480), nullptr);
    EXPECT_TRUE(s.over(270, 480));
}

TEST(HitTest, HiddenOrPassThroughElementsAreNotHit) {
    Screen s;
    s.panel.hide();
    EXPECT_FALSE(s.over(270, 600));
    EXPECT_EQ(s.button(270, 480), nullptr);
    s.panel.show();
    s.menu.receives_pointer = false; // the panel's touch receiver switched off
    EXPECT_FALSE(s.over(270, 600));
    EXPECT_TRUE(s.over(270, 300)); // the bar below still is
    s.menu.receives_pointer = true;
    s.panel.blocks_pointer = false;
    EXPECT_FALSE(s.over(270, 600));
    EXPECT_EQ(s.button(270, 480), &s.buy);
    s.bar.set_raycast_target(false);
    EXPECT_FALSE(s.over(10, 100));
    s.bar.set_raycast_target(true);
    s.hud.set_enabled(false);
    EXPECT_FALSE(s.over(10, 100));
    s.hud.set_enabled(true);
    Canvas& off = s.bar_node.add_component<Canvas>(); // nearer the bar than the hud's, and off
    off.set_enabled(false);
    EXPECT_FALSE(s.over(10, 100));
}

TEST(HitTest, KeptElementsAnswerWithoutAWalkUntilTheLiveComponentsChange) {
    Screen s;
    const SceneTree& tree = s.t.engine.scenes();
    EXPECT_TRUE(s.kept.over(tree, {270, 480}));
    const std::uint64_t walks = tree.full_walks();
    for (int answer = 0; answer < 20; ++answer) {
        EXPECT_TRUE(s.kept.over(tree, {10, 100}));
        EXPECT_FALSE(s.kept.over(tree, {270, 900}));
    }
    EXPECT_EQ(tree.full_walks(), walks);
    EXPECT_EQ(s.kept.takes(), 1U);

    Node& popup = s.menu_root.create_child("Popup"); // a new element is found
    popup.add_component<Panel>();
    Screen::place(popup, {0.0f, 0.9f}, {1.0f, 1.0f});
    EXPECT_TRUE(s.over(270, 900));
    EXPECT_EQ(s.kept.takes(), 2U);
    popup.destroy();
    s.t.clock.run_frames(1);
    EXPECT_FALSE(s.over(270, 900));
}

TEST(DrawList, ListsShownImagesAndTextsByCanvasOrder) {
    Screen s;
    s.buy_node.add_component<Text>("<sprite=0>25");
    Image& hidden = s.hud_root.create_child("Off").add_component<Image>("off");
    hidden.set_enabled(false);
    auto fade = std::make_shared<AnimatorController>();
    fade->name = "Fade";
    fade->entry = "Show";
    AnimationClip show;
    show.name = "Show";
    show.length = 1.0;
    show.tracks = {{AnimatedProperty::Alpha, {{0.0, 0.0f}, {1.0, 1.0f}}}};
    fade->clips = {show};
    s.panel_node.add_component<Animator>(fade);
    s.panel_node.get_component<Animator>()->advance(0.25);

    const auto items = collect_ui_draw_items(s.t.engine.scenes());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].node, "Bar"); // the lower canvas first, though built later
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Image);
    EXPECT_EQ(items[0].sprite, "bar");
    EXPECT_EQ(items[0].screen_rect, (Rect{0, 0, 540, 480}));
    EXPECT_EQ(items[1].node, "Buy");
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "<sprite=0>25");
    EXPECT_EQ(items[1].sorting_order, 10);
    EXPECT_EQ(items[1].screen_rect, (Rect{220, 455, 100, 50}));
    EXPECT_FLOAT_EQ(items[1].opacity, 0.25f); // the panel's fade reaches its children

    s.panel.hide();
    EXPECT_EQ(collect_ui_draw_items(s.t.engine.scenes()).size(), 1u);
}

} // namespace
} // namespace engine::ui
