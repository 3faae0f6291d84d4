// Upgrades and boosts: the combined multipliers, starting and topping up boosts against the cap,
// the countdown and the order of events when a boost runs out, feeding and levelling upgrades
// with the reward pop-up, refused feeds, whether an upgrade is available, and the save record.
#include "game/economy/bono_manager.h"

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/magnitudes.h"
#include "game/core/routine_host.h"
#include "game/economy/board_queries.h"
#include "game/economy/reward_menu_ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Type = BonoManager::UpgradeType;
using engine::LogLevel;

std::string Name(Type type) {
    return BonoManager::UpgradeTypeName(type);
}

// Stands in for a plant on the board and remembers whether the manager took it off.
struct FakePiece : BoardPiece {
    explicit FakePiece(int level) : level(level) {}
    int level;
    bool removed = false;
    int pieceLevel() const override { return level; }
    void RemoveFromBoard() override { removed = true; }
};

// A board that only counts plants by level, handed to the manager while it exists.
struct FakeBoard : BoardQueries {
    std::map<int, int> plants;
    BoardSlot& slot;
    // The board puts itself into the manager's slot and leaves it when destroyed. It keeps a
    // reference to the slot, so the manager has to outlive the board.
    explicit FakeBoard(BoardSlot& into) : slot(into) { slot.Set(this); }
    ~FakeBoard() override { slot.Leave(this); }
    // A level not listed counts as zero plants, so tests name just the levels they care about.
    int GetAmountOfItemsLevel(int level) const override {
        const auto found = plants.find(level);
        return found != plants.end() ? found->second : 0;
    }
    BoardPiece* GetItemOfLevel(int) override { return nullptr; }
    std::vector<HolderView> HolderViews() const override { return {}; }
    Coin GetGoldPerSecond() const override { return 0.0; }
};

// The three lists are read side by side with the upgrade's level as index: the factor at that
// level, and how many plants of which level it takes to go further.
BonoManager::Upgrade MakeUpgrade(Type type, std::vector<float> multipliers,
                                 std::vector<int> amounts, std::vector<int> levels) {
    BonoManager::Upgrade upgrade;
    upgrade.title = Name(type) + " card";
    upgrade.type = type;
    upgrade.multipliers = std::move(multipliers);
    upgrade.itemsAmount = std::move(amounts);
    upgrade.itemsLevel = std::move(levels);
    return upgrade;
}

// No offline upgrade: its factor is 1.
std::vector<BonoManager::Upgrade> Table() {
    // Speed at level 0 has factor 1 and takes two level-3 plants to reach 1.5, then three level-4
    // plants to reach 2. The other two have a single step of one plant.
    return {MakeUpgrade(Type::Speed, {1.0f, 1.5f, 2.0f}, {2, 3, 3}, {3, 4, 4}),
            MakeUpgrade(Type::Earning, {1.0f, 1.25f}, {1, 1}, {2, 2}),
            MakeUpgrade(Type::Discount, {1.0f, 0.75f}, {1, 1}, {5, 5})};
}

struct Boosts : ::testing::Test {
    testing_support::TestEngine t;
    DataManager store{t.engine};
    // On the heap so that a test can destroy the manager early and look at what remains without
    // one.
    std::unique_ptr<BonoManager> bono = std::make_unique<BonoManager>(t.engine);
    RewardMenuUI* popup = nullptr;
    Strings trace;
    engine::Connections listening;

