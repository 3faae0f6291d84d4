// The counters at the top of the board: they show the wallet's shown balances (an on-top grant
// only once its coins arrive), the level and its progress; without a wallet they stay empty.
#include "game/board/top_bar.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/coin.h"
#include "game/core/data_manager.h"
#include "game/economy/gold_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TopBarTest : ::testing::Test {
    testing_support::TestEngine t;
    std::unique_ptr<DataManager> store = std::make_unique<DataManager>(t.engine);
    std::unique_ptr<GoldManager> gold = std::make_unique<GoldManager>(t.engine);
    TopBar* bar = nullptr;

    TopBarTest() {
        store->onAwake();
        gold->onAwake();
        gold->onStart();
        engine::SceneTree::BuildScope build(t.scene().tree());
        bar = &TopBar::Build(t.scene().create_node("Hud"));
    }

    static std::string Short(double amount) { return Coin(amount).ToStringShort(); }
};

TEST_F(TopBarTest, ShowsTheShownBalancesTheLevelAndItsProgress) {
    t.clock.run_frames(1);
    EXPECT_EQ(bar->goldText->text(), Short(0));
    EXPECT_EQ(bar->levelText->text(), "1");

    gold->AddCoins(1500, CoinType::Gold, false);
    gold->AddCoins(12, CoinType::Gems, false);
    gold->AddCoins(GoldManager::XPNeeded(1) / 4.0, CoinType::XP, false);
    t.clock.run_frames(1);
    EXPECT_EQ(bar->goldText->text(), Short(1500));
    EXPECT_EQ(bar->gemsText->text(), Short(12));
    EXPECT_NEAR(bar->experienceFill->fill_amount(), 0.25f, 1e-4f);

    // Coins granted on top show once they have flown to the counter.
    gold->AddCoins(500, CoinType::Gold, true);
    t.clock.run_frames(1);
    EXPECT_EQ(bar->goldText->text(), Short(1500));
    gold->AddFakeCoins(500, CoinType::Gold);
    t.clock.run_frames(1);
    EXPECT_EQ(bar->goldText->text(), Short(2000));

    // A level rise: the next level's number and the bar filled by what is left over.
    gold->AddCoins(GoldManager::XPNeeded(1), CoinType::XP, false);
    t.clock.run_frames(1);
    EXPECT_EQ(bar->levelText->text(), "2");
    const double left = gold->coinAmount(CoinType::XP) / GoldManager::XPNeeded(2);
    EXPECT_NEAR(bar->experienceFill->fill_amount(), static_cast<float>(left), 1e-4f);
}

TEST_F(TopBarTest, StaysEmptyWithoutAWallet) {
    gold.reset();
    t.clock.run_frames(2);
    EXPECT_EQ(bar->goldText->text(), "");
    EXPECT_EQ(bar->levelText->text(), "");
    EXPECT_FLOAT_EQ(bar->experienceFill->fill_amount(), 0.0f);
}

} // namespace
