// The roulette: the weighted draw over many seeded spins, the spin that turns back through
// fifteen turns in 5 seconds and stops with the drawn sector under the pointer, each sector's
// prize and announcement, paying with gems and with a video of the daily allowance, and the
// close button and back key held while the wheel turns.
#include "game/rewards/roullete_menu_ui.h"

#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "game/board/holder.h"
#include "tests/game/rewards/reward_world.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// One world holds one board, panel and wheel. A test may build several in turn: the sector table
// below makes a fresh one per case, so a prize or a boost from one spin cannot reach the next.
struct RouletteWorld : rewards_testing::RewardWorld {
    RoulleteMenuUI* roulette = nullptr;
    engine::Node* close = nullptr;
    engine::ui::Text* videos = nullptr;
    // Read through the lambda given to backKeyPressed at each poll, so a test presses or releases
    // the key by setting this flag between two runs of the clock.
    bool backKeyDown = false;
    int gemSpins = 0;
    int videoSpins = 0;
    // The two events belong to the class, not to an instance. Declared after the counters, this
    // member is destroyed before the numbers its handlers write to.
    engine::Connections listening;

    RouletteWorld() : RewardWorld("Roullete") {
        // The scope lasts to the end of the constructor, so every node, component and field set
        // here is in place before Start runs the first frame.
        engine::SceneTree::BuildScope build(world.t.scene().tree());
        roulette = &screen->add_component<RoulleteMenuUI>();
        roulette->ac = RoulleteMenuUI::EaseOutQuint;
        roulette->wheel = &screen->create_child("Wheel").add_component<engine::ui::Image>();
        close = &screen->create_child("Close");
        roulette->closeButton = close;
        videos = &screen->create_child("Videos").add_component<engine::ui::Text>();
        roulette->videosText = videos;
        roulette->backKeyPressed = [this] { return backKeyDown; };
    }
    // The board starts and the roulette's screen is shown.
    void Start() {
        // One frame before the panel is shown and one after it let the board and then the roulette
        // run their start-up before a test touches them.
        world.t.clock.run_frames(1);
        world.panels->ShowPanel("Roullete");
        world.t.clock.run_frames(1);
        world.Plant({1}); // 5 gold a second
        // Connected last, so the counters hold only what a test does after Start.
        listening += RoulleteMenuUI::onGemBougth.connect([this] { ++gemSpins; });
        listening += RoulleteMenuUI::onVideoBougth.connect([this] { ++videoSpins; });
    }
    // Every draw lands on `sector`.
    void Rig(int sector) {
        // Clearing comes first because leftover weight would let other sectors in. With Rig(3) the
        // total is 1, so r lies between 0 and 1; the zero weights of sectors 0 to 2 never satisfy
        // the strict comparison and sector 3 takes every draw below 1.
        roulette->rewardProbabilities = {};
        roulette->rewardProbabilities[static_cast<std::size_t>(sector)] = 1.0f;
    }
    int SpecialBoxes() const {
        // Boxes standing on cells and those the board still counts in goldBoxes are added
        // together, so the sum does not depend on how many have reached a cell by the time it is
        // read.
        int boxes = 0;
        for (const Holder* cell : world.board->holders) {
            boxes += cell->hasBox() ? 1 : 0;
        }
        return boxes + world.board->goldBoxes;
    }
};

// The weights add up to 100, so each expected share is the weight divided by 100. At 60000 draws
// the standard deviation of the largest share is about sqrt(0.4 * 0.6 / 60000) = 0.002, which
// makes the tolerance of 0.01 five deviations wide. Fixed seeds keep the outcome the same from run
// to run.
TEST(RouletteDraw, OverManySeededSpinsTheSectorsComeUpInTheirWeights) {
    const std::array<float, 6> weights = {40, 5, 20, 5, 20, 10};
    const std::array<double, 6> expected = {0.40, 0.05, 0.20, 0.05, 0.20, 0.10};
    for (const std::uint64_t seed : {1u, 7u, 2024u}) {
        engine::SeededRandom random(seed);
        std::array<int, 6> counts{};
        constexpr int kDraws = 60000;
        for (int i = 0; i < kDraws; ++i) {
            ++counts[static_cast<std::size_t>(
                RoulleteMenuUI::SelectRewardByProbability(weights, random.range(0.0f, 1.0f)))];
        }
        for (std::size_t sector = 0; sector < 6; ++sector) {
            EXPECT_NEAR(static_cast<double>(counts[sector]) / kDraws, expected[sector], 0.01)
                << "seed " << seed << ", sector " << sector;
        }
    }
}