    Boosts() {
        // Ten frames per second keep the long countdowns cheap: 149 seconds take 1490 frames.
        t.engine.set_device_settings({.target_frame_rate = 10});
        {
            engine::Scene& scene = t.scene();
            // The pop-up gets its rewards and text fields before the scope closes and its
            // components wake.
            engine::SceneTree::BuildScope build(scene.tree());
            // The boost countdowns run on this host, so it must exist before a boost is started.
            scene.create_node("Host").add_component<RoutineHost>();
            engine::Node& screen = scene.create_node("Reward");
            popup = &screen.add_component<RewardMenuUI>();
            // One reward per kind, titled with the kind's name, so the caption tells which kind
            // the manager asked for.
            for (const auto kind : {RewardMenuUI::RewardType::SpeedMultiplier,
                                    RewardMenuUI::RewardType::EarningsMultiplier,
                                    RewardMenuUI::RewardType::OfflineMultiplier,
                                    RewardMenuUI::RewardType::DiscountMultiplier}) {
                popup->rewards.push_back(
                    {std::string(RewardMenuUI::RewardTypeName(kind)), "icon", kind, 1.0f});
            }
            popup->rewardText = &screen.create_child("Caption").add_component<engine::ui::Text>();
            popup->infoText = &screen.create_child("Amount").add_component<engine::ui::Text>();
        }
        t.clock.run_frames(1);
        // No boot object forwards the lifecycle here, so the hooks are called by hand: the store's
        // here, the manager's onStart in each test.
        store.onAwake();
        bono->SetUpgrades(Table());
    }

    void Start() {
        Listen();
        bono->onStart();
        // Starting announces four multiplier changes, which are dropped so that a test sees just
        // its own events.
        trace.clear();
    }
    void Listen() {
        const auto named = [this](const char* event) {
            return [this, event](Type type) {
                std::string line = event + (" " + Name(type));
                // The time left is read inside the event, which shows the value before the
                // countdown's first tick. The comparison goes through string_view because
                // comparing plain pointers would not compare the text.
                if (std::string_view(event) == "started" || std::string_view(event) == "updated") {
                    line += " " + std::to_string(bono->GetBoost(type)->timeLeft);
                }
                trace.push_back(line);
            };
        };
        listening += bono->onBoostStarted.connect(named("started"));
        listening += bono->onBoostUpdated.connect(named("updated"));
        listening += bono->onBoostEnded.connect(named("ended"));
        listening += bono->onUpgradeLeveled.connect(named("leveled"));
        listening += bono->onUpgradeAddedItem.connect(named("fed"));
        listening += bono->onMultiplierChanged.connect(named("multiplier"));
        listening += bono->onItemAdded.connect([this] { trace.push_back("item added"); });
    }
    // The store hands in `json` as the saved record on its load event.
    void Load(const std::string& json) {
        store.userDatasLoaded[engine::record_key<BonoManager::UserData>()] = json;
        // The manager applies the record during this call, so its state can be checked right after
        // Load. Events raised by the loading itself are cleared.
        store.onLoadUserData.publish();
        trace.clear();
    }
    std::string Saved() {
        // Emptied first, so the front entry is what this save wrote; an empty string means that
        // the manager wrote nothing.
        store.userDatasToSave.clear();
        store.onSaveUserData.publish();
        return store.userDatasToSave.empty() ? "" : store.userDatasToSave.front().second;
    }
    const BonoManager::Upgrade& Upgrade(Type type) const { return *bono->GetUpgrade(type); }
    bool Feed(Type type, int level) {
        FakePiece piece(level);
        const bool fed = bono->AddItemToUpgrade(type, &piece);
        // A piece must leave the board exactly when the feed is accepted, so refused feeds also
        // prove that the plant was not lost.
        EXPECT_EQ(piece.removed, fed);
        return fed;
    }
};

TEST_F(Boosts, TheCombinedValuesAreZeroUntilTheStartComputesThemInOrder) {
    // Zero here means "not computed yet"; the neutral value after the start is 1.
    EXPECT_EQ(BonoManager::speedMultiplier(), 0.0f);
    EXPECT_EQ(BonoManager::discountMultiplier(), 0.0f);
    Listen();
    bono->onStart();
    // This order is fixed by the start and is not the order of the table. Offline is announced
    // too, although the table has no upgrade for it.
    EXPECT_EQ(trace, (Strings{"multiplier Discount", "multiplier Earning", "multiplier Speed",
                              "multiplier Offline"}));
    for (const float value :
         {BonoManager::speedMultiplier(), BonoManager::earningsMultiplier(),
          BonoManager::discountMultiplier(), BonoManager::offlineMultiplier()}) {
        EXPECT_EQ(value, 1.0f);
    }
    bono.reset();
    // The static look-ups fall back to 0, not to the neutral 1, so a caller that multiplies by
    // them without a manager gets nothing.
    EXPECT_EQ(BonoManager::earningsMultiplier(), 0.0f); // no manager
}

