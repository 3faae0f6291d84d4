// The merge hint: which hint an idle board gets, how each one moves, what takes it away and
// restarts the idle count, and when nothing is counted at all.
#include "tests/game/board/board_world.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/world_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/automation/state_document.h"
#include "game/board/arrow_controller.h"
#include "game/board/hint_arrow_scene.h"
#include "game/economy/offline_panel_ui.h"
#include "game/tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using board_testing::BoardWorld;

// The board with its hint and an offline panel. The board scene may already build the hint; a
// second one built here then removes itself, so the test always sees the scene's one controller.
struct HintWorld {
    BoardWorld world;
    OfflinePanelUI* offline = nullptr;
    ArrowController* hint = nullptr;

    explicit HintWorld(int level = 1) : world(8) {
        world.SetLevel(level);
        offline = &world.t.scene().create_node("OfflinePanel").add_component<OfflinePanelUI>();
        world.Start();
        engine::Node* board = world.t.engine.scenes().find(board_scene::kBoard);
        hint_arrow_scene::BuildHintArrow(*board, *world.board);
        world.t.clock.run_frames(1);
        hint = ArrowController::Instance();
    }
    HintWorld(const HintWorld&) = delete;
    HintWorld& operator=(const HintWorld&) = delete;

    engine::Vector2 ArrowAt() const { return engine::world_position(*hint->arrow).xy(); }
    engine::Vector2 ShopAt() const { return engine::world_position(*hint->shopButton).xy(); }
    std::string_view Clip() const { return hint->arrowAnimator->current_clip_name(); }
    bool Shown() const { return hint->arrow->active_in_hierarchy(); }
    void Run(double seconds) { world.t.clock.run_for(seconds); }
    // A return after ten minutes away: the offline panel offers the plants' gold.
    void OpenOffline() {
        const engine::WallClock& clock = world.t.engine.wall_clock();
        offline->closeTime = engine::to_local_date_time(clock.now_utc() - std::chrono::minutes(10),
                                                        clock.utc_offset());
        offline->CheckReward();
        EXPECT_TRUE(OfflinePanelUI::opened);
    }
    // Plants of `levels` on cells 0, 1, ..., and the idle count from 0.
    void Plant(const std::vector<int>& levels) {
        world.Plant(levels);
        hint->RemoveArrow();
    }
    // The shop's plant costs `more` than the shown gold. (Raising the price rather than spending
    // the gold keeps the plants' earnings from paying for it during the test.)
    void PriceShopPlantAboveGold(double more = 1.0e6) {
        world.board->GetBuyItem()->goldPrice = world.gold.coinAmount(CoinType::Gold) + more;
    }
};

constexpr double kFrame = 1.0 / 30.0;
// Just short of the 5-second count, and enough to pass it.
constexpr double kBeforeHint = 4.8;
constexpr double kPastHint = 5.2;
constexpr float kArrived = ArrowController::kArrivedSquaredDistance;

float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
    return (a - b).squared_length();
}

bool Near(engine::Vector2 a, engine::Vector2 b) {
    return SquaredDistance(a, b) < 1.0e-8f;
}

TEST(HintChoice, AnIdleBoardGetsAMergeHintForTheHighestPairFromTheLaterCellToTheEarlierOne) {
    struct Case {
        std::vector<int> levels; // on cells 0, 1, ...
        int from;
        int to;
    };
    const std::vector<Case> cases{
        {{3, 5, 3, 5}, 3, 1}, // the level-5 pair
        {{1, 2, 1, 3}, 2, 0}, // no pair at the top: the next level down that has one
        {{2, 2, 2, 2}, 1, 0}, // equal levels keep their cell order
    };
    for (const Case& c : cases) {
        HintWorld h;
        h.Plant(c.levels);
        h.Run(kBeforeHint);
        EXPECT_EQ(h.hint->action, ArrowController::Action::None) << c.from;

        h.Run(kPastHint - kBeforeHint);

        ASSERT_EQ(h.hint->action, ArrowController::Action::Merge) << c.from;
        EXPECT_TRUE(Near(h.hint->target1, h.world.CellAt(c.from))) << c.from;
        EXPECT_TRUE(Near(h.hint->target2, h.world.CellAt(c.to))) << c.to;
        EXPECT_TRUE(h.Shown());
        EXPECT_EQ(h.hint->timePassed, 0.0f);
    }
}

