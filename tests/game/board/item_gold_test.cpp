// A plant's gold cycle: it skips its jump while the effect of its last jump is still on screen,
// and its gold and the amount it shows follow the speed and earnings multipliers (the shown
// amount without the earnings upgrade).
#include "tests/game/board/board_world.h"

#include "engine/scene/template.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using board_testing::BoardWorld;

struct GoldCycle : ::testing::Test {
    BoardWorld world;

    Coin Gold() const { return world.gold.realCoinAmount(CoinType::Gold); }
    // Runs until the wallet's gold changes, for at most `seconds`; the change, 0 when none.
    Coin NextPayment(double seconds) {
        const Coin before = Gold();
        world.t.clock.run_until([&] { return Gold() != before; }, seconds);
        return Gold() - before;
    }
};

TEST_F(GoldCycle, APlantWhoseEffectIsStillShownSkipsItsJump) {
    world.Start();
    world.Plant({1});
    Item* plant = world.Cell(0).item;
    // An effect that stays until it is taken away.
    plant->sunTemplate = std::make_shared<const engine::Template>(
        engine::Template{"LastingEffect", [](engine::Node&) {}});

    EXPECT_EQ(NextPayment(2.5), 10.0) << "5 a second for a 2-second cycle";
    world.t.clock.run_frames(1);
    ASSERT_NE(plant->sunInstance(), nullptr);
    EXPECT_EQ(NextPayment(2.5), 0.0) << "the next cycle passes without a jump";

    plant->sunInstance()->destroy();
    world.t.clock.run_frames(1);
    EXPECT_EQ(plant->sunInstance(), nullptr);
    EXPECT_EQ(NextPayment(2.1), 10.0) << "the first cycle after the effect went";
}

struct FedPiece : BoardPiece {
    int pieceLevel() const override { return 1; }
    void RemoveFromBoard() override {}
};

TEST_F(GoldCycle, BoostsAndTheEarningsUpgradeRaiseTheGoldWhileTheEffectLeavesTheUpgradeOut) {
    BonoManager::Upgrade earnings;
    earnings.type = BonoManager::UpgradeType::Earning;
    earnings.multipliers = {1.0f, 2.0f};
    earnings.itemsAmount = {1, 1};
    earnings.itemsLevel = {1, 1};
    world.bono.SetUpgrades({earnings});
    FedPiece piece;
    ASSERT_TRUE(world.bono.AddItemToUpgrade(BonoManager::UpgradeType::Earning, &piece));
    world.bono.StartBoost(BonoManager::UpgradeType::Earning); // earnings: (2 - 1) + 5 = 6
    world.bono.StartBoost(BonoManager::UpgradeType::Speed);   // speed: 2, a 1-second cycle
    world.Start();
    world.Plant({1});
    Item* plant = world.Cell(0).item;
    EXPECT_TRUE(plant->glow->active_self());
    EXPECT_EQ(plant->animator->speed(), 2.0);

    EXPECT_EQ(NextPayment(1.0), 5.0 * (2.0 * 6.0 * 2.0));
    world.t.clock.run_frames(1);
    ASSERT_NE(plant->sunInstance(), nullptr);
    const auto* text = plant->sunInstance()->get_component_in_children<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), Coin(5.0 * 2.0 * 6.0).ToString());

    world.bono.EndBoost(world.bono.GetBoost(BonoManager::UpgradeType::Earning));
    EXPECT_FALSE(plant->glow->active_self());
}

} // namespace
