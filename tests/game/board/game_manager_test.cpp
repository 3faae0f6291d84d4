// The board controller: cells unlocked by the player's level, special boxes that wait for room,
// box opening by tap or by itself, the board rebuilt from its save, the free-box and free-plant
// generators, the rating prompt, and the board as the automation runner sees it.
#include "tests/game/board/board_world.h"

#include "engine/animation/animator.h"
#include "game/automation/scene_board.h"
#include "game/board/box.h"
#include "game/board/grid_in_game.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using board_testing::BoardWorld;

// Plays the board inside a BoardWorld: a test puts in levels, plants or saved cells, starts the
// scene, moves a simulated clock forward and reads back cells, events and panels. A player level
// or a save has to be in place before Start(), because the board is built from it. Times are
// chosen on either side of a wait or a clip's length, so changing one step shifts what the later
// checks in that test see. Where a test needs a second world, the first one is destroyed before it
// is made. The helper here counts unlocked cells from the cells themselves, as a check on the
// board's own currentHolders().
int ActiveCells(const BoardWorld& world) {
    int active = 0;
    for (const Holder* cell : world.board->holders) {
        active += cell->isUnlocked() ? 1 : 0;
    }
    return active;
}

// Level 1 opens 4 cells and level 10 opens 13, so each of the nine levels between adds one on
// average. Level 11 shows the cap holding.
TEST(Cells, TheUnlockedCellsFollowThePlayersLevelUpToThirteen) {
    struct Case {
        int level;
        int cells;
    };
    for (const Case c : {Case{1, 4}, Case{10, 13}, Case{11, 13}}) {
        BoardWorld world;
        // Set before Start(), since a level gained on a running board does not unlock cells until
        // CheckHolders().
        world.SetLevel(c.level);
        world.Start();
        EXPECT_EQ(ActiveCells(world), c.cells) << "level " << c.level;
        EXPECT_EQ(world.board->currentHolders(), c.cells) << "level " << c.level;
        // Cell indices start at 0, so with 4 cells the last open one is cell 3. This catches a
        // right count made up of the wrong cells.
        EXPECT_TRUE(world.Cell(c.cells - 1).isUnlocked()) << "level " << c.level;
        EXPECT_EQ(world.board->maxHolders(), 13);
    }
}

TEST(Cells, TheCellsDueForANewLevelComeWithTheirEnterClipWhenTheBoardIsChecked) {
    BoardWorld world;
    world.Start();
    const engine::Vector2 firstBefore = world.CellAt(0);

    // Past the first level's need but short of a third level, so exactly one cell becomes due.
    world.gold.AddCoins(40.0, CoinType::XP, false); // level 1 needs about 34
    world.t.clock.run_frames(1);
    ASSERT_EQ(world.gold.GetLevel(), 2);
    EXPECT_EQ(ActiveCells(world), 4) << "the cell waits for the level screen to close";

    // Stands in for the moment the level screen closes: the cell is already due, and this call is
    // what brings it in.
    world.board->CheckHolders();
    world.t.clock.run_frames(1);
    EXPECT_EQ(ActiveCells(world), 5);
    EXPECT_EQ(world.Cell(4).holderAnimator->current_clip_name(), "Enter");
    EXPECT_EQ(world.Cell(3).holderAnimator->current_clip_name(), "Idle");
    // Five cells make rows of 2, 2 and 1 where four made two rows. The rows are centred as a
    // block, so even the first cell moves.
    EXPECT_NE(world.CellAt(0), firstBefore) << "the grid is laid out again for three rows";
}

TEST(Boxes, ASpecialBoxWithAFullBoardWaitsForTheNextPlantThatLeavesRoom) {
    BoardWorld world;
    world.Start();
    // Four plants fill the four cells of level 1. The two of level 1 in cells 0 and 1 are the pair
    // merged below.
    world.Plant({1, 1, 2, 3});
    for (const Box::BoxType dropped : {Box::BoxType::Normal, Box::BoxType::Bought}) {
        world.board->GenerateBox(2, dropped);
    }
    EXPECT_EQ(world.board->goldBoxes, 0) << "only special boxes wait";
    world.board->GenerateBox(2, Box::BoxType::Special);
    EXPECT_EQ(world.board->goldBoxes, 1);

    // The merged plant stays in the target, cell 1, which leaves cell 0 as the only room for the
    // waiting box.
    world.Drag(0, world.CellAt(1));
    world.t.clock.run_for(0.5);

    ASSERT_EQ(world.PlantLevel(1), 2);
    ASSERT_NE(world.Cell(0).box, nullptr) << "the merge freed cell 0";
    EXPECT_EQ(world.Cell(0).box->type, Box::BoxType::Special);
    // The level is checked against the catalogue's jump level, not against the 2 given to
    // GenerateBox() when the box had to wait.
    EXPECT_EQ(world.Cell(0).box->level, world.items.specialJumpMergeLevel());
    EXPECT_EQ(world.board->goldBoxes, 0);
}

