// The "Achievements" panel on the shipped game: the claim flow through the automation (the
// merges that fill a tier, the claim button, the reward pop-up, a second claim refused), and the
// cards themselves: tiers shown lowest target first, the last one "Completed" with the done mark,
// the title's "*amount*", the plant's silhouette until its level is reached, a daily reset
// opening a claimed quest card again.
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/automation/script_runner.h"
#include "game/board/items_manager.h"
#include "game/economy/gold_manager.h"
#include "game/goals/achievement_manager.h"
#include "game/goals/achievement_ui.h"
#include "game/goals/goals_content.h"
#include "game/goals/quest_ui.h"
#include "game/store/google_ads_manager.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;
using AType = AchievementManager::AchievementType;
using QType = AchievementManager::QuestType;

// Boots the shipped game on a test engine and plays it through script commands, as the automation
// does, so taps and drags pass through the real scene.
struct Panel : ::testing::Test {
    testing_support::TestEngine t;
    std::unique_ptr<GameAssembly> game = game_testing::BootShippedGame(t.engine, t.clock);
    std::unique_ptr<ScriptRunner> runner;

    Panel() {
        // The runner is given a plain pointer to the game, so it must not outlive it; the
        // destructor releases it first.
        runner = std::make_unique<ScriptRunner>(t.engine, game.get(),
                                                game_testing::HeadlessHooks(t.platform, t.clock));
    }
    ~Panel() override { runner.reset(); }

    // Runs one command and returns its answer. A line without an answer fails the test but yields
    // a null value, so the caller's checks can still run.
    json Answer(const std::string& line) {
        const auto answer = runner->Execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or(json());
    }
    // For commands that must succeed: an answer holding an "error" key fails the test and prints
    // the line that caused it.
    void Ok(const std::string& line) {
        const json answer = Answer(line);
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
    }
    // The ids of the unlocked cells that hold neither plant nor box (free boxes come and go).
    std::vector<std::string> FreeCells() {
        // Worked out from the current state on every call. Do not keep the result across waits,
        // since a box may land on a cell that was free.
        std::vector<std::string> free;
        const json state = Answer("state");
        for (const json& cell : state["board"]["cells"]) {
            if (cell["unlocked"] == true && cell["plant"].is_null() && cell["box"].is_null()) {
                free.push_back("cell:" + std::to_string(cell["id"].get<int>()));
            }
        }
        return free;
    }
    // Closes the level and new plant screens that open by themselves as the board grows.
    void CloseScreensOpenedByThemselves() {
        // Closing one screen can uncover or be followed by another, so the state is read again
        // after each close. The loop ends after a pass that finds neither screen open.
        for (bool closed = true; closed;) {
            closed = false;
            const json open = Answer("state")["panels"]["open"];
            for (const json& panel : open) {
                if (panel == "Unlock" || panel == "Level") {
                    Ok(panel == "Unlock" ? "tap UnlockScreenClose" : "tap LevelClose");
                    Ok("wait 0.3");
                    closed = true;
                    // The list was read before the tap and is now out of date, so it is left at
                    // once and fetched again.
                    break;
                }
            }
        }
    }
    // Gives null when no node has the name; callers check before using it.
    engine::Node* Node(std::string_view name) { return t.engine.scenes().find(name); }
    // The name must belong to a node that carries the card type asked for. The result refers to
    // the live component, so a kept reference shows every later change of the card.
    template <typename Card> Card& CardOf(std::string_view name) {
        engine::Node* node = Node(name);
        EXPECT_NE(node, nullptr) << name;
        return *node->get_component<Card>();
    }
};

