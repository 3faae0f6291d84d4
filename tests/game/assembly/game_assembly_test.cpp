// The game as assembled from the shipped assets: the headless boot, the "Game" scene with its
// music, every registered panel shown and hidden by name, a panel popping open over its drifting
// pattern, a toast, the reward pop-up and its close button, and the back key on screens and on
// the bare board.
#include "game/assembly/game_assembly.h"

#include "engine/ads/headless_ad_network.h"
#include "engine/audio/headless_audio.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/bono_manager.h"
#include "game/economy/reward_menu_ui.h"
#include "game/store/ads_manager.h"
#include "game/store/google_ads_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "game/ui/panel_registry.h"
#include "game/ui/resource_manager.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Boots a fresh game on a headless engine for each test and drives it as a player would: by
// showing panels, pressing buttons and the back key, and letting the test clock run. Booting stops
// at the start menu; tests that need the board call LoadGame first. The managers are reached
// through their Instance() calls, so they belong to the game the fixture has just built. Most
// tests end by requiring an empty log of errors and warnings, which catches trouble that no other
// check looks for.
struct Assembled : ::testing::Test {
    testing_support::TestEngine t;
    // Declared after the engine because booting uses the engine and its clock, and so that the
    // game is destroyed before them.
    std::unique_ptr<GameAssembly> game;

    // A failed boot leaves a null pointer here, and a constructor cannot end the test, so the
    // tests check the pointer before they use it.
    Assembled() : game(game_testing::BootShippedGame(t.engine, t.clock)) {}