TEST(Boxes, ATapOpensABoxAtOnceAndAnUntouchedOneOpensAfterFiveSeconds) {
    BoardWorld world;
    world.Start();
    world.board->CreateBox(&world.Cell(0), 2, Box::BoxType::Normal);
    world.board->CreateBox(&world.Cell(1), 3, Box::BoxType::Bought);
    int opened = 0;
    const engine::Connection counting = world.board->onBoxOpened.connect([&] { ++opened; });
    // Stays under the five seconds, so both boxes are still closed when the first is tapped.
    world.t.clock.run_for(2.0);

    world.t.platform.press(world.CellAt(0));
    world.t.platform.release();
    world.t.clock.run_for(0.6); // the "Open" clip
    EXPECT_TRUE(world.Cell(0).hasBox()) << "the cell counts as holding a box until its plant";
    world.t.clock.run_for(0.2);
    EXPECT_EQ(world.PlantLevel(0), 2);
    EXPECT_FALSE(world.Cell(0).hasBox());
    EXPECT_EQ(opened, 1);
    // PlantLevel() gives -1 for a cell without a plant: the second box is 2.8 s old here and still
    // closed.
    EXPECT_EQ(world.PlantLevel(1), -1);

    // Brings the total to 2 + 0.6 + 0.2 + 3.5 = 6.3 s. The tapped box's own five seconds pass in
    // this stretch too, so a count of 2 shows that its time-out did nothing more.
    world.t.clock.run_for(3.5); // past the 5 s and the second box's clip
    EXPECT_EQ(opened, 2) << "the tapped box never opens a second time";
    EXPECT_EQ(world.PlantLevel(1), 3);
    EXPECT_EQ(world.PlantLevel(0), 2);
}

TEST(Boxes, ABoxSavedClosedComesBackAsAPlantOfItsLevel) {
    ItemsManager::UserData saved;
    {
        BoardWorld world;
        world.Start();
        world.Plant({1});
        world.board->CreateBox(&world.Cell(2), 3, Box::BoxType::Special);
        saved = world.items.CollectUserData();
    }
    // Each entry is a level followed by a cell index: the plant of level 1 in cell 0, and the
    // closed box saved as level 3 in cell 2. Nothing in the entry marks it as a box, which is why
    // it returns as a plant.
    EXPECT_EQ(saved.holders, (std::vector<ItemsManager::UserData::HolderData>{{1, 0}, {3, 2}}));

    BoardWorld world;
    // Has to come before Start(), as the board rebuilds its cells from this data when it starts.
    world.items.ApplyUserData(saved);
    world.Start();

    EXPECT_EQ(world.PlantLevel(0), 1);
    EXPECT_EQ(world.PlantLevel(2), 3);
    EXPECT_FALSE(world.Cell(2).hasBox());
}

TEST(Generators, AFreeBoxComesEveryTenSecondsWhenThereIsRoomAndNoTutorial) {
    BoardWorld world;
    world.Start(true);
    int boxes = 0;
    const engine::Connection counting = world.board->onBoxCreated.connect([&] { ++boxes; });
    TutorialManager::Instance()->inTutorial = true;
    // Longer than the ten-second wait, so a box is due by the end and only the tutorial holds it
    // back.
    world.t.clock.run_for(12.0);
    EXPECT_EQ(boxes, 0) << "not during a tutorial";

    TutorialManager::Instance()->inTutorial = false;
    world.t.clock.run_for(1.0);
    EXPECT_EQ(boxes, 1) << "the waiting box comes within a second";
    // Three plants and the box take all four cells. Should the box open during the next 12 s, its
    // plant keeps the same cell, so there is still no room.
    for (int plant = 0; plant < 3; ++plant) {
        world.board->GenerateItem(1); // with the box, the board is full
    }
    world.t.clock.run_for(12.0);
    EXPECT_EQ(boxes, 1) << "no room";
}