// Plays a whole tier through the interface: raise the merge level, merge ten pairs, claim the
// reward, then try to claim again.
TEST_F(Panel, TheMergesOfATierMakeItClaimableOnceThroughItsButton) {
    ASSERT_NE(game, nullptr);
    Ok("dev scene Game");
    Ok("wait 0.5");                            // the board is rebuilt
    // Quests count only from merge level 8, so the level is raised before the merges that are to
    // be counted.
    for (int level = 2; level <= 8; ++level) { // the merge level rises one level at a time
        const std::string cell = FreeCells().at(0);
        Ok("dev spawn " + cell + " " + std::to_string(level));
        Ok("wait 0.7");
        CloseScreensOpenedByThemselves();
        // Binning the plant frees the cell again, so the board does not fill up over the seven
        // rounds.
        Ok("drag " + cell + " bin");
        Ok("wait 0.5");
    }
    for (int merge = 0; merge < 10; ++merge) { // ten plants of level 4 made by merging
        // Looked up in every round, because boxes may have taken cells since the last one.
        const std::vector<std::string> free = FreeCells();
        ASSERT_GE(free.size(), 2u);
        Ok("dev spawn " + free[0] + " 3");
        Ok("dev spawn " + free[1] + " 3");
        Ok("wait 0.7");
        CloseScreensOpenedByThemselves();
        // Two plants of level 3 make one of level 4, which stays in the cell dropped on. That is
        // why free[1] is the cell emptied afterwards.
        Ok("drag " + free[0] + " " + free[1]);
        Ok("wait 1");
        CloseScreensOpenedByThemselves();
        Ok("drag " + free[1] + " bin");
        Ok("wait 0.5");
    }
    json state = Answer("state");
    // Exactly 10: the level 4 plant spawned while raising the merge level was not made by merging
    // and does not count.
    EXPECT_EQ(state["achievements"]["milestones"]["LVL_4"], 10);
    // Compares the whole entry, so a new or renamed field in the state has to be added here. This
    // JSON type keeps the order of its keys, and the order counts in the comparison.
    EXPECT_EQ(state["achievements"]["goals"][0],
              json::parse(R"({"id":0,"type":"LVL_4","counter":10,"target":10,"reward":5,
                              "completed":false,"claimable":true})"));
    EXPECT_EQ(state["achievements"]["toClaim"], true);
    EXPECT_EQ(state["quests"]["merges"], 10) << "every merge from merge level 8 on";
    // Taken just before the claim, so the later checks measure the reward alone, whatever the game
    // had granted until then.
    const double gems = state["wallet"]["balances"]["gems"]["real"].get<double>();

    Ok("dev panel Achievements");
    Ok("wait 0.5");
    EXPECT_EQ(CardOf<AchievementUI>("Achievement_LVL_4").card.progressText->text(), "10/10");
    Ok("tap ClaimAchievement_LVL_4");
    Ok("wait 0.2");
    state = Answer("state");
    EXPECT_EQ(state["wallet"]["balances"]["gems"]["real"].get<double>(), gems + 5);
    EXPECT_EQ(state["achievements"]["goals"][0]["completed"], true);
    EXPECT_EQ(state["achievements"]["toClaim"], false);
    // The reward pop-up is listed before the panel it was opened from.
    EXPECT_EQ(state["panels"]["open"], json::parse(R"(["Reward","Achievements"])"));
    // The card moved on to the next tier, which asks for 50.
    const AchievementUI& card = CardOf<AchievementUI>("Achievement_LVL_4");
    EXPECT_EQ(card.card.title->text(), "Grow 50 plants of level 4");
    // The next tier takes over the full count instead of starting from 0, since both tiers read
    // one milestone.
    EXPECT_EQ(card.card.progressText->text(), "10/50");
    // 10 of 50 is not enough, so the button stays visible but cannot be pressed.
    EXPECT_FALSE(card.card.button->get_component<engine::ui::Button>()->interactable());

    // The pop-up is closed first, so that the refusal below comes from the card's button and not
    // from a screen in front of it.
    Ok("tap RewardScreenClose");
    Ok("wait 0.5");
    EXPECT_EQ(Answer("tap ClaimAchievement_LVL_4")["error"],
              "tap: the button \"ClaimAchievement_LVL_4\" is not interactable");
    EXPECT_EQ(Answer("state")["wallet"]["balances"]["gems"]["real"].get<double>(), gems + 5);
}

