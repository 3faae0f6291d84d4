// The main screen and two of its screens drawn in a real window with the game's art: the
// free-plant badge appears on the plants button when a free plant is offered, and a boost's
// indicator with its countdown appears at the bottom-left corner when the boost starts (before
// either, those places show the screen's sand); the plant shop draws a buyable plant's button
// green and a locked one's grey; the level screen's Continue shows on a level up and goes when
// it closes; the options draw the tab shown in green.
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assembly/game_assembly.h"
#include "game/assembly/game_panel_ui.h"
#include "game/assembly/options_screens.h"
#include "game/board/item_ui.h"
#include "game/board/items_manager.h"
#include "game/board/level_menu_ui.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "platform/sdl/art_textures.h"
#include "tests/sdl/sdl_test_window.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using sdl_testing::pixel;
using sdl_testing::Rgb;

class MainScreenWindow : public sdl_testing::SdlWindowTest {
protected:
    void SetUp() override {
        SdlWindowTest::SetUp();
        if (platform == nullptr) {
            return;
        }
        // Kept between runs, so that the pictures are drawn once.
        sdl::upload_art(platform->textures(), {},
                        std::filesystem::temp_directory_path() / "florimbo-main-screen-art");
        AssemblyOptions options;
        options.assets_dir = GameAssembly::default_assets_dir();
        std::string error;
        game = GameAssembly::create(*engine, options, error);
        ASSERT_NE(game, nullptr) << error;
        LanguageManager::Instance()->systemLanguage = [] { return SystemLanguage::English; };
        game->boot();
        run_frames(2);
        TutorialManager::Instance()->FinishAll(); // every button there, no overlay
        game->load_game();
        run_frames(30); // the panels' opening clips and the scene change are over
        const auto panels = engine->scenes().find_components<GamePanelUI>();
        ASSERT_FALSE(panels.empty());
        panel = panels.front();
    }

    void TearDown() override {
        game.reset();
        SdlWindowTest::TearDown();
    }

    // How many pixels of `node`'s rectangle satisfy `test` in the frame drawn now.
    int Count(const engine::Node& node, const std::function<bool(Rgb)>& test) {
        const engine::RgbImage frame = engine->device().capture_screen();
        const engine::ui::Rect rect =
            node.get_component<engine::ui::RectTransform>()->screen_rect();
        int count = 0;
        for (int y = 0; y < static_cast<int>(rect.height); ++y) {
            for (int x = 0; x < static_cast<int>(rect.width); ++x) {
                const int px = static_cast<int>(rect.x) + x;
                const int py = frame.height - 1 - (static_cast<int>(rect.y) + y);
                if (px >= 0 && py >= 0 && px < frame.width && py < frame.height) {
                    count += test(pixel(frame, px, py)) ? 1 : 0;
                }
            }
        }
        return count;
    }

    static bool Red(Rgb at) { return at.r > 170 && at.g < 90 && at.b < 90; }
    static bool Green(Rgb at) { return at.g > 150 && at.r < 150 && at.b < 120; }
    static bool White(Rgb at) { return at.r > 220 && at.g > 220 && at.b > 220; }
    static bool Dark(Rgb at) { return at.r < 110 && at.g < 90 && at.b < 80; }

    std::unique_ptr<GameAssembly> game;
    GamePanelUI* panel = nullptr;
};

TEST_F(MainScreenWindow, TheFreeBadgeIsDrawnOnlyWhileAFreePlantIsOffered) {
    ASSERT_NE(panel, nullptr);
    const engine::Node& badge = *panel->freeObject;
    EXPECT_EQ(Count(badge, Red), 0) << "no free plant yet";

    ItemsManager::Instance()->getItemInfo(1)->isFree = true;
    ItemsManager::Instance()->onItemFree.publish();
    run_frames(1);
    EXPECT_GT(Count(badge, Red), 200) << "the red tag over the plants button";
    EXPECT_GT(Count(badge, White), 5) << "its exclamation mark";
}

TEST_F(MainScreenWindow, ABoostsIndicatorAndItsCountdownAreDrawnWhileItRuns) {
    ASSERT_NE(panel, nullptr);
    const engine::Node& time = panel->speedTime->node();
    EXPECT_EQ(Count(time, White), 0) << "no boost yet: the sand of the screen";
    EXPECT_EQ(Count(time, Dark), 0);

    BonoManager::Instance()->StartBoost(BonoManager::UpgradeType::Speed);
    run_frames(2);
    EXPECT_EQ(panel->speedTime->text().size(), 5u) << panel->speedTime->text();
    EXPECT_GT(Count(time, Dark), 500) << "the indicator's dark pill";
    EXPECT_GT(Count(time, White), 100) << "the countdown's digits";
}

TEST_F(MainScreenWindow, ThePlantShopDrawsTheBuyableCardsButtonGreenAndALockedOneGrey) {
    ASSERT_NE(panel, nullptr);
    MenuButtonsController::Instance()->ShowPanel("Shop");
    run_frames(30);
    const auto cards = engine->scenes().find_components<ItemUI>();
    ASSERT_GE(cards.size(), 2u);
    // A fresh game: the first plant is for gold, the next one not reached yet.
    const engine::Node* buy =
        cards[0]->buttonImage != nullptr ? &cards[0]->buttonImage->node() : nullptr;
    const engine::Node* locked =
        cards[1]->buttonImage != nullptr ? &cards[1]->buttonImage->node() : nullptr;
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_GT(Count(*buy, Green), 1000) << "the gold price's green button";
    EXPECT_EQ(Count(*locked, Green), 0) << "a locked plant's grey button";
}

TEST_F(MainScreenWindow, TheLevelScreenShowsItsContinueButtonOnALevelUpAndGoesWhenItCloses) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(MenuButtonsController::Instance()->isPanelOpened(LevelMenuUI::kPanel));
    GoldManager::Instance()->AddCoins(100000, CoinType::XP, false);
    run_frames(60); // its opening clip
    const auto screens = engine->scenes().find_components<LevelMenuUI>();
    ASSERT_EQ(screens.size(), 1u) << "the level screen opened by itself";
    const engine::Node* close = engine->scenes().find(std::string(LevelMenuUI::kCloseButton));
    ASSERT_NE(close, nullptr);
    const int shown = Count(*close, Green);
    EXPECT_GT(shown, 1000) << "the level screen's green Continue";

    screens.front()->Close();
    run_frames(30);
    EXPECT_FALSE(MenuButtonsController::Instance()->isPanelOpened(LevelMenuUI::kPanel));
    // Closed: the board shows there again, whose cells' green edges are all that is left.
    EXPECT_LT(Count(*close, Green), shown / 4);
}

TEST_F(MainScreenWindow, TheOptionsDrawTheTabShownGreenAndSwitchOnATap) {
    ASSERT_NE(panel, nullptr);
    MenuButtonsController::Instance()->ShowPanel("Options");
    run_frames(30);
    const engine::Node* stats =
        engine->scenes().find(std::string(options_screens::kStatsTabButton));
    const engine::Node* settings =
        engine->scenes().find(std::string(options_screens::kSettingsTabButton));
    ASSERT_NE(stats, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_GT(Count(*stats, Green), 1000) << "the statistics tab, shown first";
    EXPECT_EQ(Count(*settings, Green), 0);

    ASSERT_TRUE(settings->get_component<engine::ui::Button>()->click());
    run_frames(2);
    EXPECT_EQ(Count(*stats, Green), 0);
    EXPECT_GT(Count(*settings, Green), 1000) << "the settings tab, tapped";
}

} // namespace
