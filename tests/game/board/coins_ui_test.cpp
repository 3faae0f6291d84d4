// The counters at the top of the board: the wallet's shown balances (an on-top grant only once
// its coins arrive), the level, the experience bar filling towards the level's progress, the bar
// giving way to a gold counter while a panel is open, and each counter's text made at most once a
// frame and only after a change.
#include "game/board/coins_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/gold_ui.h"
#include "game/core/coin.h"
#include "game/core/data_manager.h"
#include "game/economy/gold_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

struct CoinsUITest : ::testing::Test {
    testing_support::TestEngine t;
    std::unique_ptr<DataManager> store = std::make_unique<DataManager>(t.engine);
    std::unique_ptr<GoldManager> gold = std::make_unique<GoldManager>(t.engine);
    CoinsUI* bar = nullptr;
    MenuButtonsController* panels = nullptr;

    CoinsUITest() {
        store->onAwake();
        gold->onAwake();
        gold->onStart();
        engine::SceneTree::BuildScope build(t.scene().tree());
        engine::Node& screen = t.scene().create_node("GemsScreen");
        screen.add_component<engine::ui::RectTransform>();
        screen.set_active(false);
        panels = &t.scene().create_node("MenuButtons").add_component<MenuButtonsController>();
        panels->panels = {{"Gems", &screen}};
        bar = &CoinsUI::Build(t.scene().create_node("Hud"));
    }

    static std::string Short(double amount) { return Coin(amount).ToStringShort(); }
    float Fill() const { return bar->xpSlider->fill_amount(); }
};

TEST_F(CoinsUITest, ShowsTheShownBalancesAndTheLevel) {
    t.clock.run_frames(1);
    EXPECT_EQ(bar->mainGold->text(), Short(0));
    EXPECT_EQ(bar->level->text(), "1");

    gold->AddCoins(1500, CoinType::Gold, false);
    gold->AddCoins(12, CoinType::Gems, false);
    panels->ShowPanel("Gems"); // the gold counter in the bar's place is shown
    t.clock.run_frames(1);
    EXPECT_EQ(bar->mainGold->text(), Short(1500));
    EXPECT_EQ(bar->gold->text(), Coin(1500).ToString()); // the long form, with its icon
    EXPECT_EQ(bar->gems->text(), Short(12));

    // Coins granted on top show once they have flown to the counter.
    gold->AddCoins(500, CoinType::Gold, true);
    t.clock.run_frames(1);
    EXPECT_EQ(bar->mainGold->text(), Short(1500));
    gold->AddFakeCoins(500, CoinType::Gold);
    t.clock.run_frames(1);
    EXPECT_EQ(bar->mainGold->text(), Short(2000));
    EXPECT_EQ(bar->gold->text(), Coin(2000).ToString());
}

TEST_F(CoinsUITest, TheBarFillsAtFivePointsASecondAndDropsAtOnceAfterALevelUp) {
    t.clock.run_frames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    gold->AddCoins(GoldManager::XPNeeded(1) / 4.0, CoinType::XP, false);
    EXPECT_FLOAT_EQ(bar->expValue, 25.0f);
    t.clock.run_for(2.0);
    EXPECT_NEAR(bar->sliderValue(), 10.0f, 0.6f); // 5 points a second
    t.clock.run_for(4.0);
    EXPECT_FLOAT_EQ(bar->sliderValue(), 25.0f); // never past its target
    EXPECT_NEAR(Fill(), 0.25f, 1e-5f);

    // A level rise: the next level's number, and the bar at once at what is left over.
    gold->AddCoins(GoldManager::XPNeeded(1), CoinType::XP, false);
    t.clock.run_frames(1);
    EXPECT_EQ(bar->level->text(), "2");
    const float left =
        static_cast<float>(gold->coinAmount(CoinType::XP) * 100.0 / GoldManager::XPNeeded(2));
    ASSERT_LT(left, 25.0f);
    EXPECT_NEAR(bar->sliderValue(), left, 1e-3f);
}