TEST(Generators, AUsedFreePlantIsOfferedAgainSixtyToNinetySecondsLater) {
    BoardWorld world(8);
    // Unlocks the levels in rising order and leaves 6 as the current merge level, the state in
    // which the plant of level 2 is offered free.
    for (int level = 2; level <= 6; ++level) {
        world.items.getItem(level)->Unlock();
        world.items.SetCurrMergeLevel(world.items.getItem(level));
    }
    world.Start();
    ASSERT_TRUE(world.items.getItem(2)->isFree) << "offered at once";

    world.items.getItem(2)->FreeUsed();
    // One second short of the earliest return. The 32 s that follow reach 91 s, just past the
    // latest, so the check holds whatever wait was drawn.
    world.t.clock.run_for(59.0);
    EXPECT_FALSE(world.items.isFreeItemAvailable());
    world.t.clock.run_for(32.0);
    EXPECT_TRUE(world.items.getItem(2)->isFree);
}

TEST(Rating, ClosingTheUnlockScreenAsksForARatingFromMergeLevelTen) {
    struct Case {
        int mergeLevel;
        bool rated;
        bool tutorial;
        bool asked;
    };
    // The first two cases sit on either side of the threshold, 10 and 9. The last two are well
    // above it at 12, so only the earlier rating or the tutorial can stop the prompt.
    for (const Case c : {Case{10, false, false, true}, Case{9, false, false, false},
                         Case{12, true, false, false}, Case{12, false, true, false}}) {
        BoardWorld world(12);
        world.Start();
        world.items.currMergeLevel = c.mergeLevel;
        world.profile.rated = c.rated;
        TutorialManager::Instance()->inTutorial = c.tutorial;
        world.panels->ShowPanel("Unlock");
        // Closes a panel other than the one shown, to prove that the prompt depends on which panel
        // closes.
        world.panels->HidePanel("Shop");
        EXPECT_FALSE(world.panels->isPanelOpened("Rate")) << "another panel closing";
        world.panels->HidePanel("Unlock");
        EXPECT_EQ(world.panels->isPanelOpened("Rate"), c.asked) << "merge level " << c.mergeLevel;
    }
}

TEST(BoardForScripts, TheBoardAsAScriptSeesIt) {
    BoardWorld world;
    world.Start();
    AutomationBoard* runnerBoard = SceneBoard(world.t.engine);
    // The board itself is the AutomationBoard that scripts get, so what they do acts on the same
    // cells the game uses.
    ASSERT_EQ(runnerBoard, world.board);
    runnerBoard->SpawnPlant(1, 2);
    const std::optional<int> boxCell = runnerBoard->GenerateBox(3, AutomationBoxType::Special);

    const std::vector<AutomationCell> cells = runnerBoard->Cells();
    // Locked cells are listed as well, so an index here is a cell's own index and not its place
    // among the open ones.
    ASSERT_EQ(cells.size(), 15u);
    ASSERT_TRUE(boxCell.has_value());
    EXPECT_EQ(cells[1].plantLevel, 2);
    EXPECT_EQ(cells[static_cast<std::size_t>(*boxCell)].boxLevel, 3);
    EXPECT_EQ(cells[static_cast<std::size_t>(*boxCell)].boxType, AutomationBoxType::Special);
    EXPECT_TRUE(cells[3].unlocked);
    EXPECT_FALSE(cells[4].unlocked);
    EXPECT_FALSE(runnerBoard->PlantPosition(0).has_value());
    // Valid indices run from 0 to 14, so 15 is the first one outside; it gives no position.
    EXPECT_FALSE(runnerBoard->CellPosition(15).has_value());
    EXPECT_EQ(world.board->GetGoldPerSecond(), 10.0) << "a level-2 plant, no multiplier";

    // With the plant and the special box already down, these two fill the last of the four cells.
    world.board->GenerateBox(1, Box::BoxType::Normal);
    world.board->GenerateBox(1, Box::BoxType::Normal);
    EXPECT_FALSE(world.board->SpaceAvailable());
    // An empty result means no cell was taken, not that the request was dropped: the special box
    // is counted as waiting.
    EXPECT_FALSE(runnerBoard->GenerateBox(1, AutomationBoxType::Special).has_value());
    EXPECT_EQ(runnerBoard->WaitingSpecialBoxes(), 1);
}

