// Dragging plants with the pointer: a merge of two plants of one level, a swap, the highest level
// swapping instead of merging, the bin, drops that send the plant back (its own cell, a box, the
// bin during a tutorial), a panel opening mid-drag, and the hovers, merge-partner highlights
// and pick-up announcement along the way.
#include "tests/game/board/board_world.h"

#include "engine/scene/sprite.h"
#include "game/board/bin.h"
#include "game/board/box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using board_testing::BoardWorld;

// Fixture for the drag tests: each test gets a fresh board, an empty trace and no listeners until
// it asks for them. The member order matters, because C++ destroys members in reverse: the
// connections go first, then the trace their callbacks write to, then the world that raises the
// events.
struct Drags : ::testing::Test {
    BoardWorld world;
    std::vector<std::string> trace;
    engine::Connections listening;

    // All three events write into one list, so a test can check their order across the different
    // sources as well as their number. The tests call this after Plant, so setting up the board
    // leaves no entries.
    void Trace() {
        listening += Holder::onMergeDone.connect(
            [this](int level) { trace.push_back("merged " + std::to_string(level)); });
        listening += GameManager::onItemUnlocked.connect([this](ItemsManager::Item& entry) {
            trace.push_back("unlocked " + std::to_string(entry.mergeLevel));
        });
        listening += world.board->onBuyItemChanged.connect([this](ItemsManager::Item& entry) {
            trace.push_back("shop sells " + std::to_string(entry.mergeLevel));
        });
    }
    // Reads the shown balance, the one that coins granted with a flight reach only on arrival,
    // unlike realCoinAmount.
    Coin Gold() const { return world.gold.coinAmount(CoinType::Gold); }
};

TEST_F(Drags, TwoLevelOnePlantsMergeIntoALevelTwoPlantAndTenExperience) {
    world.Start();
    world.Plant({1, 1});
    Trace();
    Item* resting = world.Cell(1).item;
    Item* dropped = world.Cell(0).item;

    world.Drag(0, world.CellAt(1));
    // The merge has started but is not finished: the target cell holds the dropped plant in
    // mergeItem, apart from the resting plant in item.
    EXPECT_EQ(world.Cell(1).mergeItem, dropped);
    EXPECT_FALSE(world.Cell(0).hasItem()) << "the dropped plant's cell is free at once";
    EXPECT_FALSE(resting->enabled());
    world.t.clock.run_for(0.5); // the "Merge" clip

    // The number is the level that results, not the level of the two plants: 1 and 1 report 2.
    // Level 2 is new here, so the unlock and the shop's change follow the merge in that order.
    EXPECT_EQ(trace, (std::vector<std::string>{"merged 2", "unlocked 2", "shop sells 2"}));
    EXPECT_EQ(world.PlantLevel(1), 2);
    // PlantLevel gives -1 for a cell without a plant.
    EXPECT_EQ(world.PlantLevel(0), -1);
    EXPECT_FALSE(world.Cell(1).isMerging());
    // The real balance is read because the experience symbol is still in flight at this point.
    EXPECT_EQ(world.gold.realCoinAmount(CoinType::XP), 10.0);
    EXPECT_EQ(world.items.currMergeLevel, 2);
    EXPECT_TRUE(world.items.getItem(2)->unlocked);
    // One plant is left on the board; the flying symbol is on its way.
    EXPECT_EQ(world.board->GetAmountOfItemsLevel(1), 0);
    EXPECT_EQ(world.board->GetAmountOfItemsLevel(2), 1);
    EXPECT_EQ(world.board->coins->children().size(), 1u);
}

TEST_F(Drags, PlantsOfDifferentLevelsSwapCells) {
    world.Start();
    world.Plant({1, 2});
    Trace();
    // The pointers are taken before the drag so that the checks below follow each plant, not
    // whatever its cell holds afterwards.
    Item* one = world.Cell(0).item;
    Item* two = world.Cell(1).item;

    world.Drag(0, world.CellAt(1));
    EXPECT_EQ(two->state, Item::State::GoingBack) << "the resting plant glides over";
    ASSERT_TRUE(world.Settle());

    EXPECT_EQ(world.Cell(0).item, two);
    EXPECT_EQ(world.Cell(1).item, one);
    // A plant's place is kept in several links that must agree after a swap: the cell's item, the
    // plant's currentHolder, the node's parent and the position.
    EXPECT_EQ(one->currentHolder, &world.Cell(1));
    EXPECT_EQ(two->currentHolder, &world.Cell(0));
    EXPECT_EQ(one->node().parent(), &world.Cell(1).node());
    EXPECT_EQ(two->node().parent(), &world.Cell(0).node());
    EXPECT_EQ(world.At(one->node()), world.CellAt(1));
    EXPECT_EQ(world.At(two->node()), world.CellAt(0));
    EXPECT_TRUE(trace.empty());
}

TEST(HighestLevel, TwoPlantsOfTheHighestLevelSwapInsteadOfMerging) {
    BoardWorld world(3);
    world.Start();
    world.Plant({3, 3});
    Item* first = world.Cell(0).item;
    int merges = 0;
    const engine::Connection merged = world.board->mergeDone.connect([&](int) { ++merges; });

    world.Drag(0, world.CellAt(1));
    ASSERT_TRUE(world.Settle());
    // As long as the merge test waits, so a merge started by mistake would have been counted by
    // now.
    world.t.clock.run_for(0.5);

    EXPECT_EQ(merges, 0);
    // Both plants are level 3, so the levels look the same with or without a swap. Only the
    // identity of the plant on cell 1 proves that they changed places.
    EXPECT_EQ(world.Cell(1).item, first);
    EXPECT_EQ(world.PlantLevel(0), 3);
    EXPECT_EQ(world.PlantLevel(1), 3);
}

