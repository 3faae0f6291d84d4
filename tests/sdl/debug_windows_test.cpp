// The engine's debug windows drawn with Dear ImGui in a real window: a window is drawn where it
// was placed over the game, a click on its button reaches the button and not the game, and
// without any window listed nothing is drawn.
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "tests/sdl/sdl_test_window.h"

#include <SDL.h>

// (window_test.cpp, in the same program, keeps LeakSanitizer off SDL's D-Bus allocations.)

namespace {

using sdl_testing::pixel;
using sdl_testing::Rgb;
using sdl_testing::SdlWindowTest;

const Rgb kBackground{30, 60, 90};

// A debug window at (40, 70), 300 x 500, with one button at (20, 100) in it, 120 x 40.
class ProbeWindow : public engine::Component {
public:
    int presses = 0;

protected:
    void on_frame(double) override {
        engine::DebugGui& gui = engine().debug_gui();
        gui.begin_window("Probe", {40.0f, 70.0f}, {300.0f, 500.0f}, 20.0f);
        gui.label("Hello");
        if (gui.button_at("Press me", {20.0f, 100.0f, 120.0f, 40.0f})) {
            ++presses;
        }
        gui.end_window();
    }
};

class PressCounter : public engine::Component {
public:
    int downs = 0;

protected:
    void on_frame(double) override {
        if (engine().pointer().pressed_this_frame() || engine().pointer().released_this_frame()) {
            ++downs;
        }
    }
};

void push_mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

class DebugWindowsTest : public SdlWindowTest {
protected:
    void SetUp() override {
        SdlWindowTest::SetUp();
        if (platform != nullptr) {
            platform->set_background({30 / 255.0f, 60 / 255.0f, 90 / 255.0f, 1.0f});
            platform->enable_debug_windows();
        }
    }
};

TEST_F(DebugWindowsTest, AWindowIsDrawnWhereItWasPlacedAndItsButtonTakesTheClick) {
    engine::Node& node = scene().create_node("Probe");
    ProbeWindow& probe = node.add_component<ProbeWindow>();
    PressCounter& game = node.add_component<PressCounter>();
    run_frames(2);
    ASSERT_TRUE(platform->debug_windows()->shown());

    const engine::RgbImage frame = engine->device().capture_screen();
    ASSERT_TRUE(frame.valid());
    const Rgb inside = pixel(frame, 200, 400);
    EXPECT_NE(inside, kBackground) << "the window covers the game";
    EXPECT_LT(inside.r + inside.g + inside.b, 120) << "a dark window";
    EXPECT_EQ(pixel(frame, 20, 400), kBackground) << "left of the window";
    EXPECT_EQ(pixel(frame, 200, 600), kBackground) << "below the window";

    push_mouse(SDL_MOUSEMOTION, 100, 190);
    run_frames(1);
    push_mouse(SDL_MOUSEBUTTONDOWN, 100, 190);
    push_mouse(SDL_MOUSEBUTTONUP, 100, 190);
    run_frames(3);
    EXPECT_EQ(probe.presses, 1);
    EXPECT_EQ(game.downs, 0) << "a click on the window does not reach the game";

    push_mouse(SDL_MOUSEBUTTONDOWN, 450, 800);
    push_mouse(SDL_MOUSEBUTTONUP, 450, 800);
    run_frames(2);
    EXPECT_EQ(probe.presses, 1);
    EXPECT_EQ(game.downs, 1) << "a click beside it does";
}

TEST_F(DebugWindowsTest, WithNoWindowListedNothingIsDrawn) {
    run_frames(2);
    EXPECT_FALSE(platform->debug_windows()->shown());
    const engine::RgbImage frame = engine->device().capture_screen();
    EXPECT_EQ(pixel(frame, 200, 400), kBackground);
}

} // namespace
