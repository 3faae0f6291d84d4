// The plant catalogue: the balance figures of the default constants, which levels cost gold or
// gems, the jump tables, how the current level and the free offer advance, purchases for gold,
// gems and videos with their events in order, a new game, and the two records.
#include "game/board/items_manager.h"

#include "engine/ads/headless_ad_network.h"
#include "game/board/catalogue.h"
#include "game/core/data_manager.h"
#include "game/core/equation_manager.h"
#include "game/core/routine_host.h"
#include "game/economy/board_queries.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/google_ads_manager.h"
#include "tests/game/board/plain_catalogue.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;
using Item = ItemsManager::Item;
using LevelJump = ItemsManager::LevelJump;

// A catalogue of `levels` plain levels with the tuned defaults as its constants, each with a gem
// price of its own.
ItemsCatalogue SmallCatalogue(int levels) {
    // Numbering is level minus one in the array, so the shop price in gems grows with the level:
    // level 8 costs 2 + 8 = 10, the figure the gem tests below rely on.
    ItemsCatalogue catalogue = board_testing::PlainCatalogue(levels);
    for (int level = 1; level <= levels; ++level) {
        catalogue.items[level - 1].gemsPrice = 2 + level;
    }
    // Replaces the jump of 1 that the plain catalogue sets.
    catalogue.specialJumpMergeLevel = 4;
    return catalogue;
}

// A board of fixed cells, handed to the catalogue while it exists.
class FakeBoard final : public BoardQueries {
public:
    // Registers itself in the slot for exactly its own lifetime. The slot is held by reference, so
    // it must outlive the board, and the destructor leaves it so that no later save reads a
    // destroyed board.
    FakeBoard(BoardSlot& slot, std::vector<HolderView> cells)
        : slot_(slot), cells_(std::move(cells)) {
        slot_.Set(this);
    }
    ~FakeBoard() override { slot_.Leave(this); }
    // The save record is built from the holder views; the other queries return neutral values.
    int GetAmountOfItemsLevel(int) const override { return 0; }
    BoardPiece* GetItemOfLevel(int) override { return nullptr; }
    std::vector<HolderView> HolderViews() const override { return cells_; }
    Coin GetGoldPerSecond() const override { return 0.0; }

private:
    BoardSlot& slot_;
    std::vector<HolderView> cells_;
};

// The managers share one engine, which is declared first and so is destroyed last. The fixture
// holds real managers, so a purchase runs through wallet, upgrades and ads as it does in the game.
struct Catalogue : ::testing::Test {
    testing_support::TestEngine t;
    // A cast to a reference throws when the engine's ad network is of another type, so a wrong
    // setup fails here and not in a later test.
    engine::HeadlessAdNetwork& network = dynamic_cast<engine::HeadlessAdNetwork&>(t.engine.ads());
    DataManager store{t.engine};
    GoldManager gold{t.engine};
    BonoManager bono{t.engine};
    std::unique_ptr<GoogleAdsManager> google = std::make_unique<GoogleAdsManager>(t.engine);
    AdsManager ads{t.engine};
    ItemsManager items{t.engine};
    Trace trace;
    // Declared after the managers and the trace, so it is destroyed before them and no listener
    // can write into a trace that is gone.
    engine::Connections listening;

    // Every onAwake call comes before the first onStart. The ad settings are applied before google
    // wakes, and the catalogue is set before items starts, because starting resets the levels and
    // there must be levels to reset.
    Catalogue() {
        t.scene().create_node("RoutineHost").add_component<RoutineHost>();
        google->ApplySettings({"3940256099942544", "5224354917"});
        store.onAwake();
        gold.onAwake();
        google->onAwake();
        ads.onAwake();
        items.SetCatalogue(SmallCatalogue(12));
        gold.onStart();
        bono.onStart();
        google->onStart();
        ads.onStart();
        items.onStart();
        t.clock.run_frames(1);
    }
    // The body runs before the members are destroyed, so scene nodes are unloaded while the
    // managers still exist.
    ~Catalogue() override { t.engine.scenes().unload_everything(); }

