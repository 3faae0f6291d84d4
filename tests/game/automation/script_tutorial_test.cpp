// The tutorials in the whole game, driven by a script: a new player's first tutorial played
// through taps and drags alone, the later tutorials' triggers and conditions, and the escape
// from a tutorial whose target is not in the scene.
#include "game/automation/script_runner.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/assembly/game_assembly.h"
#include "game/board/items_manager.h"
#include "game/economy/gold_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using json = nlohmann::ordered_json;

AssemblyOptions NoBackend() {
    AssemblyOptions options;
    options.with_backend = false; // as `--backend none`: the boot goes on to the board alone
    return options;
}

struct ScriptedTutorials : ::testing::Test {
    testing_support::TestEngine t;
    std::unique_ptr<GameAssembly> game;
    std::unique_ptr<ScriptRunner> runner;

    ScriptedTutorials()
        : game(game_testing::BootShippedGame(t.engine, t.clock, NoBackend(), true)) {
        runner = std::make_unique<ScriptRunner>(t.engine, game.get(),
                                                game_testing::HeadlessHooks(t.platform, t.clock));
        // A new player: the consent, then the board.
        Answer("tap PrivacyAcceptButton");
        Answer("wait 6");
    }
    ~ScriptedTutorials() override { runner.reset(); }

    json Answer(std::string_view line) {
        const auto answer = runner->Execute(line);
        EXPECT_TRUE(answer.has_value() && !answer->contains("error"))
            << line << ": " << answer.value_or(json()).dump();
        return answer.value_or(json());
    }
    json Tutorial() { return Answer("state")["tutorial"]; }
    bool Usable(std::string_view name) {
        engine::Node* node = t.engine.scenes().find(name);
        const auto* button = node != nullptr ? node->get_component<engine::ui::Button>() : nullptr;
        return button != nullptr && button->usable();
    }
    // A text phase tapped through: a tap during the reveal shows the whole text, the next one
    // (or the first, once the text is all there) goes on.
    void TapThroughText() {
        const json phase = Tutorial()["phase"];
        Answer("tap TutorialNextButton");
        if (Tutorial()["phase"] == phase) {
            Answer("tap TutorialNextButton");
        }
        Answer("wait 0.5");
    }
    // Plays the first tutorial's phases 0 to 4: two texts, two plants bought, a text.
    void BuyTwoPlants() {
        TapThroughText();
        TapThroughText();
        Answer("tap ItemGeneratorButton");
        Answer("wait 0.5");
        Answer("tap ItemGeneratorButton");
        Answer("wait 0.5");
        TapThroughText();
    }
    // The cells that hold a plant, or a box.
    std::vector<int> Cells(const char* what) {
        std::vector<int> found;
        const json state = Answer("state");
        for (const json& cell : state["board"]["cells"]) {
            if (!cell[what].is_null()) {
                found.push_back(cell["id"].get<int>());
            }
        }
        return found;
    }
    TutorialManager& Manager() { return *TutorialManager::Instance(); }
};