TEST_F(Panel, TheListShowsTheRowsThatFitAndScrollsToTheOthers) {
    ASSERT_NE(game, nullptr);
    Ok("dev scene Game");
    Ok("dev panel Achievements");
    Ok("wait 0.2");
    // One card per milestone in authored order, after the quests.
    engine::Node* list = Node("GoalsList");
    ASSERT_NE(list, nullptr);
    const engine::Node* cards = list->find_child("Achievements");
    ASSERT_NE(cards, nullptr);
    // Adding or removing a milestone in the shipped goals changes this number, and perhaps the
    // first and last names below.
    ASSERT_EQ(cards->children().size(), 12u);
    EXPECT_EQ(cards->children().front()->name(), "Achievement_LVL_4");
    EXPECT_EQ(cards->children().back()->name(), "Achievement_LVL_47");
    // Rows outside the viewport are switched off, so a row's own active flag tells whether it is
    // shown. A missing row counts as not shown.
    const auto shown = [list](std::string_view row) {
        const engine::Node* node = list->find_descendant(row);
        return node != nullptr && node->active_self();
    };
    EXPECT_TRUE(shown("Quest_MERGE"));
    EXPECT_FALSE(shown("Achievement_LVL_47")) << "below the viewport";

    auto* view = list->get_component<engine::ui::ScrollView>();
    ASSERT_NE(view, nullptr);
    // Without any overflow, scrolling would have no effect and the checks below would prove
    // nothing.
    EXPECT_GT(view->scrollable_height(), 0.0f);
    EXPECT_EQ(Answer("scroll GoalsList 1"), json::parse(R"({"ok":true,"share":1.0})"));
    // The two scales run in opposite directions: the command's share is 1 at the bottom, where the
    // view's position is 0.
    EXPECT_EQ(view->position(), 0.0f) << "scrolled to the bottom";
    EXPECT_TRUE(shown("Achievement_LVL_47"));
    EXPECT_FALSE(shown("Quest_MERGE"));
    EXPECT_FALSE(shown("QuestsHeading"));
    // A share below 0 is clamped to 0, the top of the list, and the answer reports the clamped
    // value.
    EXPECT_EQ(Answer("scroll GoalsList -3")["share"], 0.0) << "kept within the list";
    EXPECT_TRUE(shown("Quest_MERGE"));
    EXPECT_EQ(Answer("scroll Nowhere 0.5")["error"], "scroll: no active list named \"Nowhere\"");
    // A share that is not a number gets the usage line, unlike a number out of range, which is
    // accepted and clamped.
    EXPECT_EQ(Answer("scroll GoalsList down")["error"], "usage: scroll LIST SHARE");
}

// The shipped game with a few goals of its own, on a fresh record, the panel open.
struct OwnGoals : Panel {
    // The base class has booted the game by the time these members are set, so the instances are
    // those of the running game.
    AchievementManager* goals = AchievementManager::Instance();
    ItemsManager* items = ItemsManager::Instance();

    OwnGoals() {
        GoalsContent content;
        // The level 4 tiers are listed as 100, 10, 50 on purpose: cards that followed the listed
        // order would show 100 first. Rewards 3, 1 and 2 rise with the targets, so they tell the
        // tiers apart.
        content.achievements = {{0, AType::LVL_4, 100, 0, false, 3},
                                {0, AType::LVL_4, 10, 0, false, 1},
                                {0, AType::LVL_4, 50, 0, false, 2},
                                {0, AType::LVL_7, 25, 0, false, 4}};
        content.quests = {{0, QType::MERGE, 2, 0, false, 6}};
        content.achievementDescriptions = {{AType::LVL_4, "Achievement_LVL_4"},
                                           {AType::LVL_7, "Achievement_LVL_7"}};
        content.questDescriptions = {{QType::MERGE, "Quest_MERGE"}};
        // Goals and record are replaced before the scene and the panel are opened, so the cards
        // are tested against this content and start from zero.
        goals->SetGoals(content);
        goals->ApplyRecord({});
        Ok("dev scene Game");
        Ok("dev panel Achievements");
        Ok("wait 0.2");
    }
    // Reports merges straight to the manager, without plants on the board, which makes large
    // counts quick.
    void Merges(int level, int count) {
        for (int i = 0; i < count; ++i) {
            goals->MergeDone(level);
        }
    }
};