TEST(BoardLifetime, TheManagersReadTheBoardAndItsEventsOnlyWhileItLives) {
    BoardWorld world;
    world.Start();
    world.Plant({1, 1});
    EXPECT_EQ(world.items.board.get(), world.board);
    EXPECT_EQ(world.bono.board.get(), world.board);
    EXPECT_EQ(world.items.CollectUserData().holders.size(), 2u);
    // Subscribed by the names the game gives the board's events.
    std::vector<std::string> heard;
    engine::Connections listening;
    const auto merge = [&world](int level) {
        world.Plant({level, level});
        world.Drag(0, world.CellAt(1));
        world.t.clock.run_for(0.5); // the "Merge" clip
    };
    listening += Holder::onMergeDone.connect(
        [&](int level) { heard.push_back("merged " + std::to_string(level)); });
    listening += Item::onItemMoved.connect([&] { heard.push_back("picked up"); });
    listening += GameManager::onItemUnlocked.connect([&](ItemsManager::Item& entry) {
        heard.push_back("unlocked " + std::to_string(entry.mergeLevel));
    });
    // The connection was made through Holder::onMergeDone, yet it is counted on this board's
    // mergeDone: the static name leads to the live board's event.
    EXPECT_EQ(world.board->mergeDone.subscriber_count(), 1u) << "held by the live board";
    merge(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"picked up", "merged 2", "unlocked 2"}));

    world.t.engine.scenes().unload_everything();
    EXPECT_EQ(world.items.board.get(), nullptr);
    EXPECT_EQ(world.bono.board.get(), nullptr);
    EXPECT_TRUE(world.items.CollectUserData().holders.empty()) << "no cell of a gone board";
    EXPECT_EQ(SceneBoard(world.t.engine), nullptr);
    // With no board the names reach no one, and connecting hears nothing.
    Holder::onMergeDone.publish(9);
    EXPECT_FALSE(Item::onItemMoved.connect([&] { heard.push_back("unheard"); }).connected());

    // The next board starts without the gone board's listeners.
    world.Start();
    // Merges on the new board without adding to the list. The three entries from merge(1) must
    // stay the only ones, which also covers the publish made with no board.
    merge(2);
    EXPECT_EQ(world.PlantLevel(1), 3);
    EXPECT_EQ(heard.size(), 3u) << "the board's events went with it";
}

// The cells the catalogue hands in on the store's save event.
std::vector<ItemsManager::UserData::HolderData> SavedCells(BoardWorld& world) {
    // Goes through the save event rather than CollectUserData(), whose cells are empty once the
    // board is gone; the event keeps handing in the last known ones.
    world.store.onSaveUserData.publish();
    for (const auto& [key, text] : world.store.userDatasToSave) {
        std::string error;
        // Other records can be queued by the same event, so the catalogue's is picked out by its
        // key.
        if (key == engine::record_key<ItemsManager::UserData>()) {
            return engine::read_record<ItemsManager::UserData>(text, error).value().holders;
        }
    }
    ADD_FAILURE() << "the catalogue saved nothing";
    return {};
}

TEST(BoardLifetime, ASaveWhileNoStartedBoardHoldsTheCellsKeepsTheStoredOnes) {
    using Cells = std::vector<ItemsManager::UserData::HolderData>;
    // Deliberately not in cell order. A board's own save lists cells by index, so getting this
    // order back shows the stored list passed through untouched.
    const Cells stored{{2, 1}, {3, 0}};
    BoardWorld world;
    world.items.ApplyUserData({{{1}, {1}, {1}}, stored});
    EXPECT_EQ(SavedCells(world), stored) << "before the scene exists";
    // Creates the scene without running a frame: the board exists but has not yet rebuilt its
    // cells, and saving them now would lose the stored plants.
    world.Build();
    EXPECT_EQ(SavedCells(world), stored) << "before the board's first frame";

    world.t.clock.run_frames(1);
    ASSERT_EQ(world.PlantLevel(1), 2) << "the board was rebuilt";
    world.board->CreateItem(&world.Cell(2), 1);
    const Cells played{{3, 0}, {2, 1}, {1, 2}};
    // This save also matters for the last check, because it is the one whose cells must survive
    // the unload.
    EXPECT_EQ(SavedCells(world), played);
    world.t.engine.scenes().unload_everything();
    EXPECT_EQ(SavedCells(world), played) << "after the board went: its last saved cells";
}

} // namespace