TEST_F(ScriptedTutorials, ANewPlayerPlaysTheFirstTutorialThroughTapsAndDrags) {
    const double started = Answer("state")["time"].get<double>();
    json tutorial = Tutorial();
    ASSERT_EQ(tutorial["running"], "BeginTutorial");
    EXPECT_EQ(tutorial["phase"], 0);
    EXPECT_EQ(tutorial["text"].get<std::string>().rfind("Welcome to Florimbo!", 0), 0u);
    EXPECT_TRUE(Usable("TutorialNextButton"));
    EXPECT_FALSE(Usable("ShopItemButton")); // not unlocked yet: hidden

    Answer("tap TutorialNextButton"); // its text is all there by now
    // The first tap during the reveal shows the whole text; the phase stays.
    tutorial = Tutorial();
    EXPECT_EQ(tutorial["phase"], 1);
    EXPECT_EQ(tutorial["revealing"], true);
    Answer("tap TutorialNextButton");
    tutorial = Tutorial();
    EXPECT_EQ(tutorial["phase"], 1);
    EXPECT_EQ(tutorial["shownText"], tutorial["text"]);
    Answer("tap TutorialNextButton");

    // Phases 2 and 3: the buy button alone is usable, under the circle.
    tutorial = Tutorial();
    EXPECT_EQ(tutorial["phase"], 2);
    EXPECT_EQ(tutorial["target"], "ItemGeneratorButton");
    EXPECT_EQ(tutorial["highlighted"], "ItemGeneratorButton");
    EXPECT_TRUE(Usable("ItemGeneratorButton"));
    EXPECT_FALSE(Usable("OptionsButton"));
    Answer("tap ItemGeneratorButton");
    Answer("wait 0.5");
    EXPECT_EQ(Tutorial()["phase"], 3);
    Answer("tap ItemGeneratorButton");
    Answer("wait 0.5");
    tutorial = Tutorial();
    EXPECT_EQ(tutorial["phase"], 4);
    EXPECT_TRUE(Usable("TutorialNextButton")); // the highlight's locks are gone
    TapThroughText();

    // Phase 5: merge the two plants; the hint shows how.
    tutorial = Tutorial();
    EXPECT_EQ(tutorial["phase"], 5);
    EXPECT_EQ(tutorial["target"], "TutoCenter");
    EXPECT_EQ(tutorial["merge"], true);
    EXPECT_EQ(Answer("state")["hint"]["action"], "merge");
    std::vector<int> plants = Cells("plant");
    ASSERT_EQ(plants.size(), 2u);
    Answer("drag cell:" + std::to_string(plants[0]) + " cell:" + std::to_string(plants[1]));
    Answer("wait 2"); // phase 6: the new plant's screen, which the player closes
    EXPECT_EQ(Tutorial()["phase"], 6);
    EXPECT_EQ(Answer("state")["panels"]["open"], json::array({"Unlock"}));
    Answer("tap UnlockContinue");
    Answer("wait 0.5");
    tutorial = Tutorial();
    EXPECT_EQ(tutorial["phase"], 7);
    EXPECT_FALSE(tutorial["text"].get<std::string>().empty());
    TapThroughText();
    TapThroughText();

    // Phase 9: a box of level 2 to open, the only thing under the circle.
    tutorial = Tutorial();
    EXPECT_EQ(tutorial["phase"], 9);
    EXPECT_EQ(tutorial["target"], "Box(Clone)");
    const std::vector<int> boxes = Cells("box");
    ASSERT_EQ(boxes.size(), 1u);
    Answer("tap cell:" + std::to_string(boxes[0]));
    Answer("wait 1");
    EXPECT_EQ(Tutorial()["phase"], 10);
    TapThroughText();

    // Phase 11: the box's plant and the merged one make a level 3, which ends the tutorial.
    EXPECT_EQ(Tutorial()["phase"], 11);
    plants = Cells("plant");
    ASSERT_EQ(plants.size(), 2u);
    Answer("drag cell:" + std::to_string(plants[0]) + " cell:" + std::to_string(plants[1]));
    Answer("wait 2");
    tutorial = Tutorial();
    EXPECT_TRUE(tutorial["running"].is_null());
    EXPECT_EQ(tutorial["done"], json::array({"BeginTutorial"}));
    EXPECT_EQ(tutorial["unlockedButtons"], json::array({"Shop", "Speed"}));
    EXPECT_TRUE(Usable("ShopItemButton"));
    EXPECT_TRUE(Usable("SpeedButton"));
    EXPECT_FALSE(Usable("RankingButton"));
    const double took = Answer("state")["time"].get<double>() - started;
    EXPECT_LT(took, 120.0); // a new player is taught in under two minutes
}

TEST_F(ScriptedTutorials, ATargetThatIsNotThereEndsTheTutorialWithAWarning) {
    TapThroughText();
    t.engine.scenes().find("ItemGeneratorButton")->set_active(false); // as content that changed
    TapThroughText();
    Answer("wait 0.5");
    const json tutorial = Tutorial();
    EXPECT_TRUE(tutorial["running"].is_null());
    EXPECT_EQ(tutorial["done"], json::array({"BeginTutorial"}));
    EXPECT_TRUE(t.log.contains("The tutorial BeginTutorial at phase 2 points at "
                               "\"ItemGeneratorButton\", which the scene does not have: the "
                               "tutorial ends"));
    EXPECT_TRUE(Usable("OptionsButton")); // nothing stays locked
}

// The later tutorials that start when a panel closes with the board clear: below their
// threshold a closing starts nothing; at it, the next closing does.
struct PanelTrigger {
    const char* tutorial;
    int mergeBelow, mergeAt; // merge levels
    int levelBelow, levelAt; // player levels
};