    // Valid for levels 1 to 12 only: getItem returns null outside the catalogue, and this
    // dereferences it.
    Item& level(int mergeLevel) { return *items.getItem(mergeLevel); }
    // Reaches `top` as merges do: each level unlocked, then made the current one.
    void Reach(int top) {
        // Goes one level at a time because SetCurrMergeLevel refuses a larger step. A `top` at or
        // below the current level leaves everything as it is.
        for (int next = items.currMergeLevel + 1; next <= top; ++next) {
            level(next).Unlock();
            items.SetCurrMergeLevel(&level(next));
        }
    }
    // The last argument is false, so the amounts are not granted on top and need no arriving coins
    // before they show.
    void Fund(double goldAmount, double gems) {
        gold.AddCoins(goldAmount, CoinType::Gold, false);
        gold.AddCoins(gems, CoinType::Gems, false);
    }
    // All signals write into one trace, so a test can compare the order across them. Call it after
    // the setup steps whose events should not be recorded; "offer changed" stands for an offer
    // made as well as one withdrawn.
    void TracePurchases() {
        listening += items.onItemBoughtInfo.connect(
            [this](Item& item) { trace.push_back("info " + std::to_string(item.mergeLevel)); });
        listening += items.onItemBought.connect([this] { trace.push_back("bought"); });
        listening += items.onItemBoughtWithGems.connect(
            [this](Item& item) { trace.push_back("gems " + std::to_string(item.mergeLevel)); });
        listening += items.onItemBoughtWithVideo.connect(
            [this](Item& item) { trace.push_back("video " + std::to_string(item.mergeLevel)); });
        listening += items.onItemFree.connect([this] { trace.push_back("offer changed"); });
    }
    // The callback writes to the same trace, which shows where it falls among the events.
    std::function<void()> Placed() {
        return [this] { trace.push_back("callback"); };
    }
};

TEST_F(Catalogue, TheDefaultConstantsGiveTheBalanceFigures) {
    // Each figure is 2.105 × 2.102 to the power of the level, rounded up: level 1 gives 4.42 and
    // so 5, level 3 gives 19.55 and so 20.
    const std::vector<double> earnings{5, 10, 20, 42, 87};
    for (int mergeLevel = 1; mergeLevel <= 5; ++mergeLevel) {
        EXPECT_EQ(static_cast<double>(level(mergeLevel).goldEarnings), earnings[mergeLevel - 1])
            << "level " << mergeLevel;
    }
    // The single-precision 1.07 lies above 1.07, so the ceiling makes 107.000005 into 108.
    EXPECT_EQ(static_cast<double>(level(1).goldPrice), 108.0);
    // Rounding happens twice. For level 2, 411.8 × 3.1 = 1276.58 becomes 1277, and 1277 × 1.07 =
    // 1366.39 becomes 1367. Level 3 starts from 411.8 × 3.1 × 3.1, rounded up to 3958, and reaches
    // 4236; without the inner rounding it would be 4235.
    EXPECT_EQ(static_cast<double>(level(2).goldPrice), 1367.0);
    EXPECT_EQ(static_cast<double>(level(3).goldPrice), 4236.0);

    int boughtEvents = 0;
    // Each level has its own purchase signal. Only level 1 is listened to, so buying level 2 must
    // not raise the count.
    listening += level(1).onItemBought.connect([&] { ++boughtEvents; });
    level(1).Bought();
    level(2).Bought();
    // The count starts at 1 and is the exponent of the price: after one purchase level 1 costs 100
    // × 1.07² = 114.49, rounded up to 115.
    EXPECT_EQ(level(1).timesBought, 2);
    EXPECT_EQ(static_cast<double>(level(1).goldPrice), 115.0);
    EXPECT_EQ(static_cast<double>(level(2).goldPrice), 1463.0);
    EXPECT_EQ(boughtEvents, 1);

    // The auxiliary earnings are base times level and are not rounded. The expected product is
    // computed in single precision too, since a double product would differ in its last digits.
    EXPECT_EQ(static_cast<double>(items.GoldAuxEarnings(level(3))),
              static_cast<double>(2.105f * 3.0f));
}

