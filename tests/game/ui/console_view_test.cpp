// The on-screen log console as the game carries it: the newest lines that fit in the strip at
// the bottom of the screen, scrolling back, following new lines, clearing and hiding.
#include "game/ui/console_view.h"

#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/scroll_view.h"
#include "game/core/mobile_debug.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test boots the whole shipped game on a headless screen, writes through MobileDebug::Log,
// runs a frame and reads back what was drawn. The checks go by node name and text, so renaming the
// console's line nodes would make Lines() come back empty.
struct Console : ::testing::Test {
    testing_support::TestEngine t;
    std::unique_ptr<GameAssembly> game;

    Console() {
        // Set before the boot so that the game starts at this size; 540 is half of the 1080 that
        // the layout checks divide by, which gives their scale of 0.5.
        t.engine.headless_device().set_screen(engine::ScreenMetrics::full(540, 960));
        AssemblyOptions options;
        options.debug_console = true;
        game = game_testing::BootShippedGame(t.engine, t.clock, options);
    }

    void Write(int lines) {
        for (int i = 0; i < lines; ++i) {
            MobileDebug::Log("line " + std::to_string(i));
        }
        // The lines are read from a drawn frame, so one has to run before Lines() can see them.
        t.clock.run_frames(1);
    }

    // The console's lines drawn this frame, top to bottom.
    std::vector<engine::ui::UiDrawItem> Lines() {
        std::vector<engine::ui::UiDrawItem> lines;
        for (auto& item : engine::ui::collect_ui_draw_items(t.engine.scenes())) {
            if (item.node == "Line(Clone)" || item.node == "Line") {
                lines.push_back(item);
            }
        }
        return lines;
    }

    engine::ui::ScrollView& View() {
        auto views = t.engine.scenes().find_components<engine::ui::ScrollView>();
        EXPECT_EQ(views.size(), 1u);
        return *views.front();
    }

    void Click(std::string_view button) {
        engine::Node* node = t.engine.scenes().find(button);
        // ASSERT returns from Click alone; the calling test carries on after the recorded failure.
        ASSERT_NE(node, nullptr) << button;
        node->get_component<engine::ui::Button>()->click();
        t.clock.run_frames(1);
    }
};

TEST_F(Console, ShowsTheNewestLinesThatFitTheNewestAtTheBottomAndFollowsNewOnes) {
    ASSERT_NE(game, nullptr);
    Write(20);
    // Twenty lines are numbered 0 to 19 and eight fit, so the window runs from 12 to 19.
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.front().text, "12. line 12");
    EXPECT_EQ(lines.back().text, "19. line 19");
    EXPECT_EQ(lines.back().alignment, engine::ui::TextAlignment::Left)
        << "a log reads from the left";
    // Top to bottom, one line height apart, inside the strip at the bottom of the screen.
    const float scale = 540.0f / 1080.0f;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Screen y grows upwards, so the upper line minus the one below it gives a positive
        // distance.
        EXPECT_FLOAT_EQ(lines[i - 1].screen_rect.y - lines[i].screen_rect.y,
                        console_view::kLineHeight * scale);
    }
    EXPECT_GE(lines.back().screen_rect.y, 0.0f);
    EXPECT_LE(lines.front().screen_rect.y + lines.front().screen_rect.height,
              console_view::kStripHeight * scale);

    Write(1);
    EXPECT_EQ(Lines().back().text, "20. line 0");
    EXPECT_EQ(Lines().front().text, "13. line 13");
}

TEST_F(Console, ScrolledBackItStaysWhereTheReaderIsWhenLinesCome) {
    ASSERT_NE(game, nullptr);
    Write(20);
    View().set_position(1.0f); // the top of the content
    t.clock.run_frames(1);
    EXPECT_EQ(Lines().front().text, "0. line 0");
    // A view that followed would now show 15 to 22 of the 23 lines.
    Write(3);
    EXPECT_EQ(Lines().front().text, "0. line 0");
    EXPECT_EQ(Lines().size(), 8u);
}

TEST_F(Console, ItsButtonsClearTheLinesAndHideTheStrip) {
    ASSERT_NE(game, nullptr);
    Write(3);
    Click(console_view::kClearButton);
    EXPECT_TRUE(Lines().empty());
    // Clearing also restarts the numbering, so the next line is number 0 again.
    Write(2);
    EXPECT_EQ(Lines().front().text, "0. line 0");

    Click(console_view::kToggleButton);
    // Hiding stops the lines from being drawn, but the toggle has to stay in the scene to bring
    // them back.
    EXPECT_TRUE(Lines().empty());
    EXPECT_NE(t.engine.scenes().find(console_view::kToggleButton), nullptr);
    Click(console_view::kToggleButton);
    EXPECT_EQ(Lines().size(), 2u);
}

} // namespace

namespace {

TEST_F(Console, StaysWithItsLinesWhenTheBoardOpens) {
    ASSERT_NE(game, nullptr);
    Write(2);
    game->load_game();
    t.clock.run_frames(2);
    Write(1);
    // The two lines from before the board opened are still there and the count goes on at 2.
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines().back().text, "2. line 0");
}

} // namespace