TEST(RouletteDraw, TheEdgesOfTheDraw) {
    const std::array<float, 6> weights = {40, 5, 20, 5, 20, 10};
    EXPECT_EQ(RoulleteMenuUI::SelectRewardByProbability(weights, 0.0f), 0);
    EXPECT_EQ(RoulleteMenuUI::SelectRewardByProbability(weights, 0.4f), 1); // r = 40: not < 40
    EXPECT_EQ(RoulleteMenuUI::SelectRewardByProbability(weights, 0.999f), 5);
    EXPECT_EQ(RoulleteMenuUI::SelectRewardByProbability(weights, 1.0f), 0); // none chosen
    EXPECT_EQ(RoulleteMenuUI::SelectRewardByProbability({}, 0.5f), 0);
}

// Six sectors take 60 degrees each, so the middle of sector 3 is at 3 * 60 + 30 = 210. Turning
// back through fifteen turns and stopping there takes 15 * 360 - 210 = 5190 degrees.
TEST(RouletteSpin, FromAngleZeroSectorThreeTurns5190DegreesIn5SecondsAndStopsUnderThePointer) {
    RouletteWorld w;
    w.Start();
    w.Rig(3);
    // Exactly the price of a spin, so the balance falls to 0 as soon as the spin begins.
    w.Gems(5);
    w.roulette->SpinWithGems();
    EXPECT_TRUE(w.roulette->spinning);
    EXPECT_FLOAT_EQ(w.roulette->totalAngles, 5190.0f);
    EXPECT_FALSE(w.close->active_self());
    EXPECT_EQ(w.gemSpins, 1);
    EXPECT_DOUBLE_EQ(w.Real(CoinType::Gems), 0);
    // The back key does not leave a turning wheel.
    w.backKeyDown = true;
    // At 4.8 of the 5 seconds the quintic ease-out has covered nearly the whole way, yet the spin
    // is not over, so the key is held through almost all of it.
    w.world.t.clock.run_for(4.8);
    // Released while the wheel still turns, so that the key is not down when the wheel stops and
    // the checks below see a panel nobody asked to leave.
    w.backKeyDown = false;
    EXPECT_TRUE(w.roulette->spinning);
    EXPECT_TRUE(w.world.panels->isPanelOpened("Roullete"));
    EXPECT_LT(w.roulette->Angle(), -4000.0f); // well on its way back
    // 4.8 + 0.4 = 5.2 seconds: the margin of 0.2 makes sure that a frame falls after the end of
    // the spin.
    w.world.t.clock.run_for(0.4);
    EXPECT_FALSE(w.roulette->spinning);
    // During the spin the angle runs below zero; once stopped it is brought back into one turn:
    // -5190 + 15 * 360 = 210. The image must show the same angle as the component reports.
    EXPECT_FLOAT_EQ(w.roulette->Angle(), 210.0f);
    EXPECT_FLOAT_EQ(w.roulette->wheel->rotation(), 210.0f);
    EXPECT_EQ(RoulleteMenuUI::SectorUnderPointer(w.roulette->Angle()), 3);
    EXPECT_TRUE(w.close->active_self());
    EXPECT_EQ(w.Announced(), "24h");
}

