// The desktop window: its size, the frame loop's pause, resume and quit, the back key, a click
// reaching a button, and the message printed when there is no display.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/window_options.h"
#include "tests/sdl/sdl_test_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// SDL 2.26 unloads libdbus when its video quits without shutting D-Bus down, and LeakSanitizer
// then reports D-Bus's own bookkeeping as leaked (libsdl-org/SDL#8272, fixed in later SDLs by
// keeping the library loaded). Those allocations are not ours: this program ignores them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using sdl_testing::SdlWindowTest;

class ApplicationEvents : public engine::Component {
public:
    std::vector<std::string> seen;

protected:
    void on_paused(bool paused) override { seen.push_back(paused ? "paused" : "resumed"); }
    void on_focused(bool focused) override { seen.push_back(focused ? "focused" : "unfocused"); }
    void on_quitting() override { seen.push_back("quitting"); }
};

void push_window_event(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void push_key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void push_click(int x, int y) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

TEST_F(SdlWindowTest, OpensAPortraitWindowWhoseDrawableIsTheEnginesScreen) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(platform->window().window(), &width, &height);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    EXPECT_TRUE(SDL_GetWindowFlags(platform->window().window()) & SDL_WINDOW_RESIZABLE);
    const engine::ScreenMetrics screen = engine->device().screen();
    EXPECT_EQ(screen.width, platform->window().pixel_width());
    EXPECT_EQ(screen.height, platform->window().pixel_height());
    EXPECT_GE(screen.width, 540);
}

TEST_F(SdlWindowTest, MinimisingPausesAndStopsTheFramesRestoringResumesClosingQuits) {
    auto& events = scene().create_node("App").add_component<ApplicationEvents>();
    sdl::FrameLoop loop(*engine, *platform);
    ASSERT_TRUE(loop.run_frame());
    events.seen.clear(); // the window's own first events (shown, focused)
    const std::uint64_t frames = engine->time().frame;

    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(loop.run_frame());
    EXPECT_TRUE(platform->minimised());
    EXPECT_EQ(engine->time().frame, frames) << "no frame runs while minimised";

    push_window_event(SDL_WINDOWEVENT_RESTORED);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(loop.run_frame());
    EXPECT_EQ(engine->time().frame, frames + 1);
    EXPECT_LE(engine->time().delta, 0.25) << "the minimised time is not game time";

    push_window_event(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(loop.run_frame());
    EXPECT_TRUE(engine->has_quit());
    // The X server may add focus changes of its own around the minimising: the pushed focus
    // loss must come after the resume, and the rest must come in order.
    std::vector<std::string> without_focus;
    for (const std::string& seen : events.seen) {
        if (seen != "unfocused") {
            without_focus.push_back(seen);
        }
    }
    EXPECT_EQ(without_focus, (std::vector<std::string>{"paused", "resumed", "paused", "quitting"}));
    const auto resumed = std::find(events.seen.begin(), events.seen.end(), "resumed");
    EXPECT_NE(std::find(resumed, events.seen.end(), "unfocused"), events.seen.end())
        << "the focus loss after the restore reaches the game";
}

TEST_F(SdlWindowTest, EscapeCallsTheBackKeyOncePerPress) {
    int backs = 0;
    platform->on_back = [&backs] { ++backs; };
    push_key(SDLK_ESCAPE);
    push_key(SDLK_a);
    run_frames(1);
    EXPECT_EQ(backs, 1);
    push_key(SDLK_ESCAPE);
    run_frames(1);
    EXPECT_EQ(backs, 2);
}

TEST_F(SdlWindowTest, AClickReachesTheButtonUnderItWithYFlipped) {
    // Buttons in the top and bottom halves of the screen: a click near the top of the window
    // (small window y) must press the top one.
    engine::Node& canvas = scene().create_node("Canvas");
    canvas.add_component<engine::ui::Canvas>();
    std::vector<std::string> clicked;
    std::vector<engine::Connection> connections;
    for (const auto& [name, anchor] :
         {std::pair{"Top", engine::ui::Vec2{0.5f, 0.75f}}, {"Bottom", {0.5f, 0.25f}}}) {
        engine::Node& node = canvas.create_child(name);
        auto& rect = node.add_component<engine::ui::RectTransform>();
        rect.anchor_min = rect.anchor_max = anchor;
        rect.size_delta = {200.0f, 200.0f};
        node.add_component<engine::ui::Image>("button_test");
        auto& button = node.add_component<engine::ui::Button>();
        connections.push_back(button.on_click.connect(
            [&clicked, name = std::string(name)] { clicked.push_back(name); }));
    }
    run_frames(1);
    push_click(270, 240); // a quarter down the window
    run_frames(1);
    EXPECT_EQ(clicked, std::vector<std::string>{"Top"});
}

TEST(WindowOptions, ReadsWindowSizes) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> size;
    };
    for (const Case& c :
         {Case{"540x960", std::pair{540, 960}}, Case{"1080X1920", std::pair{1080, 1920}},
          Case{"540", std::nullopt}, Case{"x960", std::nullopt}, Case{"540x", std::nullopt},
          Case{"50x960", std::nullopt}, Case{"540x960x2", std::nullopt},
          Case{"-540x960", std::nullopt}}) {
        int width = 0;
        int height = 0;
        std::string error;
        const bool read = sdl::parse_window_size(c.text, width, height, error);
        EXPECT_EQ(read, c.size.has_value()) << c.text;
        if (c.size) {
            EXPECT_EQ(std::pair(width, height), *c.size) << c.text;
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
}

TEST(NoDisplay, TheWindowCannotOpenAndTheMessageNamesBothWaysToRun) {
    const std::string message = sdl::no_display_message("No available video device");
    EXPECT_NE(message.find("No available video device"), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    EXPECT_NE(message.find("xvfb-run"), std::string::npos) << message;

    // Pointed at a display that does not exist, opening fails with that message.
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    setenv("DISPLAY", ":9876", 1);
    std::string error;
    sdl::WindowOptions options;
    options.audio = false;
    auto platform = sdl::SdlPlatform::open(options, error);
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    if (platform != nullptr) {
        GTEST_SKIP() << "a video driver other than X11 opened a window ("
                     << SDL_GetCurrentVideoDriver() << ")";
    }
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("xvfb-run"), std::string::npos) << error;
}

} // namespace
