// The pointer on the interface's elements: a slider follows it from the press, a scroll view
// scrolls by drag (then clicking nothing) and by wheel, an input field edits from a press on it
// until enter or a press elsewhere; a panel above an element keeps the pointer from it.
#include "platform/sdl/pointer_router.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::Vec2;

// A canvas of the headless screen's pixels (no scaler), with elements placed by their
// bottom-left corner.
struct Interface {
    testing_support::TestEngine t;
    engine::Node* canvas = nullptr;
    sdl::PointerRouter router;

    Interface() {
        t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1000, 1000));
        canvas = &t.scene().create_node("Canvas");
        canvas->add_component<engine::ui::Canvas>();
    }

    engine::Node& element(const std::string& name, Vec2 corner, Vec2 size,
                          engine::Node* parent = nullptr) {
        engine::Node& node = (parent != nullptr ? *parent : *canvas).create_child(name);
        auto& rect = node.add_component<engine::ui::RectTransform>();
        rect.anchor_min = rect.anchor_max = rect.pivot = {0.0f, 0.0f};
        rect.size_delta = size;
        rect.anchored_position = corner;
        return node;
    }

    void drag(Vec2 from, Vec2 to) {
        router.press(t.engine.scenes(), from);
        router.move(t.engine.scenes(), {(from.x + to.x) / 2, (from.y + to.y) / 2});
        router.release(t.engine.scenes(), to);
    }
};

TEST(PointerRouter, ASliderFollowsThePointerFromThePressOnAndStopsAtItsEnds) {
    Interface ui;
    auto& slider = ui.element("Volume", {100, 100}, {400, 40}).add_component<engine::ui::Slider>();
    ui.t.clock.run_frames(1);
    ui.router.press(ui.t.engine.scenes(), {200, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    ui.router.move(ui.t.engine.scenes(), {400, 300}); // off the slider, still held
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    ui.router.release(ui.t.engine.scenes(), {900, 300});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    ui.router.move(ui.t.engine.scenes(), {100, 120}); // released: no longer follows
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST(PointerRouter, AScrollViewScrollsByDragWithoutClickingAndByWheel) {
    Interface ui;
    engine::Node& list = ui.element("List", {0, 0}, {1000, 500});
    auto& view = list.add_component<engine::ui::ScrollView>();
    view.set_content_height(1500.0f);
    view.set_viewport_height(500.0f); // 1000 units to scroll, starting at the top
    engine::Node& row = ui.element("Row", {0, 0}, {1000, 100}, &list);
    row.add_component<engine::ui::Image>("row");
    int clicks = 0;
    auto clicked = row.add_component<engine::ui::Button>().on_click.connect([&] { ++clicks; });
    ui.t.clock.run_frames(1);

    ui.drag({500, 50}, {500, 55}); // under the drag threshold: a click
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(view.position(), 1.0f);

    ui.drag({500, 50}, {500, 250}); // the content moves up 200: further down it
    EXPECT_EQ(clicks, 1) << "a drag that scrolls clicks nothing";
    EXPECT_NEAR(view.content_offset(), 200.0f, 1e-3) << "the content follows from the press";

    ui.router.wheel(ui.t.engine.scenes(), {500, 300}, 1.0f); // one notch up: back to the top
    ui.router.wheel(ui.t.engine.scenes(), {500, 300}, 1.0f);
    ui.router.wheel(ui.t.engine.scenes(), {500, 300}, 1.0f);
    EXPECT_FLOAT_EQ(view.position(), 1.0f);
    ui.router.wheel(ui.t.engine.scenes(), {500, 300}, -2.0f);
    EXPECT_NEAR(view.content_offset(), 2.0f * sdl::PointerRouter::kWheelStep, 1e-3);
    ui.router.wheel(ui.t.engine.scenes(), {500, 700}, -2.0f); // not over the list
    EXPECT_NEAR(view.content_offset(), 2.0f * sdl::PointerRouter::kWheelStep, 1e-3);
}

TEST(PointerRouter, AnInputFieldEditsFromAPressOnItUntilEnterOrAPressElsewhere) {
    Interface ui;
    auto& field = ui.element("Name", {100, 800}, {600, 80}).add_component<engine::ui::InputField>();
    field.set_character_limit(6);
    std::vector<std::string> ended;
    auto on_end =
        field.on_end_edit.connect([&](const std::string& text) { ended.push_back(text); });
    std::vector<bool> text_input;
    ui.router.on_text_input = [&](bool on) { text_input.push_back(on); };
    ui.t.clock.run_frames(1);

    ui.router.type(ui.t.engine.scenes(), "ignored"); // not editing yet
    EXPECT_EQ(field.text(), "");
    ui.router.press(ui.t.engine.scenes(), {200, 820});
    ui.router.release(ui.t.engine.scenes(), {200, 820});
    ui.router.type(ui.t.engine.scenes(), "Zoë");
    ui.router.type(ui.t.engine.scenes(), "lle!");
    EXPECT_EQ(field.text(), "Zoëlle") << "cut at the limit of six letters";
    for (int i = 0; i < 4; ++i) {
        ui.router.backspace(ui.t.engine.scenes());
    }
    EXPECT_EQ(field.text(), "Zo") << "backspace takes whole letters";
    ui.router.enter(ui.t.engine.scenes());
    EXPECT_EQ(ended, std::vector<std::string>{"Zo"});

    ui.router.press(ui.t.engine.scenes(), {200, 820});
    ui.router.press(ui.t.engine.scenes(), {900, 100}); // elsewhere
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo", "Zo"}));
    EXPECT_EQ(text_input, (std::vector<bool>{true, false, true, false}));
}

TEST(PointerRouter, APanelAboveAnElementKeepsThePointerFromIt) {
    Interface ui;
    auto& slider = ui.element("Volume", {100, 100}, {400, 40}).add_component<engine::ui::Slider>();
    ui.element("Shop", {0, 0}, {1000, 1000}).add_component<engine::ui::Panel>();
    ui.t.clock.run_frames(1);
    ui.router.press(ui.t.engine.scenes(), {300, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

} // namespace