TEST_F(Boosts, AFirstBoostStartsAtOneHundredFiftySecondsAndShowsOneLessAtOnce) {
    Start();
    bono->StartBoost(Type::Speed);
    EXPECT_EQ(trace, (Strings{"started Speed 150", "multiplier Speed"}));
    // The event still saw 150; the countdown takes its first second immediately, within the same
    // call.
    EXPECT_EQ(bono->BoostTimeLeft(Type::Speed), 149);
    EXPECT_EQ(BonoManager::speedMultiplier(), 2.0f);
    EXPECT_EQ(bono->BoostMultiplier(Type::Speed), 2.0f);
    EXPECT_TRUE(bono->inBoost(Type::Speed));
    EXPECT_FALSE(bono->inBoost(Type::Earning));
    EXPECT_EQ(BonoManager::earningsMultiplier(), 1.0f);
}

TEST_F(Boosts, AnotherPeriodIsAddedOnlyBelowTheCap) {
    const struct {
        int before;
        Strings events;
        int after; // right after the call
    } cases[] = {
        {1, {"updated Speed 151", "multiplier Speed"}, 150},
        {1799, {"updated Speed 1949", "multiplier Speed"}, 1948},
        {1800, {"multiplier Speed"}, 1800},
        {1949, {"multiplier Speed"}, 1949},
    };
    Start();
    for (const auto& c : cases) {
        // Sets the time directly, which spares running the clock down to each case.
        bono->GetBoost(Type::Speed)->timeLeft = c.before;
        trace.clear();
        EXPECT_EQ(bono->canBoost(Type::Speed), c.before < 1800) << c.before;
        bono->StartBoost(Type::Speed);
        EXPECT_EQ(trace, c.events) << c.before;
        EXPECT_EQ(bono->BoostTimeLeft(Type::Speed), c.after) << c.before;
        EXPECT_EQ(BonoManager::speedMultiplier(), 2.0f) << c.before;
    }
}

TEST_F(Boosts, AnUpgradeAndARunningBoostAddUp) {
    Start();
    Load(R"({"upgrades":[{"type":0,"level":1,"amount":0}]})");
    EXPECT_EQ(BonoManager::speedMultiplier(), 1.5f);
    bono->StartBoost(Type::Speed);
    // The two factors are joined by their gains, not multiplied: 1.5 from the upgrade plus 2 from
    // the boost minus 1 gives 2.5, where a product would give 3.
    EXPECT_EQ(BonoManager::speedMultiplier(), 2.5f);
}

TEST_F(Boosts, TypesWithoutABoostAreLoggedAndAnswerNeutrally) {
    Start();
    t.log.clear();
    // Each of the five calls in the loop logs its own line, so two types make ten. The answers are
    // chosen so that callers can go on: a factor of 1 and no time left.
    for (const Type type : {Type::Offline, Type::Discount}) {
        bono->StartBoost(type);
        EXPECT_FALSE(bono->canBoost(type));
        EXPECT_FALSE(bono->inBoost(type));
        EXPECT_EQ(bono->BoostMultiplier(type), 1.0f);
        EXPECT_EQ(bono->BoostTimeLeft(type), 0);
    }
    EXPECT_EQ(trace, Strings{});
    Strings expected(5, "No existe este tipo de boost: Offline");
    expected.resize(10, "No existe este tipo de boost: Discount");
    EXPECT_EQ(t.log.texts(LogLevel::Error), expected);
    t.log.clear();
    // Null is accepted and logged without a type name, since there is no boost to take one from.
    bono->EndBoost(nullptr);
    EXPECT_EQ(t.log.texts(LogLevel::Error), Strings{"No existe este tipo de boost"});
}