TEST_F(Catalogue, AtLevelTenTheTopTwoAreNotForSaleAndTheNextTwoCostGems) {
    Reach(10);
    struct Case {
        int level;
        bool isGem;
        bool canBeBought;
    };
    // The two answers are independent. Gems start three levels below the top (10 - 3 = 7) and sale
    // ends two below it (10 - 2 = 8), so levels 9 and 10 still report gems although they cannot be
    // bought.
    for (const Case& c : {Case{1, false, true}, Case{6, false, true}, Case{7, true, true},
                          Case{8, true, true}, Case{9, true, false}, Case{10, true, false}}) {
        EXPECT_EQ(level(c.level).isGem(), c.isGem) << "level " << c.level;
        EXPECT_EQ(level(c.level).canBeBought(), c.canBeBought) << "level " << c.level;
    }
    // At the start level 1 is the only one for sale, and for gold.
    items.currMergeLevel = 1;
    EXPECT_FALSE(level(1).isGem());
    EXPECT_TRUE(level(1).canBeBought());
    EXPECT_FALSE(level(2).canBeBought());
}

// The lookups treat a bad level differently: getItemInfo answers with level 1, getItem with null,
// and getCurrentItem clamps a current level of 40 to the last one, 12.
TEST_F(Catalogue, LookupsFallBackToLevelOneOrClampToTheCatalogue) {
    EXPECT_EQ(items.getItemInfo(13), &level(1));
    EXPECT_EQ(items.getItemInfo(-2), &level(1));
    EXPECT_EQ(items.getItemInfo(5), &level(5));
    EXPECT_EQ(items.getItem(13), nullptr);
    EXPECT_EQ(items.getLastItem(), &level(12));
    EXPECT_EQ(items.maxMergeLevel(), 12);
    items.currMergeLevel = 40;
    EXPECT_EQ(items.getCurrentItem(), &level(12));

    // Without a catalogue there is no level 1 to fall back on, so even the lookups with a fallback
    // return null and callers must check.
    ItemsManager empty(t.engine);
    EXPECT_EQ(empty.getItemInfo(1), nullptr);
    EXPECT_EQ(empty.getCurrentItem(), nullptr);
    EXPECT_EQ(empty.getLastItem(), nullptr);
}

TEST_F(Catalogue, JumpTablesTakeTheFirstRowAtOrAboveTheCurrentLevel) {
    const std::vector<LevelJump> table{{3, 1}, {8, 4}, {20, 6}};
    struct Case {
        int current;
        int jump;
    };
    // A row is {highest current level, jump}. Level 4 is past the row for 3 and takes the row for
    // 8, a jump of 4. Past the last row its jump goes on applying, so 21 gives 6.
    for (const Case& c :
         {Case{1, 1}, Case{3, 1}, Case{4, 4}, Case{8, 4}, Case{9, 6}, Case{20, 6}, Case{21, 6}}) {
        EXPECT_EQ(ItemsManager::LevelJumpFor(table, c.current), c.jump) << "level " << c.current;
    }
    // An empty table means a jump of 0, which is why the level stays 9 below until a table is set.
    EXPECT_EQ(ItemsManager::LevelJumpFor({}, 7), 0);

    items.currMergeLevel = 9;
    EXPECT_EQ(items.buyJumpMergeLevel(), 9); // no table: the current level itself
    items._buyJumpMergeLevel = table;
    // Level 9 falls in the row {20, 6}, and 9 - 6 = 3.
    EXPECT_EQ(items.buyJumpMergeLevel(), 3);
}