// Each case rigs one sector, pays for a spin, lets it end and then checks three things that must
// agree: the sector under the pointer, the announced text and the prize itself.
TEST(RouletteSpin, EachSectorStopsUnderThePointerAndPaysItsPrize) {
    struct Case {
        int sector;
        std::string announced;
        // Takes the balances from before the prize, so that a check can measure the gain and not
        // the total.
        std::function<void(RouletteWorld&, double gold, double gems)> paid;
    };
    const std::vector<Case> cases{
        {0, "x4", [](RouletteWorld& w, double, double) { EXPECT_EQ(w.SpecialBoxes(), 4); }},
        {1, "x20",
         [](RouletteWorld& w, double, double gems) {
             EXPECT_DOUBLE_EQ(w.Real(CoinType::Gems) - gems, 20);
         }},
        {2, "150s",
         [](RouletteWorld& w, double, double) {
             EXPECT_TRUE(w.world.bono.inBoost(BonoManager::UpgradeType::Earning));
         }},
        {3, "24h",
         [](RouletteWorld& w, double gold, double) {
             EXPECT_NEAR(w.Real(CoinType::Gold) - gold, 5.0 * 86400, 100); // plus a few cycles
         }},
        {4, "150s",
         [](RouletteWorld& w, double, double) {
             EXPECT_TRUE(w.world.bono.inBoost(BonoManager::UpgradeType::Speed));
         }},
        {5, "4h",
         [](RouletteWorld& w, double gold, double) {
             // 5 gold a second over 4 hours is 5 * 14400 = 72000. The tolerance of 100 covers what
             // the plant itself earns during the 5.2 seconds of the spin, some 26 gold.
             EXPECT_NEAR(w.Real(CoinType::Gold) - gold, 5.0 * 14400, 100);
         }},
    };
    for (const Case& c : cases) {
        RouletteWorld w;
        w.Start();
        w.Rig(c.sector);
        w.Gems(5);
        // Read before the spin, so the difference also contains the plant's earnings while the
        // wheel turns.
        const double gold = w.Real(CoinType::Gold);
        w.roulette->SpinWithGems();
        w.world.t.clock.run_for(5.2);
        EXPECT_FALSE(w.roulette->spinning) << c.sector;
        EXPECT_EQ(RoulleteMenuUI::SectorUnderPointer(w.roulette->Angle()), c.sector);
        EXPECT_EQ(w.Announced(), c.announced) << c.sector;
        // The gems passed are 0 because the five given above were all spent on the spin; sector 1
        // must therefore end at exactly 20.
        c.paid(w, gold, 0);
    }
}

TEST(RouletteSpin, AGoldSectorOnAnEmptyBoardPaysNothingAndStillAnnouncesTheHours) {
    RouletteWorld w;
    // The steps of Start without its plant: the board earns 0 a second, and 0 times 4 hours is 0.
    // Nothing else earns meanwhile, so the gold can be compared exactly.
    w.world.t.clock.run_frames(1);
    w.world.panels->ShowPanel("Roullete");
    w.world.t.clock.run_frames(1);
    w.Rig(5);
    w.Gems(5);
    const double gold = w.Real(CoinType::Gold);
    w.roulette->SpinWithGems();
    w.world.t.clock.run_for(5.2);
    EXPECT_DOUBLE_EQ(w.Real(CoinType::Gold), gold);
    EXPECT_EQ(w.Announced(), "4h");
}

TEST(RoulettePayment, TooFewGemsOrNoVideoLeftSpinNothingAndAVideoSpinCountsAgainstTheDay) {
    RouletteWorld w;
    w.Start();
    EXPECT_EQ(w.videos->text(), "(10/10)");
    // One gem short of the price; a refused spin must leave the four untouched.
    w.Gems(4);
    w.roulette->SpinWithGems();
    EXPECT_FALSE(w.roulette->spinning);
    EXPECT_DOUBLE_EQ(w.Real(CoinType::Gems), 4);

    // Scripts the outcome of the next show alone; the second video below is not scripted and runs
    // to its end.
    w.network.script(engine::AdOutcome::Skip); // no reward: no spin, nothing counted
    w.roulette->SpinWithVideo();
    w.world.t.clock.run_frames(5);
    EXPECT_FALSE(w.roulette->spinning);
    EXPECT_EQ(w.videos->text(), "(10/10)");

    w.roulette->SpinWithVideo(); // watched to the end
    w.world.t.clock.run_frames(5);
    EXPECT_TRUE(w.roulette->spinning);
    EXPECT_EQ(w.videoSpins, 1);
    EXPECT_EQ(w.videos->text(), "(9/10)");
    // The video's spin has to finish first, or spinning would still be true from it and the last
    // check could not tell a refused spin from an old one.
    w.world.t.clock.run_for(5.2);

    w.daily.ApplyTitleRecord({0}); // the day's allowance used up
    // Comparing the number of shows proves that an exhausted allowance stops the request before a
    // video is started, not just the spin after it.
    const auto shown = w.network.shows();
    w.roulette->SpinWithVideo();
    w.world.t.clock.run_frames(5);
    EXPECT_EQ(w.network.shows(), shown);
    EXPECT_FALSE(w.roulette->spinning);
}

} // namespace