TEST_F(Drags, TheBinBuysOneSecondOfEarningsWithoutMultipliers) {
    world.Start();
    // The boost runs before the sale, so a payment that used the multiplier would differ from the
    // plain 10 expected below.
    world.bono.StartBoost(BonoManager::UpgradeType::Earning);
    world.Plant({2});
    const Coin before = Gold();

    world.Drag(0, world.At(world.board->bin->node()));

    EXPECT_EQ(Gold() - before, 10.0) << "a level-2 plant earns 10 a second";
    EXPECT_FALSE(world.Cell(0).hasItem());
    // Searches the whole scene, so a plant merely detached from its cell would still be found.
    EXPECT_TRUE(world.t.engine.scenes().find_components<Item>().empty()) << "the plant is gone";
    EXPECT_EQ(world.board->bin->animator->current_clip_name(), "Use");
}

TEST_F(Drags, RefusedDropsSendThePlantBackToItsCell) {
    world.Start();
    world.items.getItem(1)->delay = 1000.0f; // no gold cycle pays during the test
    world.Plant({1, 1});
    world.board->CreateBox(&world.Cell(2), 1, Box::BoxType::Normal);
    Trace();
    Item* plant = world.Cell(0).item;
    const Coin gold = Gold();
    TutorialManager::Instance()->inTutorial = true;

    struct Drop {
        std::string what;
        engine::Vector2 at;
    };
    // Off the cell's centre but still within it, so the plant has a way to glide back and the
    // exact position check means something.
    const engine::Vector2 ownCell = world.CellAt(0) + engine::Vector2{0.5f, 0.3f};
    for (const Drop& drop : {Drop{"its own cell", ownCell}, Drop{"a box", world.CellAt(2)},
                             Drop{"the bin in a tutorial", world.At(world.board->bin->node())},
                             Drop{"nothing", {0.0f, -9.0f}}}) {
        world.Drag(0, drop.at);
        EXPECT_EQ(plant->state, Item::State::GoingBack) << drop.what;
        // Each drop must settle before the next, since every round picks the same plant up from
        // cell 0 again.
        ASSERT_TRUE(world.Settle()) << drop.what;
        EXPECT_EQ(world.Cell(0).item, plant) << drop.what;
        EXPECT_EQ(world.At(plant->node()), world.CellAt(0)) << drop.what;
        EXPECT_EQ(engine::world_position(plant->node()).depth, Item::kRestDepth) << drop.what;
    }
    EXPECT_NE(world.Cell(2).box, nullptr);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Drags, APanelOpeningMidDragSendsThePlantBack) {
    world.Start();
    world.Plant({1, 2});
    Item* plant = world.Cell(0).item;
    // The drag is played step by step because the panel has to open between the press and the
    // release.
    world.t.platform.press(world.At(plant->node()));
    world.t.clock.run_frames(1);
    world.t.platform.move(world.CellAt(1));
    world.t.clock.run_frames(1);
    ASSERT_EQ(plant->state, Item::State::Dragging);

    world.panels->ShowPanel("Shop");
    // No frame runs between ShowPanel and this check, so the drag must end within the call itself.
    EXPECT_EQ(plant->state, Item::State::GoingBack);
    world.t.clock.run_frames(3); // the finger stays down: the open panel keeps the plant back
    EXPECT_EQ(plant->state, Item::State::GoingBack);
    world.t.platform.release();
    ASSERT_TRUE(world.Settle());

    EXPECT_EQ(world.Cell(0).item, plant);
    // The pointer was over cell 1 at the release, and levels 1 and 2 would have swapped there.
    // Level 2 still on cell 1 shows that the release no longer counted as a drop.
    EXPECT_EQ(world.PlantLevel(1), 2);
}

TEST_F(Drags, HoversFollowThePointerAndMergePartnersLightUp) {
    world.Start();
    world.Plant({1, 2, 1});
    Item* plant = world.Cell(0).item;
    const auto grey = [this](int id) {
        return world.Cell(id).spriteRender->tint == Holder::kHoveredTint;
    };
    const auto partner = [this](int id) { return world.Cell(id).mergeInfo->active_self(); };

    int pickups = 0;
    const engine::Connection picked = world.board->itemMoved.connect([&] { ++pickups; });
    world.t.platform.press(world.At(plant->node()));
    world.t.clock.run_frames(1);
    EXPECT_TRUE(grey(0)) << "the plant's own cell is hovered too";
    EXPECT_EQ(plant->sprite->sorting_layer, Item::kDragLayer);
    world.t.platform.move(world.CellAt(1));
    world.t.clock.run_frames(2);
    EXPECT_FALSE(grey(0));
    EXPECT_TRUE(grey(1));
    EXPECT_TRUE(partner(2)) << "the other level-1 plant";
    // Cell 0 is left out although its plant has the matching level, because that is the plant
    // being dragged; cell 1 is left out for its different level.
    EXPECT_FALSE(partner(0));
    EXPECT_FALSE(partner(1));
    // Between two cells, and where the locked cells wait, nothing is hovered.
    for (const engine::Vector2 nowhere :
         {world.CellAt(0) + engine::Vector2{0.0f, -1.3f}, world.CellAt(14)}) {
        world.t.platform.move(nowhere);
        world.t.clock.run_frames(1);
        EXPECT_EQ(plant->aboveHolder, nullptr);
        EXPECT_FALSE(grey(1));
    }
    world.t.platform.release();
    world.t.clock.run_frames(1);

    EXPECT_FALSE(partner(2)) << "every highlight goes with the release";
    EXPECT_EQ(pickups, 1) << "raised on the press, not on every frame of the drag";
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(plant->sprite->sorting_layer, Item::kRestLayer);
}

} // namespace