TEST_F(Catalogue, TheSpecialBoxNeverHoldsLessThanLevelTwo) {
    struct Case {
        int jump;
        int current;
        int level;
    };
    // The result is the current level minus the jump, but at least 2: 7 - 4 = 3, while 5 - 4 = 1
    // is raised to 2. The floor holds even at current level 1. A negative jump counts as 0, so -3
    // at level 9 gives 9 and not 12.
    for (const Case& c : {Case{4, 1, 2}, Case{4, 5, 2}, Case{4, 6, 2}, Case{4, 7, 3},
                          Case{4, 12, 8}, Case{0, 1, 2}, Case{0, 9, 9}, Case{-3, 9, 9}}) {
        items._specialJumpMergeLevel = c.jump;
        items.currMergeLevel = c.current;
        EXPECT_EQ(items.specialJumpMergeLevel(), c.level)
            << "jump " << c.jump << " at level " << c.current;
    }
}

// Builds its own engine in place of the fixture, because the draws must come from a scripted
// random source. Platform and source are declared before the engine that uses them and so outlive
// it.
TEST(CatalogueFreeBoxes, AboutTwoThirdsOfTheDrawsUseTheSmallerJump) {
    headless::HeadlessPlatform platform;
    testing_support::ScriptedRandom random;
    engine::Engine engine{platform, random};
    ItemsManager items(engine);
    items.SetCatalogue(SmallCatalogue(12));
    items._minFreeJumpMergeLevel = {{10, 3}};
    items._maxFreeJumpMergeLevel = {{10, 5}};
    items.currMergeLevel = 10;
    // The draw runs from 0 to 100 and the limit of 65 belongs to the smaller jump: 65 gives 10 - 3
    // = 7, while 65.01 takes the larger jump and gives 10 - 5 = 5.
    random.floats = {0.0f, 65.0f, 65.01f, 100.0f};
    EXPECT_EQ(items.freeJumpMergeLevel(), 7);
    EXPECT_EQ(items.freeJumpMergeLevel(), 7);
    EXPECT_EQ(items.freeJumpMergeLevel(), 5);
    EXPECT_EQ(items.freeJumpMergeLevel(), 5);
}

TEST_F(Catalogue, TheCurrentLevelAdvancesOneLevelAtATime) {
    int advanced = 0;
    listening += items.onMergeLevelIncresed.connect([&] { ++advanced; });
    // Level 3 is unlocked first, so that the refusal below can only come from the gap of two
    // levels.
    level(3).Unlock();
    items.SetCurrMergeLevel(&level(3)); // a jump of two
    items.SetCurrMergeLevel(&level(1)); // not above the current level
    items.SetCurrMergeLevel(nullptr);
    EXPECT_EQ(items.currMergeLevel, 1);
    EXPECT_EQ(advanced, 0);

    // Level 2 is accepted although this test never calls Unlock on it; the step of one is what
    // counts here.
    items.SetCurrMergeLevel(&level(2));
    EXPECT_EQ(items.currMergeLevel, 2);
    EXPECT_EQ(advanced, 1);
    items.SetCurrMergeLevel(&level(3));
    EXPECT_EQ(items.currMergeLevel, 3);
    EXPECT_EQ(advanced, 2);
}

// Follows one offer from none, through its first appearance, to its move when the top rises.
TEST_F(Catalogue, TheFreeOfferIsFourLevelsBelowTheTopFromLevelSixOn) {
    TracePurchases();
    listening += level(2).onItemFree.connect([this] { trace.push_back("level 2 offer"); });
    // At level 5 SetFreeItem finds nothing to offer and raises no event, as the exact trace
    // further down confirms.
    Reach(5);
    items.SetFreeItem();
    EXPECT_FALSE(items.isFreeItemAvailable());

    Reach(6);
    items.SetFreeItem();
    EXPECT_TRUE(level(2).isFree);
    // The level's own signal comes before the manager's. The offered level is 6 - 4 = 2.
    EXPECT_EQ(trace, (Trace{"level 2 offer", "offer changed"}));
    items.SetFreeItem(); // one offer at a time
    EXPECT_EQ(trace.size(), 2u);

    // The offer moves up with the top: level 2's is withdrawn, level 3 is offered.
    trace.clear();
    int advanced = 0;
    listening += items.onMergeLevelIncresed.connect([&] { ++advanced; });
    // No SetFreeItem call is needed here: raising the current level moves an existing offer by
    // itself. Withdrawing one level and offering the next raises the manager's signal just once.
    Reach(7);
    EXPECT_FALSE(level(2).isFree);
    EXPECT_TRUE(level(3).isFree);
    EXPECT_EQ(trace, (Trace{"level 2 offer", "offer changed"}));
    EXPECT_EQ(advanced, 1);
}