    // Loads "Game" and runs its first frame, so that every panel has been hidden at start.
    MenuButtonsController& LoadGame() {
        game->load_game();
        t.clock.run_frames(2);
        MenuButtonsController* controller = MenuButtonsController::Instance();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    // The press is followed by one frame so that its effect can be checked as soon as this
    // returns.
    void Back() {
        game->press_back();
        t.clock.run_frames(1);
    }

    // Reads the panels file again, apart from the running game, so that the test has its own list
    // to hold the controller against. A file that fails to load is recorded as a failure with the
    // loader's message, and an empty registry is returned.
    PanelRegistry Registry() const {
        std::string error;
        auto registry = PanelRegistry::Load(GameAssembly::default_assets_dir() / kPanelsFile,
                                            GameScene::PanelsTheCodeNames(), error);
        EXPECT_TRUE(registry) << error;
        return registry ? *registry : PanelRegistry{};
    }

    // Errors and warnings both: the shipped assembly should have nothing to complain about.
    std::vector<std::string> Errors() const {
        // Errors go in before warnings, so the front line that the tests print on failure is an
        // error whenever there is one.
        std::vector<std::string> lines = t.log.texts(engine::LogLevel::Error);
        for (std::string& line : t.log.texts(engine::LogLevel::Warning)) {
            lines.push_back(std::move(line));
        }
        return lines;
    }
};

TEST_F(Assembled, BootsHeadlessWithTheShippedAssetsAndBuildsTheStartMenuUnderTheKeptRoot) {
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->boot_object(), nullptr);
    ResourceManager* resources = ResourceManager::Instance();
    ASSERT_NE(resources, nullptr);
    ASSERT_NE(resources->Root(), nullptr);
    EXPECT_EQ(resources->GetCurrentMenu(), "MainMenu(Clone)");
    EXPECT_EQ(t.engine.scenes().active_scene()->name(), "Boot");
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(Assembled, LoadingGameStartsTheMusicAndKeepsTheRoot) {
    ASSERT_NE(game, nullptr);
    LoadGame();
    EXPECT_EQ(t.engine.scenes().active_scene()->name(), "Game");
    // The cast is to a reference, so an engine with another audio backend would throw here and
    // fail the test.
    const auto& voices = dynamic_cast<engine::HeadlessAudio&>(t.engine.audio()).voices();
    EXPECT_TRUE(std::any_of(voices.begin(), voices.end(), [](const auto& voice) {
        return voice.group == "Music" && !voice.stopped;
    }));
    // The reward pop-up, hidden at start, played nothing.
    EXPECT_TRUE(std::none_of(voices.begin(), voices.end(),
                             [](const auto& voice) { return voice.clip == "reward_twinkle"; }));
    ASSERT_NE(ResourceManager::Instance()->Root(), nullptr);
    // The start menu was built during boot, and finding it now shows that it outlived the change
    // of scene.
    EXPECT_NE(t.engine.scenes().find("MainMenu(Clone)"), nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(Assembled, ABoostBoughtOnTheBoardCountsDownAndEnds) {
    ASSERT_NE(game, nullptr);
    LoadGame();
    BonoManager* bono = BonoManager::Instance();
    ASSERT_NE(bono, nullptr);
    bono->StartBoost(BonoManager::UpgradeType::Speed);
    const int started = bono->BoostTimeLeft(BonoManager::UpgradeType::Speed);
    t.clock.run_for(10.0);
    EXPECT_EQ(bono->BoostTimeLeft(BonoManager::UpgradeType::Speed), started - 10);
    // Ten seconds are already used up, so running the full starting time again ends ten seconds
    // past the boost's end, clear of any rounding at the boundary.
    t.clock.run_for(started);
    EXPECT_FALSE(bono->inBoost(BonoManager::UpgradeType::Speed));
}

TEST_F(Assembled, EveryRegisteredPanelShowsAndHidesByNameWithItsTitle) {
    ASSERT_NE(game, nullptr);
    MenuButtonsController& panels = LoadGame();
    const PanelRegistry registry = Registry();
    // Equal sizes, together with the loop below showing each registered name, tie the controller's
    // panels to the file in both directions.
    ASSERT_EQ(panels.panels.size(), registry.panels.size());
    EXPECT_FALSE(panels.isSomePanelOpened());
    for (const PanelEntry& entry : registry.panels) {
        SCOPED_TRACE(entry.name);
        panels.ShowPanel(entry.name);
        t.clock.run_frames(1);
        EXPECT_TRUE(panels.isPanelOpened(entry.name));
        // An entry has two names: the controller opens the panel by "name", while the scene node
        // is found by "object".
        const engine::Node* title = t.engine.scenes().find(entry.object)->find_child("Title");
        ASSERT_NE(title, nullptr);
        const std::string text = title->get_component<engine::ui::Text>()->text();
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, "Null");
        panels.HidePanel(entry.name);
        t.clock.run_frames(1);
        // Each panel must be gone before the next is shown; otherwise one left open would hide a
        // fault in the ones after it.
        EXPECT_FALSE(panels.isSomePanelOpened());
    }
    // Each screen's close button hides it.
    panels.ShowPanel("Shop");
    ASSERT_TRUE(engine::ui::press_button(t.engine.scenes(), "ShopScreenClose"));
    // No frame runs between the press and this check, so the button has to hide the screen at
    // once.
    EXPECT_FALSE(panels.isPanelOpened("Shop"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(Assembled, AShownPanelPopsOpenOverItsFaintPatternThatDrifts) {
    ASSERT_NE(game, nullptr);
    MenuButtonsController& panels = LoadGame();
    // Returns a copy of the first item drawn for the node, so one taken earlier can be compared
    // with a later one. If nothing is drawn it records a failure and returns a default item, which
    // lets the test carry on.
    const auto drawn = [this](std::string_view node) {
        for (const engine::ui::UiDrawItem& item :
             engine::ui::collect_ui_draw_items(t.engine.scenes())) {
            if (item.node == node) {
                return item;
            }
        }
        ADD_FAILURE() << "nothing drawn on " << node;
        return engine::ui::UiDrawItem{};
    };
    panels.ShowPanel("Shop");
    // Two frames are enough for the panel to be drawn but leave it partway through opening. The
    // full second below lets the animation finish.
    t.clock.run_frames(2);
    const engine::ui::UiDrawItem opening = drawn("ShopScreen");
    // screen_rect is the rectangle as laid out and drawn_rect the one after the opening
    // animation's scale, so the two agree only once the panel is fully open.
    EXPECT_LT(opening.drawn_rect.width, opening.screen_rect.width) << "smaller while it opens";
    EXPECT_LT(opening.opacity, 1.0f);
    const engine::ui::Vec2 offset = drawn("Pattern").texture_offset;
    t.clock.run_for(1.0);
    const engine::ui::UiDrawItem open = drawn("ShopScreen");
    EXPECT_EQ(open.drawn_rect, open.screen_rect);
    EXPECT_FLOAT_EQ(open.opacity, 1.0f);
    EXPECT_GT(drawn("Pattern").texture_offset.x, offset.x) << "it drifts";
    const engine::Node* pattern = t.engine.scenes().find("ShopScreen")->find_child("Pattern");
    ASSERT_NE(pattern, nullptr);
    // The pattern is decoration, so it must not be a target for touches meant for the panel's
    // controls.
    EXPECT_FALSE(pattern->get_component<engine::ui::Image>()->raycast_target());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(Assembled, AToastShowsAndGoesAfterOneAndAHalfSeconds) {
    ASSERT_NE(game, nullptr);
    LoadGame();
    Alerter* alerts = Alerter::Instance();
    ASSERT_NE(alerts, nullptr);
    Alerter::Show(LanguageManager::Instance()->GetText("Alert_Gold"), "GoldNeeded");
    engine::Node* toast = alerts->ToastFor("GoldNeeded");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->get_component<engine::ui::Text>()->text(), "Not enough gold!");
    // The checks at one and two seconds lie on either side of the toast's one and a half, so
    // neither depends on the exact frame in which it goes.
    t.clock.run_for(1.0);
    EXPECT_EQ(alerts->ToastCount(), 1u);
    t.clock.run_for(1.0);
    EXPECT_EQ(alerts->ToastCount(), 0u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(Assembled, TheRewardPopUpOpensWithItsEntryAndItsCloseButtonClosesIt) {
    ASSERT_NE(game, nullptr);
    MenuButtonsController& panels = LoadGame();
    RewardMenuUI* popup = RewardMenuUI::Instance();
    ASSERT_NE(popup, nullptr);
    popup->OpenReward(RewardMenuUI::RewardType::Gems, "x20");
    t.clock.run_for(1.0);
    EXPECT_TRUE(panels.isPanelOpened("Reward"));
    EXPECT_EQ(popup->infoText->text(), "x20");
    EXPECT_TRUE(popup->particles.front()->active_self());
    EXPECT_EQ(popup->rewardText->text(), LanguageManager::Instance()->GetText("RewardType_Gems"));
    // The opening clip played the sound "Reward" (its clip "reward_twinkle").
    const auto clips = dynamic_cast<engine::HeadlessAudio&>(t.engine.audio()).clips_started();
    // A second has passed since the pop-up opened, so the test looks among the clips started, not
    // at what is still playing.
    EXPECT_NE(std::find(clips.begin(), clips.end(), "reward_twinkle"), clips.end());
    ASSERT_TRUE(engine::ui::press_button(t.engine.scenes(), GameScene::kRewardClose));
    EXPECT_FALSE(panels.isPanelOpened("Reward"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(Assembled, TheBackKeyClosesTheOpenScreenAndOnTheBareBoardTogglesTheExitPrompt) {
    ASSERT_NE(game, nullptr);
    MenuButtonsController& panels = LoadGame();
    panels.ShowPanel("Shop");
    t.clock.run_frames(1);
    Back();
    EXPECT_FALSE(panels.isSomePanelOpened()); // closed, and no exit prompt over the board
    // The same key now finds nothing open, so it brings up the exit prompt, and the next press
    // takes that away again.
    Back();
    EXPECT_TRUE(panels.isPanelOpened("Exit"));
    Back();
    EXPECT_FALSE(panels.isSomePanelOpened());
    // A screen of two names closes under the one the key closes.
    panels.ShowPanel("TimeTravel");
    t.clock.run_frames(1);
    Back();
    EXPECT_FALSE(panels.isSomePanelOpened());
    // The key counts in one frame only.
    t.clock.run_frames(3);
    // Without this a press still counted in a later frame would go unnoticed: with the board bare
    // again, it would open the exit prompt.
    EXPECT_FALSE(panels.isSomePanelOpened());
}

TEST_F(Assembled, TheBackKeyDuringAVideoClosesItAsASkipAndNotTheBoardBehind) {
    ASSERT_NE(game, nullptr);
    MenuButtonsController& panels = LoadGame();
    auto& network = dynamic_cast<engine::HeadlessAdNetwork&>(t.engine.ads());
    int rewards = 0;
    std::vector<std::string> skipped;
    // The handler writes to "skipped" by reference; the list is declared before the connection and
    // so outlives it.
    const engine::Connection skips = GoogleAdsManager::Instance()->onAdSkipped.connect(
        [&](const std::string& tag) { skipped.push_back(tag); });
    AdsManager::Instance()->RewardVideo([&] { ++rewards; }, "Probe");
    // The limit of ten frames turns a video that never shows into a failed assertion below instead
    // of an endless loop.
    for (int frame = 0; frame < 10 && network.shows() == 0; ++frame) {
        t.clock.run_frames(1); // the video loads, then shows
    }
    ASSERT_EQ(network.shows(), 1u);
    Back(); // the video is on screen: the key is its own
    t.clock.run_frames(3);
    EXPECT_EQ(rewards, 0);
    // Comparing the whole list also proves that the skip was reported once, not once per frame.
    EXPECT_EQ(skipped, std::vector<std::string>{std::string(GoogleAdsManager::kSkippedTag)});
    EXPECT_FALSE(panels.isSomePanelOpened()); // no exit prompt
    // With the video gone the key reaches the board again.
    Back();
    EXPECT_TRUE(panels.isPanelOpened("Exit"));
    // A video watched to the end still pays.
    AdsManager::Instance()->RewardVideo([&] { ++rewards; }, "Probe");
    t.clock.run_frames(3);
    // The count is still zero after the skipped video, so a total of one means that only the video
    // watched to the end paid.
    EXPECT_EQ(rewards, 1);
}

TEST_F(Assembled, TheBackKeyReachesTheResourceManagerButLeavesItsExitPanel) {
    ASSERT_NE(game, nullptr);
    ResourceManager* resources = ResourceManager::Instance();
    resources->ManageExitPanel();
    // This prompt belongs to the resource manager and is separate from the "Exit" panel of the
    // menu controller. The key must leave it open, and its own button closes it.
    ASSERT_EQ(resources->GetCurrentPanel(), "ExitPanel");
    Back();
    EXPECT_EQ(resources->GetCurrentPanel(), "ExitPanel");
    ASSERT_TRUE(engine::ui::press_button(t.engine.scenes(), "ExitPanelClose"));
    EXPECT_EQ(resources->GetCurrentPanel(), "");
    // A panel it manages besides the exit prompt closes on the key.
    resources->panelTemplates.push_back({false, engine::Template{"Probe", [](engine::Node&) {}}});
    resources->ManagePanelAlt("Probe");
    ASSERT_EQ(resources->GetCurrentPanel(), "Probe");
    Back();
    EXPECT_EQ(resources->GetCurrentPanel(), "");
}

} // namespace