TEST_F(CoinsUITest, AnOpenPanelSwapsTheBarForTheGoldCounterUntilTheLastOneCloses) {
    t.clock.run_frames(1);
    EXPECT_TRUE(bar->xpObject->active_self());
    EXPECT_FALSE(bar->goldObject->active_self());
    panels->ShowPanel("Gems");
    EXPECT_FALSE(bar->xpObject->active_self());
    EXPECT_TRUE(bar->goldObject->active_self());
    panels->HidePanel("Gems");
    EXPECT_TRUE(bar->xpObject->active_self());
    EXPECT_FALSE(bar->goldObject->active_self());
}

TEST_F(CoinsUITest, AGoldCounterWritesTheLongFormUnlessToldToLeaveOutTheIcon) {
    engine::Node& node = t.scene().create_node("Counter");
    auto& text = node.add_component<engine::ui::Text>();
    auto& counter = node.add_component<GoldUI>();
    counter.gold = &text;
    gold->AddCoins(1234567, CoinType::Gold, false);
    t.clock.run_frames(1);
    EXPECT_EQ(text.text(), Coin(1234567).ToString());
    counter.showSprite = false;
    gold->AddCoins(1, CoinType::Gems, false); // not gold: nothing is written
    t.clock.run_frames(1);
    EXPECT_EQ(text.text(), Coin(1234567).ToString());
    gold->AddCoins(3, CoinType::Gold, false);
    t.clock.run_frames(1);
    EXPECT_EQ(text.text(), Short(1234570));
}

// Thirteen plants pay many times a frame: each counter takes its text once at the end of the
// frame, and a frame that pays nothing makes no text.
TEST_F(CoinsUITest, EachCounterIsWrittenOnceAFrameHoweverManyPaymentsItMade) {
    const GoldUI* mainGold = bar->mainGold->node().get_component<GoldUI>();
    ASSERT_NE(mainGold, nullptr);
    t.clock.run_frames(2);
    const std::uint64_t barTexts = bar->textsMade();
    const std::uint64_t goldTexts = mainGold->textsMade();
    t.clock.run_frames(30);
    EXPECT_EQ(bar->textsMade(), barTexts);
    EXPECT_EQ(mainGold->textsMade(), goldTexts);

    for (int payment = 1; payment <= 13; ++payment) {
        gold->AddCoins(payment, CoinType::Gold, false);
        gold->AddCoins(1, CoinType::Gems, false);
    }
    EXPECT_EQ(bar->mainGold->text(), Short(0)); // not before the end of the frame
    t.clock.run_frames(1);
    EXPECT_EQ(bar->mainGold->text(), Short(91));
    EXPECT_EQ(bar->gems->text(), Short(13));
    EXPECT_EQ(mainGold->textsMade(), goldTexts + 1);
    // The gems; the gold counter in the bar's place is not shown, so it waits.
    EXPECT_EQ(bar->textsMade(), barTexts + 1);
    t.clock.run_frames(10);
    EXPECT_EQ(bar->textsMade(), barTexts + 1);

    // Shown, it is written in the frame it appears, with the gold earned while it was hidden.
    panels->ShowPanel("Gems");
    t.clock.run_frames(1);
    EXPECT_EQ(bar->gold->text(), Coin(91).ToString());
    EXPECT_EQ(bar->textsMade(), barTexts + 2);
}

// Whether a panel is open is looked at again only after the tree's live components changed (a
// panel shown or hidden changes them), also when nothing announced it.
TEST_F(CoinsUITest, APanelHiddenWithoutAnAnnouncementSwapsTheBarBackInTheSameFrame) {
    t.clock.run_frames(2);
    const std::uint64_t looks = bar->panelLooks();
    t.clock.run_frames(30);
    EXPECT_EQ(bar->panelLooks(), looks);

    panels->ShowPanel("Gems");
    ASSERT_TRUE(bar->goldObject->active_self());
    t.engine.scenes().find("GemsScreen")->set_active(false); // not through the controller
    t.clock.run_frames(1);
    EXPECT_FALSE(bar->goldObject->active_self());
    EXPECT_TRUE(bar->xpObject->active_self());
    const std::uint64_t swapped = bar->panelLooks();
    EXPECT_GT(swapped, looks);
    t.clock.run_frames(30);
    EXPECT_EQ(bar->panelLooks(), swapped);
}

TEST_F(CoinsUITest, StaysEmptyWithoutAWallet) {
    gold.reset();
    t.clock.run_frames(2);
    EXPECT_EQ(bar->mainGold->text(), "");
    EXPECT_EQ(bar->level->text(), "");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

} // namespace