TEST_F(ScriptedTutorials, EachLaterTutorialStartsOnAPanelClosingOnceItsConditionHolds) {
    const PanelTrigger cases[] = {
        {"BonusTutorial", 4, 5, 1, 1},        {"BonusTutorial", 1, 1, 3, 4},
        {"SpeedTutorial", 1, 1, 2, 3},        {"RankingTutorial", 6, 7, 1, 1},
        {"AchievementsTutorial", 7, 8, 1, 1}, {"RoulleteTutorial", 8, 9, 1, 1},
        {"WarpTutorial", 10, 11, 1, 1},
    };
    Manager().FinishAll(); // the first tutorial out of the way
    for (const PanelTrigger& c : cases) {
        SCOPED_TRACE(c.tutorial);
        ::Tutorial* tested = Manager().Find(c.tutorial);
        ASSERT_NE(tested, nullptr);
        tested->isDone = false;
        tested->Activate();
        GoldManager::UserData wallet;
        wallet.level = c.levelBelow;
        GoldManager::Instance()->ApplyRecord(wallet);
        ItemsManager::Instance()->currMergeLevel = c.mergeBelow;
        Answer("dev panel Options");
        Answer("back");
        Answer("wait 0.5");
        EXPECT_TRUE(Tutorial()["running"].is_null());
        wallet.level = c.levelAt;
        GoldManager::Instance()->ApplyRecord(wallet);
        ItemsManager::Instance()->currMergeLevel = c.mergeAt;
        Answer("dev panel Options");
        Answer("back");
        Answer("wait 0.5");
        EXPECT_EQ(Tutorial()["running"], c.tutorial);
        Manager().FinishAll();
    }
}

TEST_F(ScriptedTutorials, NoLaterTutorialStartsWhileAnotherRunsOrAPanelStaysOpen) {
    ItemsManager::Instance()->currMergeLevel = 5; // the bonus tutorial's condition holds
    Answer("dev panel Options");
    Answer("back");
    Answer("wait 0.5");
    EXPECT_EQ(Tutorial()["running"], "BeginTutorial");
    Manager().EndTutorial();
    MenuButtonsController* panels = MenuButtonsController::Instance();
    panels->ShowPanel("Options");
    panels->ShowPanel("Gems");
    panels->HidePanel("Gems"); // one closes, one stays
    Answer("wait 0.5");
    EXPECT_TRUE(Tutorial()["running"].is_null()) << Answer("state")["panels"].dump();
    panels->HidePanel("Options");
    Answer("wait 0.5");
    EXPECT_EQ(Tutorial()["running"], "BonusTutorial");
}

TEST_F(ScriptedTutorials, TheGoldTutorialStartsOnlyFromMergeLevelSixToEightAndGivesTheGold) {
    Manager().FinishAll();
    ::Tutorial* gold = Manager().Find("GoldTutorial");
    for (const int level : {5, 9, 6}) {
        gold->isDone = false;
        gold->Activate();
        ItemsManager::Instance()->currMergeLevel = level;
        GoldManager::Instance()->onGoldInsufficiency.publish();
        EXPECT_EQ(Manager().inTutorial, level == 6) << level;
    }
    EXPECT_EQ(Tutorial()["target"], "ShopItemButton");
    Answer("wait 0.5");
    Answer("tap ShopItemButton");
    Answer("wait 0.5");
    const double before = Answer("state")["wallet"]["balances"]["gold"]["real"].get<double>();
    TapThroughText();
    TapThroughText();
    EXPECT_TRUE(Tutorial()["running"].is_null());
    const double after = Answer("state")["wallet"]["balances"]["gold"]["real"].get<double>();
    EXPECT_EQ(after - before, 600000.0);
}

TEST_F(ScriptedTutorials, TheSpeedTutorialHandsThreeGemsBackWhenItsScreenCloses) {
    Manager().FinishAll();
    ::Tutorial* speed = Manager().Find("SpeedTutorial");
    speed->isDone = false;
    Answer("dev give gems 3");
    Answer("dev tutorial SpeedTutorial");
    TapThroughText();
    EXPECT_EQ(Tutorial()["target"], "SpeedButton");
    Answer("tap SpeedButton");
    Answer("wait 1");
    EXPECT_EQ(Tutorial()["target"], "BuySpeedGemsButton");
    Answer("tap BuySpeedGemsButton");
    Answer("wait 1");
    EXPECT_EQ(Tutorial()["target"], "CloseSpeedButton");
    EXPECT_FALSE(Usable("SpeedVideoButton"));
    const double gems = Answer("state")["wallet"]["balances"]["gems"]["real"].get<double>();
    Answer("tap CloseSpeedButton");
    Answer("wait 0.5");
    EXPECT_TRUE(Tutorial()["running"].is_null());
    EXPECT_EQ(Answer("state")["wallet"]["balances"]["gems"]["real"].get<double>() - gems, 3.0);
}

} // namespace