TEST(HintChoice, WithoutAPairTheShopButtonIsPointedAtOnlyWhenTheShownGoldPaysForItsPlant) {
    {
        HintWorld h;
        h.Plant({1, 2, 3});
        h.Run(kPastHint);
        ASSERT_EQ(h.hint->action, ArrowController::Action::Press);
        EXPECT_TRUE(Near(h.hint->target1, h.ShopAt()));
    }
    {
        HintWorld h;
        h.Plant({1, 2, 3});
        h.PriceShopPlantAboveGold();
        h.Run(kPastHint);
        EXPECT_EQ(h.hint->action, ArrowController::Action::None);
        EXPECT_FALSE(h.Shown());
        EXPECT_LT(h.hint->timePassed, 0.5f) << "the count starts again";
        h.Run(kPastHint);
        EXPECT_EQ(h.hint->action, ArrowController::Action::None);
    }
    {
        // The shown balance decides: gold granted on top counts only once its coins arrive.
        HintWorld h;
        h.Plant({1, 2, 3});
        h.PriceShopPlantAboveGold(1.0e5);
        h.world.gold.AddCoins(1.0e6, CoinType::Gold, true);
        h.Run(kPastHint);
        EXPECT_EQ(h.hint->action, ArrowController::Action::None);
    }
}

TEST(HintChoice, LockedCellsAndASinglePlantGiveNoMergeHint) {
    HintWorld h;
    h.Plant({4});
    h.PriceShopPlantAboveGold();
    h.Run(kPastHint);
    EXPECT_EQ(h.hint->action, ArrowController::Action::None);

    // A pair whose second plant stands on a cell that is then locked again.
    h.world.board->CreateItem(&h.world.Cell(3), 4);
    h.world.Cell(3).node().set_active(false);
    h.Run(kPastHint);
    EXPECT_EQ(h.hint->action, ArrowController::Action::None);
}

TEST(HintAnimation, TheMergeHintEntersAtItsStartGlidesToItsEndLeavesAndStartsOver) {
    HintWorld h;
    h.Plant({3, 5, 3, 5});
    h.hint->CheckArrow();
    const engine::Vector2 from = h.world.CellAt(3);
    const engine::Vector2 to = h.world.CellAt(1);
    h.world.t.clock.run_frames(1);
    EXPECT_TRUE(Near(h.ArrowAt(), from));
    EXPECT_EQ(h.Clip(), "Enter");

    h.Run(h.hint->startWaitTime - 2 * kFrame);
    EXPECT_TRUE(Near(h.ArrowAt(), from)) << "it rests while the start pause lasts";

    // The glide: straight toward the end at lerpSpeed, never past it.
    float last = SquaredDistance(h.ArrowAt(), to);
    const float step = h.hint->lerpSpeed * static_cast<float>(kFrame);
    int frames = 0;
    while (SquaredDistance(h.ArrowAt(), to) > kArrived && frames < 300) {
        h.world.t.clock.run_frames(1);
        const float now = SquaredDistance(h.ArrowAt(), to);
        EXPECT_LE(now, last);
        EXPECT_LE(std::sqrt(last) - std::sqrt(now), step * 1.01f);
        last = now;
        ++frames;
    }
    ASSERT_LE(SquaredDistance(h.ArrowAt(), to), kArrived);
    const engine::Vector2 stop = h.ArrowAt();

    h.Run(h.hint->endWaitTime - 2 * kFrame);
    EXPECT_EQ(h.ArrowAt(), stop);
    EXPECT_EQ(h.Clip(), "Enter");
    h.Run(6 * kFrame);
    EXPECT_EQ(h.Clip(), "Out");

    h.Run(h.hint->endWaitTime);
    EXPECT_TRUE(Near(h.ArrowAt(), from)) << "the loop starts again at its start";
    EXPECT_EQ(h.Clip(), "Enter");
    EXPECT_EQ(h.hint->action, ArrowController::Action::Merge);
}

TEST(HintAnimation, ThePressHintEntersOnTheShopButtonThenTapsThereUntilRemoved) {
    HintWorld h;
    h.Plant({1, 2});
    h.hint->CheckArrow();
    h.world.t.clock.run_frames(1);
    EXPECT_TRUE(Near(h.ArrowAt(), h.ShopAt()));
    EXPECT_EQ(h.Clip(), "Enter");

    h.Run(h.hint->startWaitTime + 2 * kFrame);
    EXPECT_EQ(h.Clip(), "Idle");
    h.Run(30.0);
    EXPECT_TRUE(Near(h.ArrowAt(), h.ShopAt()));
    EXPECT_EQ(h.hint->action, ArrowController::Action::Press);
}

TEST(HintAnimation, APressHintOnAnInterfaceElementPointsAtTheWorldPointUnderIt) {
    HintWorld h;
    engine::Node& canvasNode = h.world.t.scene().create_node("Canvas");
    const auto& canvas = canvasNode.add_component<engine::ui::Canvas>();
    engine::Node& element = canvasNode.create_child("TutorialTarget");
    auto& rect = element.add_component<engine::ui::RectTransform>();
    rect.size_delta = {100.0f, 100.0f};
    // A quarter of the screen below its middle: half way down the board camera's half-height.
    rect.anchored_position = {0.0f, -canvas.size().y / 4.0f};

    h.hint->ArrowSelection(element);

    EXPECT_NEAR(h.ArrowAt().x, 0.0f, 1e-3f);
    EXPECT_NEAR(h.ArrowAt().y, -9.6f / 2.0f, 1e-3f);
}