TEST_F(Catalogue, NoOfferForALevelNotReached) {
    // Writing the field directly skips the unlocking that Reach does. The candidate would be 6 - 4
    // = 2, but a locked level is not offered.
    items.currMergeLevel = 6; // level 6 without levels 2 to 6 ever unlocked
    items.SetFreeItem();
    EXPECT_FALSE(items.isFreeItemAvailable());
}

TEST_F(Catalogue, AGemPurchaseRaisesItsEventsInOrderBeforeTheCallback) {
    Reach(10);
    Fund(0, 100);
    TracePurchases();
    items.BuyItem(&level(8), Placed());
    // The general "bought" event is raised for gems as well, with the gem event after it. The
    // callback runs last, when listeners have already been told.
    EXPECT_EQ(trace, (Trace{"info 8", "bought", "gems 8", "callback"}));
    // Level 8 costs 2 + 8 = 10 gems.
    EXPECT_EQ(static_cast<double>(gold.coinAmount(CoinType::Gems)), 100.0 - 10.0);
    EXPECT_EQ(level(8).timesBought, 2);
}

TEST_F(Catalogue, AGoldPurchasePaysTheDiscountedPrice) {
    bono.SetUpgrades({BonoManager::Upgrade{
        "Discount", BonoManager::UpgradeType::Discount, 0, {0.5f}, {1}, {1}}});
    // The fixture has already started bono without upgrades, so it is started again now that they
    // are set.
    bono.onStart();
    Fund(1000, 0);
    TracePurchases();
    items.BuyItem(&level(1), Placed());
    EXPECT_EQ(trace, (Trace{"info 1", "bought", "callback"}));
    // Half of 108 is paid. The discount applies at payment only: the stored price moves on from
    // 108 to the full 115, as it would without the upgrade.
    EXPECT_EQ(static_cast<double>(gold.coinAmount(CoinType::Gold)), 1000.0 - 54.0);
    EXPECT_EQ(static_cast<double>(level(1).goldPrice), 115.0);
}

TEST_F(Catalogue, ARefusedPaymentChangesNothing) {
    Reach(10);
    // One short of each price, 108 gold and 10 gems. A refusal raises no event, does not run the
    // callback and leaves the purchase counts alone; a null item is ignored in the same way.
    Fund(107, 9);
    TracePurchases();
    items.BuyItem(&level(1), Placed()); // 108 gold
    items.BuyItem(&level(8), Placed()); // 10 gems
    items.BuyItem(nullptr, Placed());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(level(1).timesBought, 1);
    EXPECT_EQ(level(8).timesBought, 1);
    EXPECT_EQ(static_cast<double>(gold.coinAmount(CoinType::Gold)), 107.0);
}

TEST_F(Catalogue, AFreePlantIsPaidForWithAWatchedVideoOnly) {
    Reach(6);
    items.SetFreeItem();
    TracePurchases();

    // The script covers the next video only, so the second attempt below is watched to its end.
    network.script("skip");
    items.BuyItem(&level(2), Placed());
    // The video's outcome arrives over later frames, not within BuyItem. A skipped video keeps the
    // offer open for another try.
    t.clock.run_frames(5);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(level(2).isFree);

    items.BuyItem(&level(2), Placed()); // watched to the end
    t.clock.run_frames(5);
    // The offer is withdrawn before the callback, and here the video event comes after it, unlike
    // the gem purchase, where the callback is last. Neither "info" nor "bought" is raised, which
    // fits the unchanged count.
    EXPECT_EQ(trace, (Trace{"offer changed", "callback", "video 2"}));
    EXPECT_FALSE(level(2).isFree);
    EXPECT_EQ(level(2).timesBought, 1); // not a purchase
    EXPECT_EQ(static_cast<double>(gold.coinAmount(CoinType::Gold)), 0.0);
}