TEST_F(OwnGoals, ATierAtATimeLowestTargetFirstTheLastOneCompletedWithItsMark) {
    ASSERT_NE(game, nullptr);
    AchievementUI& card = CardOf<AchievementUI>("Achievement_LVL_4");
    EXPECT_EQ(card.card.title->text(), "Grow 10 plants of level 4");
    EXPECT_EQ(card.card.reward->text(), "<sprite=1> 1");
    // One hundred plants fill all three tiers at once, so each claim in the loop moves the card to
    // a tier that is already claimable.
    Merges(4, 100);
    for (const char* title :
         {"Grow 10 plants of level 4", "Grow 50 plants of level 4", "Grow 100 plants of level 4"}) {
        // Checked before each claim: the title must be that of the lowest tier still open, 10,
        // then 50, then 100.
        EXPECT_EQ(card.card.title->text(), title);
        Ok("tap ClaimAchievement_LVL_4");
    }
    EXPECT_EQ(card.card.progressText->text(), "Completed");
    EXPECT_EQ(card.card.progress->fill_amount(), 1.0f);
    EXPECT_TRUE(card.card.tick->active_self());
    EXPECT_FALSE(card.card.button->active_self());
    EXPECT_EQ(card.card.reward->text(), "");
    EXPECT_EQ(card.shown()->maxValue, 100u) << "the last tier stays shown";

    // A claim the manager refuses changes nothing.
    card.ClaimReward();
    // The button is hidden by now, so the claim was made by calling the card directly; the manager
    // has to refuse it by itself.
    EXPECT_EQ(card.card.progressText->text(), "Completed");
    // The three tiers pay 1 + 2 + 3 = 6 gems; a fourth payment would show here.
    EXPECT_EQ(static_cast<double>(GoldManager::Instance()->realCoinAmount(CoinType::Gems)), 6.0);
}

TEST_F(OwnGoals, TheMilestonePlantIsASilhouetteUntilItsLevelIsReached) {
    ASSERT_NE(game, nullptr);
    AchievementUI& card = CardOf<AchievementUI>("Achievement_LVL_7");
    EXPECT_EQ(card.icon->sprite(), items->getItem(7)->graphic.sprite);
    // Opaque black as a tint turns the plant's own sprite into a silhouette, so no second image is
    // needed.
    EXPECT_EQ(card.icon->color(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    items->currMergeLevel = 7;
    // Setting the field tells nobody, so the signal is sent by hand; the card changes its colour
    // in answer to it.
    items->onMergeLevelIncresed.publish();
    EXPECT_EQ(card.icon->color(), engine::Color::white());
}

TEST_F(OwnGoals, AClaimedQuestCardOpensAgainAfterTheDailyReset) {
    ASSERT_NE(game, nullptr);
    items->currMergeLevel = 8;
    // Plants of level 9 belong to neither milestone in this content, so only the quest moves, to 2
    // of 2.
    Merges(9, 2);
    QuestUI& card = CardOf<QuestUI>("Quest_MERGE");
    EXPECT_EQ(card.card.title->text(), "Merge plants 2 times");
    Ok("tap ClaimQuest_MERGE");
    EXPECT_EQ(card.card.progressText->text(), "Completed");
    EXPECT_FALSE(card.card.button->active_self());

    // 86400 seconds are 24 hours, which reach the next calendar date from any time of day.
    Ok("clock +86400");
    // The date is checked on resume, so the game has to be paused and resumed before the reset
    // takes place.
    Ok("pause");
    Ok("resume");
    EXPECT_EQ(card.card.progressText->text(), "0/2");
    EXPECT_TRUE(card.card.button->active_self());
    // The same card object must undo its completed look: button back, done mark gone, count at
    // zero.
    EXPECT_FALSE(card.card.tick->active_self());
    EXPECT_EQ(Answer("state")["quests"]["goals"][0]["completed"], false);
}

TEST_F(OwnGoals, ACompletedVideoCountsTowardTheVideoQuestFromMergeLevel8) {
    ASSERT_NE(game, nullptr);
    GoogleAdsManager* video = GoogleAdsManager::Instance();
    ASSERT_NE(video, nullptr);
    // Sets the outcome of the next video, shows it and waits for it to end. The reward callback is
    // empty because the quest is counted apart from what the video pays for.
    const auto watch = [&] {
        Ok("ad complete");
        video->ShowRewardBasedVideo([] {}, "Free Item");
        Ok("wait 1");
    };
    // The video itself completes; only the merge level keeps it from being counted.
    watch(); // at merge level 1: not counted
    EXPECT_EQ(goals->videos, 0u);
    items->currMergeLevel = 8;
    watch();
    Ok("ad skip");
    video->ShowRewardBasedVideo([] {}, "Free Item");
    Ok("wait 1");
    // Three videos were shown: the first came too early, the second counted and the third was
    // skipped, which leaves 1.
    EXPECT_EQ(Answer("state")["quests"]["videos"], 1) << "a skipped video pays nothing";
}

} // namespace