TEST_F(Boosts, ABoostThatRunsOutFallsBackToOneBeforeItsEndIsAnnounced) {
    Start();
    // Connected after the recording listener, so its line follows "ended". It reads the multiplier
    // inside the event to show that the drop has already happened.
    listening += bono->onBoostEnded.connect([this](Type) {
        trace.push_back("earnings now " + std::to_string(BonoManager::earningsMultiplier()));
    });
    bono->StartBoost(Type::Earning);
    EXPECT_EQ(BonoManager::earningsMultiplier(), 5.0f);
    trace.clear();
    // The first tick took the boost from 150 to 149 at once, so 149 more seconds bring it to 0.
    // The boost ends one second later, which makes 150 seconds in full.
    t.clock.run_for(149.0);
    EXPECT_EQ(bono->BoostTimeLeft(Type::Earning), 0);
    EXPECT_EQ(BonoManager::earningsMultiplier(), 5.0f); // the last second still counts
    EXPECT_EQ(trace, Strings{});

    t.clock.run_for(1.0);
    EXPECT_EQ(trace, (Strings{"multiplier Earning", "ended Earning", "earnings now 1.000000"}));
    EXPECT_EQ(bono->BoostMultiplier(Type::Earning), 1.0f);
    // The routine handle is empty after the end, so no finished countdown is kept.
    EXPECT_FALSE(bono->GetBoost(Type::Earning)->co_time);
    t.clock.run_for(5.0);
    EXPECT_EQ(trace.size(), 3u); // ended once
}

TEST_F(Boosts, EndingABoostStopsItsCountdown) {
    Start();
    bono->StartBoost(Type::Speed);
    bono->EndBoost(bono->GetBoost(Type::Speed));
    EXPECT_EQ(bono->BoostTimeLeft(Type::Speed), 0);
    EXPECT_EQ(BonoManager::speedMultiplier(), 1.0f);
    trace.clear();
    // A countdown left running would tick on and announce a second end within these seconds.
    t.clock.run_for(3.0);
    EXPECT_EQ(trace, Strings{});
}

TEST_F(Boosts, AManagerOutlivingTheSceneOfItsCountdownsEndsQuietly) {
    Start();
    bono->StartBoost(Type::Speed);
    t.log.clear();
    // The program quitting: the scene, its routine host and the countdown on it go first.
    t.engine.scenes().unload_everything();
    // The manager must not try to stop a countdown whose host is already destroyed, nor log about
    // the missing host.
    bono.reset();
    EXPECT_EQ(t.log.texts(), Strings{});
}

TEST_F(Boosts, ASavedBoostResumesWithoutAStartEvent) {
    Start();
    listening += bono->onBoostStarted.connect([this](Type) { trace.push_back("started"); });
    // The resumed countdown also ticks at once, so 40 becomes 39. A boost saved with no time left
    // stays off, and the entry of type 2, which has no boost, is passed over.
    Load(R"({"boosts":[{"type":1,"timeLeft":40},{"type":0,"timeLeft":0},)"
         R"({"type":2,"timeLeft":99}]})");
    EXPECT_EQ(bono->BoostTimeLeft(Type::Earning), 39);
    EXPECT_EQ(BonoManager::earningsMultiplier(), 5.0f);
    EXPECT_FALSE(bono->inBoost(Type::Speed));
    EXPECT_EQ(BonoManager::speedMultiplier(), 1.0f);
    // 39 seconds lead to 0, where the boost still counts; the end follows with the next second.
    t.clock.run_for(39.0);
    EXPECT_EQ(trace, Strings{});
    t.clock.run_for(1.0);
    EXPECT_EQ(trace, (Strings{"multiplier Earning", "ended Earning"}));
}

TEST_F(Boosts, ASaveWithoutOneOfItsArraysLoadsTheOther) {
    const struct {
        const char* json;
        int earningLeft;
        int speedLevel;
    } cases[] = {
        {R"({})", 0, 0},
        {R"({"upgrades":[{"type":0,"level":2,"amount":1}]})", 0, 2},
        {R"({"boosts":[{"type":1,"timeLeft":10}]})", 9, 0},
    };
    for (const auto& c : cases) {
        // Starting again resets levels and boosts. Without it the level 2 from the second case
        // would still be there in the third.
        bono->onStart(); // a fresh start
        Load(c.json);
        EXPECT_EQ(bono->BoostTimeLeft(Type::Earning), c.earningLeft) << c.json;
        EXPECT_EQ(Upgrade(Type::Speed).level, c.speedLevel) << c.json;
    }
    EXPECT_EQ(Upgrade(Type::Speed).itemsAdded, 0);
}

