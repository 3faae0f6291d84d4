// The bonus pickup's timer: the first appearance after the start delay, ten seconds on screen,
// the countdown held by a tutorial and the flight held by an open panel, the tap that opens the
// bonus panel, the delay each outcome of the panel chooses, and the tutorial's bonus that stays.
#include "game/rewards/bonus_controller.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/click_action.h"
#include "tests/game/ui/panel_test_scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using Phase = BonusController::Phase;

struct Bonus : ::testing::Test {
    testing_support::TestEngine t;
    TutorialManager tutorials{t.engine};
    testing_support::PanelTestScene scene{t, {"Bonus", "Shop"}};
    BonusController* bonus = nullptr;

    Bonus() {
        engine::SceneTree::BuildScope build(t.scene().tree());
        engine::Node& pickup = t.scene().create_node("BonusPickup");
        pickup.add_component<engine::ui::Image>("bonus_pickup");
        pickup.add_component<engine::ui::Button>();
        pickup.add_component<engine::Animator>(nullptr);
        bonus = &pickup.add_component<BonusController>();
        bonus->startDuration = 30.0f;
        bonus->minDuration = 100.0f;
        bonus->maxDuration = 200.0f;
        bonus->defaultDuration = 50.0f;
        pickup.add_component<ClickAction>([this] { bonus->GetBonus(); });
    }

    void RunFor(double seconds) { t.clock.run_for(seconds); }
    bool Tap() { return engine::ui::press_button(t.engine.scenes(), "BonusPickup").pressed; }
};

TEST_F(Bonus, TheFirstBonusComesAfterTheStartDelayStaysTenSecondsAndThenTheDefaultDelayRuns) {
    RunFor(29.5);
    EXPECT_EQ(bonus->phase(), Phase::Counting);
    EXPECT_FALSE(Tap()); // nothing to tap while it is away
    RunFor(1.0);
    EXPECT_EQ(bonus->phase(), Phase::Shown);
    EXPECT_TRUE(bonus->isShown());

    RunFor(9.5);
    EXPECT_TRUE(bonus->isShown());
    RunFor(1.0);
    EXPECT_FALSE(bonus->isShown()); // left untouched
    EXPECT_EQ(bonus->phase(), Phase::Counting);
    EXPECT_EQ(bonus->delay(), 50.0f);
}

TEST_F(Bonus, ATutorialHoldsTheCountdown) {
    RunFor(10.5);
    tutorials.inTutorial = true;
    RunFor(30.0);
    EXPECT_EQ(bonus->remaining(), 20.0f);
    tutorials.inTutorial = false;
    RunFor(19.0);
    EXPECT_FALSE(bonus->isShown());
    RunFor(1.0);
    EXPECT_TRUE(bonus->isShown()); // about 60 s after the start
}

TEST_F(Bonus, AnOpenPanelHoldsTheFlightUntilTheLastPanelCloses) {
    RunFor(1.0);
    scene.controller->ShowPanel("Shop");
    RunFor(45.0);
    EXPECT_EQ(bonus->phase(), Phase::Waiting);
    EXPECT_FALSE(bonus->isShown());
    scene.controller->HidePanel("Shop");
    t.clock.run_frames(2);
    EXPECT_TRUE(bonus->isShown());
}

TEST_F(Bonus, ATapOpensThePanelAndThePanelsOutcomeChoosesTheNextDelay) {
    RunFor(31.0);
    ASSERT_TRUE(Tap());
    EXPECT_TRUE(scene.Shown("Bonus"));
    EXPECT_FALSE(bonus->isShown());
    EXPECT_EQ(bonus->phase(), Phase::Stopped);
    EXPECT_FALSE(Tap()); // it is flying away
    RunFor(300.0);
    EXPECT_EQ(bonus->phase(), Phase::Stopped); // no bonus while the panel decides

    bonus->CloseBonus();
    EXPECT_EQ(bonus->phase(), Phase::Counting);
    EXPECT_GE(bonus->delay(), 100.0f);
    EXPECT_LE(bonus->delay(), 200.0f);

    bonus->RestartTimer(); // restarting replaces the running countdown
    EXPECT_EQ(bonus->delay(), 50.0f);
    scene.controller->HidePanel("Bonus");
    RunFor(50.5);
    EXPECT_TRUE(bonus->isShown());
}

TEST_F(Bonus, TheTutorialsBonusFliesInAtOnceAndStays) {
    RunFor(5.0);
    bonus->ShowTutorial();
    EXPECT_TRUE(bonus->isShown());
    RunFor(120.0);
    EXPECT_TRUE(bonus->isShown());
    EXPECT_EQ(bonus->phase(), Phase::Stopped);
    EXPECT_TRUE(Tap());
    EXPECT_TRUE(scene.Shown("Bonus"));
}

} // namespace