TEST_F(Catalogue, AVideoRewardAfterTheCatalogueIsGoneIsIgnored) {
    auto other = std::make_unique<ItemsManager>(t.engine);
    other->SetCatalogue(SmallCatalogue(12));
    // Sets up by hand what Reach does for the fixture's catalogue, so that level 2 can be offered.
    other->currMergeLevel = 6;
    for (int mergeLevel = 2; mergeLevel <= 6; ++mergeLevel) {
        other->getItem(mergeLevel)->setUnlock(true);
    }
    other->SetFreeItem();
    bool placed = false;
    other->BuyItem(other->getItem(2), [&] { placed = true; });
    // The catalogue is destroyed while its video is still pending. The reward then arrives in the
    // frames below and must neither reach the dead object nor run the callback.
    other.reset();
    t.clock.run_frames(5);
    EXPECT_FALSE(placed);
}

// Starting again is how a new game begins, so onStart has to undo everything a run changed:
// levels, counts, prices, the offer and loaded cells.
TEST_F(Catalogue, ANewGameStartsAtLevelOneWithNothingBought) {
    Reach(7);
    items.SetFreeItem();
    level(1).Bought();
    int bought = 0;
    int offers = 0;
    listening += level(1).onItemBought.connect([&] { ++bought; });
    listening += level(3).onItemFree.connect([&] { ++offers; });

    items.onStart();
    EXPECT_EQ(items.currMergeLevel, 1);
    EXPECT_FALSE(items.holdersDataSaved.has_value());
    EXPECT_EQ(offers, 1); // the offer was withdrawn, and its badge stays subscribed
    for (const auto& item : items.getItems()) {
        // Only level 1 is open at the start of a game.
        EXPECT_EQ(item->unlocked, item->mergeLevel == 1) << item->mergeLevel;
        EXPECT_EQ(item->timesBought, 1) << item->mergeLevel;
        EXPECT_FALSE(item->isFree) << item->mergeLevel;
    }
    // Back from 115, since the price follows the count, which is 1 again.
    EXPECT_EQ(static_cast<double>(level(1).goldPrice), 108.0);

    level(1).Bought(); // last run's purchase listeners are gone
    EXPECT_EQ(bought, 0);
    // Offer listeners survive the restart while purchase listeners do not, so code that listens
    // for purchases must connect again after each start.
    level(3).Free();
    EXPECT_EQ(offers, 2);
}

TEST_F(Catalogue, TheTitleRecordReplacesTheConstantsButNotTheCachedPrices) {
    // The whole text is compared, so renaming or reordering a field of the record fails here.
    EXPECT_EQ(engine::write_record(ItemsManager::TitleData{}),
              R"({"goldEarningBase":2.105,"goldEarningExp":2.102,"goldPriceBaseBase":411.8,)"
              R"("goldPriceBaseExp":3.1,"goldPriceExp":1.07,"goldPriceBaseFirstItem":100.0,)"
              R"("goldPriceExpFirstItem":1.07,"_buyJumpMergeLevel":7,)"
              R"("minFreeJumpMergeLevel":9,"maxFreeJumpMergeLevel":10})");

    ItemsManager::TitleData tuned;
    tuned.goldPriceBaseFirstItem = 200.0f;
    tuned.goldEarningBase = 4.21f;
    items.ApplyTitleData(tuned);
    EXPECT_EQ(items.goldPriceBaseFirstItem, 200.0f);
    // Applying the record changes the constants and leaves each level's price as it was last
    // computed.
    EXPECT_EQ(static_cast<double>(level(1).goldPrice), 108.0);
    level(1).Bought(); // a purchase prices the next step with the new constants
    // The count is now 2, so the price is 200 × 1.07² = 228.98, rounded up to 229.
    EXPECT_EQ(static_cast<double>(level(1).goldPrice), 229.0);
}