TEST_F(Boosts, TheSaveHoldsTheBoostsThenTheUpgradesAndLoadsBack) {
    Start();
    // A save that comes before loading writes no record, so starting values cannot replace the
    // stored ones.
    EXPECT_EQ(Saved(), ""); // nothing before a record was applied
    // An empty record has nothing to apply but still counts as loaded, which opens the way for
    // saving.
    Load("{}");
    bono->StartBoost(Type::Speed);
    ASSERT_TRUE(Feed(Type::Speed, 3));
    ASSERT_TRUE(Feed(Type::Discount, 5));
    const std::string saved = Saved();
    // The text is compared whole, so field names and order are part of the check. Speed took one
    // of two plants and shows amount 1; Discount took its single plant, so it shows level 1 with
    // the amount back at 0.
    EXPECT_EQ(saved, R"({"boosts":[{"type":1,"timeLeft":0},{"type":0,"timeLeft":149}],)"
                     R"("upgrades":[{"type":0,"level":0,"amount":1},{"type":1,"level":0,)"
                     R"("amount":0},{"type":3,"level":1,"amount":0}]})");

    bono->onStart();
    Load(saved);
    EXPECT_EQ(Upgrade(Type::Speed).itemsAdded, 1);
    EXPECT_EQ(BonoManager::discountMultiplier(), 0.75f);
    // Saved as 149 and reduced by the immediate tick of the resumed countdown.
    EXPECT_EQ(bono->BoostTimeLeft(Type::Speed), 148);
}