TEST(HintRemoval, EveryPlayerActionRemovesTheHintAndRestartsTheFiveSecondCount) {
    struct Case {
        std::string name;
        std::function<void(HintWorld&)> act;
        // Undoes a lasting state (a panel left open); none when the action is over at once.
        std::function<void(HintWorld&)> undo;
    };
    const std::vector<Case> cases{
        {"picking up a plant", [](HintWorld& h) { h.world.Drag(0, h.world.CellAt(0)); }, {}},
        {"pressing the shop button",
         [](HintWorld& h) {
             EXPECT_TRUE(engine::ui::press_button(h.world.t.engine.scenes(),
                                                  hint_arrow_scene::kShopButton));
         },
         {}},
        {"opening a panel", [](HintWorld& h) { h.world.panels->ShowPanel("Shop"); },
         [](HintWorld& h) { h.world.panels->HidePanel("Shop"); }},
        {"the offline panel opening", [](HintWorld& h) { h.OpenOffline(); },
         [](HintWorld& h) { h.offline->ClaimReward(); }},
    };
    for (const Case& c : cases) {
        HintWorld h;
        h.Plant({1, 1});
        h.Run(kPastHint + 2.0);
        ASSERT_EQ(h.hint->action, ArrowController::Action::Merge) << c.name;

        c.act(h);
        EXPECT_EQ(h.hint->action, ArrowController::Action::None) << c.name;
        EXPECT_FALSE(h.Shown()) << c.name;
        EXPECT_LT(h.hint->timePassed, 0.2f) << c.name;
        if (c.undo) {
            h.Run(10.0);
            EXPECT_EQ(h.hint->timePassed, 0.0f) << c.name << ": nothing is counted meanwhile";
            c.undo(h);
        }

        h.Run(kBeforeHint);
        EXPECT_EQ(h.hint->action, ArrowController::Action::None) << c.name;
        h.Run(kPastHint - kBeforeHint + 0.2);
        EXPECT_NE(h.hint->action, ArrowController::Action::None) << c.name;
    }
}

TEST(HintRemoval, NoHintComesWhileATutorialRunsAndTheCountResumesAfterIt) {
    HintWorld h;
    h.Plant({2, 2});
    TutorialManager::Instance()->inTutorial = true;
    h.Run(20.0);
    EXPECT_EQ(h.hint->action, ArrowController::Action::None);
    EXPECT_FALSE(h.Shown());

    TutorialManager::Instance()->inTutorial = false;
    h.Run(kPastHint);
    EXPECT_EQ(h.hint->action, ArrowController::Action::Merge);
}

TEST(ShopButton, ATapWithThePointerClicksTheBuyButton) {
    HintWorld h;
    int clicks = 0;
    const engine::Connection counted =
        h.hint->shopButton->get_component<engine::ui::Button>()->on_click.connect(
            [&clicks] { ++clicks; });
    h.world.t.platform.press(h.ShopAt());
    h.world.t.platform.release();
    h.world.t.clock.run_frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST(HintLifetime, ASecondControllerRemovesItselfAndAGoneOneHearsNothing) {
    HintWorld h;
    engine::Node* board = h.world.t.engine.scenes().find(board_scene::kBoard);
    ArrowController& second = hint_arrow_scene::BuildHintArrow(*board, *h.world.board);
    engine::Node* secondNode = &second.node();
    EXPECT_TRUE(secondNode->is_destroy_pending());
    h.world.t.clock.run_frames(1);
    EXPECT_EQ(ArrowController::Instance(), h.hint);

    h.hint->node().destroy();
    h.world.t.clock.run_frames(1);
    EXPECT_EQ(ArrowController::Instance(), nullptr);
    // Its subscriptions went with it: these reach no destroyed controller.
    Item::onItemMoved.publish();
    MenuButtonsController::onMenuOpened.publish();
    OfflinePanelUI::onPanelOpened.publish();
}

TEST(HintState, TheStateDocumentNamesTheHintAndItsCells) {
    HintWorld h;
    h.Plant({3, 5, 3, 5});
    const StateContext context{h.world.t.engine};
    EXPECT_EQ(BuildStateDocument(context)["hint"]["action"], "none");

    h.Run(kPastHint);
    const nlohmann::ordered_json merge = BuildStateDocument(context)["hint"];
    EXPECT_EQ(merge["action"], "merge");
    EXPECT_EQ(merge["from"], 3);
    EXPECT_EQ(merge["to"], 1);

    h.hint->ArrowSelection(*h.hint->shopButton);
    const nlohmann::ordered_json press = BuildStateDocument(context)["hint"];
    EXPECT_EQ(press["action"], "press");
    EXPECT_EQ(press["target"], "ItemGeneratorButton");
}

} // namespace