TEST_F(Catalogue, TheSaveRecordHoldsTheReachedLevelsAndTheOccupiedCells) {
    Reach(3);
    level(1).setTimesBought(5);
    level(3).setTimesBought(2);
    // Cell 1 is empty and is left out. Cell 2 has only the fourth value set and saves its sixth,
    // 4. Cell 4 has both the third and the fourth set, and there the fifth value wins: 3 is saved,
    // not 5.
    FakeBoard board(items.board, {{0, true, true, false, 2, 0},
                                  {1, true, false, false, 0, 0},
                                  {2, true, false, true, 0, 4},
                                  {3, false, true, false, 1, 0},
                                  {4, true, true, true, 3, 5}});
    EXPECT_EQ(engine::write_record(items.CollectUserData()),
              R"({"items":[{"tb":5},{"tb":1},{"tb":2}],)"
              R"("holders":[{"iml":2,"hId":0},{"iml":4,"hId":2},{"iml":1,"hId":3},)"
              R"({"iml":3,"hId":4}]})"); // the plant on the locked cell 3 is kept
}

TEST_F(Catalogue, WithoutABoardNoCellIsSaved) {
    EXPECT_EQ(engine::write_record(items.CollectUserData()),
              R"({"items":[{"tb":1}],"holders":[]})");
}

TEST_F(Catalogue, ALoadedRecordUnlocksItsLevelsAndKeepsTheBoardForTheController) {
    store.hasServerPriority = true;
    // The key under which the store hands this record to the catalogue.
    store.userDatasLoaded["ItemsManager+UserData"] =
        R"({"items":[{"tb":3},{"tb":1},{"tb":2}],"holders":[{"iml":2,"hId":7}]})";
    store.onLoadUserData.publish();
    // The number of entries is the level reached: three entries unlock levels 1 to 3 and make 3
    // the current one.
    EXPECT_EQ(items.currMergeLevel, 3);
    EXPECT_TRUE(level(3).unlocked);
    EXPECT_FALSE(level(4).unlocked);
    EXPECT_EQ(level(1).timesBought, 3);
    // Loaded counts price the levels anew: 100 × 1.07³ = 122.50, rounded up to 123.
    EXPECT_EQ(static_cast<double>(level(1).goldPrice), 123.0);
    EXPECT_EQ(static_cast<double>(level(3).goldPrice),
              static_cast<double>(EquationManager::Exponential(
                  static_cast<float>(EquationManager::Exponential(411.8f, 3.1f, 2, 1.0f)), 1.07f, 2,
                  1, 1.0f)));
    ASSERT_TRUE(items.holdersDataSaved.has_value());
    // The cells are only kept here, not placed. They also go into the next save, so saving before
    // a board exists does not lose them.
    EXPECT_EQ(*items.holdersDataSaved, (std::vector<ItemsManager::UserData::HolderData>{{2, 7}}));

    // The store's save event writes the same record back.
    store.onSaveUserData.publish();
    ASSERT_FALSE(store.userDatasToSave.empty());
    EXPECT_EQ(store.userDatasToSave.back().second,
              R"({"items":[{"tb":3},{"tb":1},{"tb":2}],"holders":[{"iml":2,"hId":7}]})");
}

TEST_F(Catalogue, ASaveWithoutArraysIsANewGame) {
    for (const char* text : {"{}", R"({"items":[],"holders":[]})"}) {
        // Resets the catalogue between the two texts, so the second does not start from what the
        // first left behind.
        items.onStart();
        store.userDatasLoaded["ItemsManager+UserData"] = text;
        store.onLoadUserData.publish();
        EXPECT_EQ(items.currMergeLevel, 1) << text;
        EXPECT_TRUE(level(1).unlocked) << text;
        EXPECT_FALSE(level(2).unlocked) << text;
        EXPECT_FALSE(items.holdersDataSaved.has_value()) << text;
    }
    // A list longer than the catalogue unlocks the catalogue and no more.
    items.ApplyUserData({std::vector<ItemsManager::UserData::ItemData>(15), {}});
    // Fifteen entries against twelve levels: the current level stops at 12.
    EXPECT_EQ(items.currMergeLevel, 12);
    EXPECT_TRUE(level(12).unlocked);
}

} // namespace