TEST_F(Boosts, ASavedLevelOutsideTheTableIsKeptInsideIt) {
    Start();
    // Level 7 is above Speed's highest level 2, and -2 is below 0; each is moved to the nearest
    // level in the table.
    Load(R"({"upgrades":[{"type":0,"level":7,"amount":5},{"type":1,"level":-2,"amount":0}]})");
    EXPECT_EQ(Upgrade(Type::Speed).level, 2);
    // The saved 5 is cut to one less than the amount asked for, so loading never leaves an upgrade
    // that is already full but not levelled.
    EXPECT_EQ(Upgrade(Type::Speed).itemsAdded, 2); // below the 3 the level asks for
    EXPECT_EQ(Upgrade(Type::Earning).level, 0);
    EXPECT_EQ(BonoManager::speedMultiplier(), 2.0f);
    // Three values were corrected but two warnings are logged, so cutting down the amount adds
    // none of its own.
    EXPECT_EQ(t.log.texts(LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(t.log.contains(
        "The saved level 7 of the upgrade Speed is outside its table: level 2 is used"));
}

TEST_F(Boosts, FeedingTheLastPlantOfALevelLevelsTheUpgradeAndShowsTheNewFactor) {
    Start();
    ASSERT_TRUE(Feed(Type::Speed, 3));
    EXPECT_EQ(trace, (Strings{"fed Speed", "item added"}));
    EXPECT_EQ(Upgrade(Type::Speed).itemsAdded, 1);
    // The pop-up stays untouched while the level is not yet complete.
    EXPECT_EQ(popup->infoText->text(), "");

    trace.clear();
    ASSERT_TRUE(Feed(Type::Speed, 3));
    // The new factor is in force before the level-up is announced, and the feed itself is reported
    // last. Listeners to "leveled" can therefore read the new multiplier.
    EXPECT_EQ(trace, (Strings{"multiplier Speed", "leveled Speed", "fed Speed", "item added"}));
    EXPECT_EQ(Upgrade(Type::Speed).level, 1);
    // The count starts again for the next level, which asks for its own plants.
    EXPECT_EQ(Upgrade(Type::Speed).itemsAdded, 0);
    EXPECT_EQ(BonoManager::speedMultiplier(), 1.5f);
    EXPECT_EQ(popup->rewardText->text(), "SpeedMultiplier");
    EXPECT_EQ(popup->infoText->text(), "x1.5");

    // The factors' shortest forms, and each type's reward kind.
    for (int i = 0; i < 3; ++i) {
        // Level 1 asks for three level-4 plants, so the third one brings factor 2, written "x2"
        // without decimals.
        ASSERT_TRUE(Feed(Type::Speed, 4));
    }
    EXPECT_EQ(popup->infoText->text(), "x2");
    ASSERT_TRUE(Feed(Type::Discount, 5));
    EXPECT_EQ(popup->rewardText->text(), "DiscountMultiplier");
    EXPECT_EQ(popup->infoText->text(), "x0.75");
    EXPECT_EQ(BonoManager::discountMultiplier(), 0.75f);
    ASSERT_TRUE(Feed(Type::Earning, 2));
    EXPECT_EQ(popup->rewardText->text(), "EarningsMultiplier");
    EXPECT_EQ(popup->infoText->text(), "x1.25");
}

TEST_F(Boosts, TheNewFactorIsWrittenWithTheDecimalSeparatorOfTheCulture) {
    // The manager takes the culture from the loaded suffix table, so this object has to live until
    // the pop-up text is written.
    const Magnitudes german({""}, *engine::Culture::from_name("de-DE"));
    Start();
    ASSERT_TRUE(Feed(Type::Speed, 3));
    ASSERT_TRUE(Feed(Type::Speed, 3));
    EXPECT_EQ(popup->infoText->text(), "x1,5");
}

TEST_F(Boosts, AFeedIsRefusedForAWrongLevelAMaxedOrMissingUpgradeOrNoPiece) {
    Start();
    ASSERT_TRUE(Feed(Type::Earning, 2)); // maxed now
    trace.clear();
    EXPECT_FALSE(Feed(Type::Speed, 4));   // needs level 3
    EXPECT_FALSE(Feed(Type::Earning, 2)); // maxed
    // The table has no Offline upgrade, so the feed is refused and the plant stays on the board.
    EXPECT_FALSE(Feed(Type::Offline, 1)); // no such upgrade
    // Called directly because Feed makes a piece of its own and could not pass null.
    EXPECT_FALSE(bono->AddItemToUpgrade(Type::Speed, nullptr));
    EXPECT_EQ(trace, Strings{});
    EXPECT_EQ(Upgrade(Type::Speed).itemsAdded, 0);
    // At the highest level there is no next factor, so the current one is given instead of reading
    // past the list.
    EXPECT_EQ(Upgrade(Type::Earning).nextMultiplier(), 1.25f);
    EXPECT_EQ(bono->UpgradeMultiplier(Type::Offline), 1.0f);
}

TEST_F(Boosts, AnUpgradeIsAvailableWhenTheBoardAndWhatWasFedCoverItsLevel) {
    Start();
    EXPECT_FALSE(bono->UpgradeAvailable()); // no board: no plants
    FakeBoard board(bono->board);
    board.plants = {{2, 1}};
    // One level-2 plant is enough for Earning, and a single upgrade that can be completed makes
    // the answer true.
    EXPECT_TRUE(bono->UpgradeAvailable()); // earnings needs one level-2 plant

    ASSERT_TRUE(Feed(Type::Earning, 2)); // maxed: its plants no longer count
    // Nine level-2 plants no longer help, as Earning is at its top, and one level-3 plant is short
    // of the two Speed needs.
    board.plants = {{2, 9}, {3, 1}};
    EXPECT_FALSE(bono->UpgradeAvailable());
    // Speed now holds one fed plant, and the board still lists one: 1 + 1 covers the two. The fake
    // board's count does not drop by itself when a piece is fed.
    ASSERT_TRUE(Feed(Type::Speed, 3)); // one fed plus one on the board covers two
    EXPECT_TRUE(bono->UpgradeAvailable());
}

} // namespace
