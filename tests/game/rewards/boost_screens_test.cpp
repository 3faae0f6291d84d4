// The boost screens in the shipped game: the speed boost bought for gems and for a video
// (completed, skipped, failed), refused at its cap and without the gems, its countdown; the
// bonus panel's two offers bought for gems and for a video, paid once, refused without the gems,
// closed unpaid, and free in the bonus tutorial.
#include "engine/ads/headless_ad_network.h"
#include "engine/audio/headless_audio.h"
#include "engine/ui/text.h"
#include "game/assembly/game_assembly.h"
#include "game/board/box.h"
#include "game/board/game_manager.h"
#include "game/board/holder.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/economy/reward_menu_ui.h"
#include "game/rewards/bonus_controller.h"
#include "game/rewards/bonus_menu_ui.h"
#include "game/rewards/speed_menu_ui.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Boost = BonoManager::UpgradeType;

struct BoostScreens : ::testing::Test {
    testing_support::TestEngine t;
    engine::HeadlessAdNetwork& network = dynamic_cast<engine::HeadlessAdNetwork&>(t.engine.ads());
    engine::HeadlessAudio& audio = dynamic_cast<engine::HeadlessAudio&>(t.engine.audio());
    std::unique_ptr<GameAssembly> game;
    GoldManager* wallet = nullptr;
    BonoManager* bonuses = nullptr;
    MenuButtonsController* panels = nullptr;
    SpeedMenuUI* speed = nullptr;
    BonusMenuUI* bonus = nullptr;
    engine::Connections events;
    std::vector<std::string> raised;

    BoostScreens() {
        game = game_testing::BootShippedGame(t.engine, t.clock);
        if (game == nullptr) {
            return;
        }
        game->load_game();
        t.clock.run_frames(2);
        wallet = GoldManager::Instance();
        bonuses = BonoManager::Instance();
        panels = MenuButtonsController::Instance();
        speed = SpeedMenuUI::Instance();
        bonus = BonusMenuUI::Instance();
        events += SpeedMenuUI::onSpeedGems.connect([this] { raised.push_back("speed gems"); });
        events += SpeedMenuUI::onSpeedVideo.connect([this] { raised.push_back("speed video"); });
        events += BonusMenuUI::onBonusWithGems.connect([this] { raised.push_back("bonus gems"); });
        events +=
            BonusMenuUI::onBonusWithVideo.connect([this] { raised.push_back("bonus video"); });
    }
    void SetUp() override {
        ASSERT_NE(speed, nullptr);
        ASSERT_NE(bonus, nullptr);
    }

    double Gems() const { return wallet->coinAmount(CoinType::Gems); }
    bool Open(std::string_view panel) const { return panels->isPanelOpened(panel); }
    bool Played(std::string_view sound) const {
        const auto clips = audio.clips_started();
        return std::find(clips.begin(), clips.end(), sound) != clips.end();
    }
    std::string RewardInfo() const { return RewardMenuUI::Instance()->infoText->text(); }
    int SpecialBoxes() const {
        int count = 0;
        for (const Holder* cell : GameManager::Instance()->getHolders()) {
            count += cell->box != nullptr && cell->box->type == Box::BoxType::Special ? 1 : 0;
        }
        return count;
    }
    // A request for a video that ends with `outcome`, played to the end of its hand-over.
    void Video(engine::AdOutcome outcome, const std::function<void()>& request) {
        network.script(outcome);
        request();
        t.clock.run_frames(5);
    }
    // Opens the bonus panel until it offers the boxes (`boxes`) or the earnings boost.
    void OpenBonusOffering(bool boxes) {
        for (int opening = 0; opening < 50; ++opening) {
            panels->ShowPanel(BonusMenuUI::kPanel);
            if (bonus->isBonusSeeds == boxes) {
                return;
            }
            panels->HidePanel(BonusMenuUI::kPanel);
        }
        FAIL() << "no such offer in 50 openings";
    }
};

TEST_F(BoostScreens, SpeedForGemsTakesThreeGemsStartsThePeriodAndCountsItDown) {
    wallet->AddCoins(10.0, CoinType::Gems, false);
    panels->ShowPanel(SpeedMenuUI::kPanel);
    EXPECT_EQ(speed->timeLeft->text(), "");
    EXPECT_EQ(speed->gemsPrice->text(), "<sprite=1>3");

    speed->BuySpeedWithGems();
    EXPECT_EQ(Gems(), 7.0);
    EXPECT_EQ(bonuses->BoostTimeLeft(Boost::Speed), 149);
    EXPECT_EQ(raised, (std::vector<std::string>{"speed gems"}));
    EXPECT_TRUE(Played("rain_shower"));
    EXPECT_TRUE(Open(RewardMenuUI::kPanel));
    EXPECT_EQ(RewardInfo(), "150s");
    t.clock.run_frames(1);
    EXPECT_EQ(speed->timeLeft->text(), "02:29");
    t.clock.run_for(3.0);
    EXPECT_EQ(speed->timeLeft->text(), "02:26");

    speed->BuySpeedWithGems(); // the countdown follows the longer boost
    t.clock.run_frames(1);
    EXPECT_EQ(speed->timeLeft->text(), "04:55");
}

TEST_F(BoostScreens, SpeedAtItsCapOrWithoutTheGemsChargesNothing) {
    wallet->AddCoins(2.0, CoinType::Gems, false);
    panels->ShowPanel(SpeedMenuUI::kPanel);
    speed->BuySpeedWithGems();
    EXPECT_EQ(Gems(), 2.0);
    EXPECT_FALSE(bonuses->inBoost(Boost::Speed));
    EXPECT_TRUE(Open("Gems")); // the wallet sends the player to the gem shop

    wallet->AddCoins(10.0, CoinType::Gems, false);
    while (bonuses->canBoost(Boost::Speed)) {
        bonuses->StartBoost(Boost::Speed);
    }
    const int capped = bonuses->BoostTimeLeft(Boost::Speed);
    speed->BuySpeedWithGems();
    speed->BuySpeedWithVideo();
    t.clock.run_frames(5);
    EXPECT_EQ(Gems(), 12.0);
    EXPECT_EQ(network.shows(), 0u);
    EXPECT_LE(bonuses->BoostTimeLeft(Boost::Speed), capped);
    EXPECT_TRUE(raised.empty());
}

TEST_F(BoostScreens, SpeedForAVideoIsPaidOnlyByACompletedVideo) {
    panels->ShowPanel(SpeedMenuUI::kPanel);
    for (const engine::AdOutcome outcome : {engine::AdOutcome::Skip, engine::AdOutcome::Fail}) {
        Video(outcome, [this] { speed->BuySpeedWithVideo(); });
        EXPECT_FALSE(bonuses->inBoost(Boost::Speed));
    }
    EXPECT_TRUE(raised.empty());
    Video(engine::AdOutcome::Complete, [this] { speed->BuySpeedWithVideo(); });
    EXPECT_TRUE(bonuses->inBoost(Boost::Speed));
    EXPECT_EQ(raised, (std::vector<std::string>{"speed video"}));
    EXPECT_EQ(RewardInfo(), "150s");
}

TEST_F(BoostScreens, ASpeedPurchaseInATutorialOpensNoRewardPopUp) {
    TutorialManager::Instance()->inTutorial = true; // the shipped manager, as a tutorial does
    wallet->AddCoins(3.0, CoinType::Gems, false);
    panels->ShowPanel(SpeedMenuUI::kPanel);
    speed->BuySpeedWithGems();
    EXPECT_TRUE(bonuses->inBoost(Boost::Speed));
    EXPECT_FALSE(Open(RewardMenuUI::kPanel));
}

TEST_F(BoostScreens, TheBoxesForGemsArePaidOnceAndScheduleTheNextBonus) {
    wallet->AddCoins(10.0, CoinType::Gems, false);
    OpenBonusOffering(true);
    EXPECT_EQ(bonus->multiplier->text(), "x4");
    EXPECT_EQ(bonus->info->text(), "Special box!");

    bonus->GetBonusWithGems();
    bonus->GetBonusWithGems(); // paid already
    EXPECT_EQ(Gems(), 7.0);
    EXPECT_EQ(SpecialBoxes() + GameManager::Instance()->goldBoxes, 4);
    EXPECT_EQ(raised, (std::vector<std::string>{"bonus gems"}));
    EXPECT_TRUE(Played("gem_exchange_sparkle"));
    EXPECT_FALSE(Open(BonusMenuUI::kPanel));
    EXPECT_EQ(RewardInfo(), "x4");
    const BonusController* pickup = BonusController::Instance();
    EXPECT_EQ(pickup->phase(), BonusController::Phase::Counting);
    EXPECT_GE(pickup->delay(), pickup->minDuration);
    EXPECT_LE(pickup->delay(), pickup->maxDuration);
}

TEST_F(BoostScreens, TheEarningsBoostForAVideoIsPaidOnlyByACompletedVideo) {
    OpenBonusOffering(false);
    EXPECT_EQ(bonus->multiplier->text(), "x5");
    EXPECT_EQ(bonus->info->text(), "Earnings x5!");
    for (const engine::AdOutcome outcome : {engine::AdOutcome::Skip, engine::AdOutcome::Fail}) {
        Video(outcome, [this] { bonus->GetBonusWithVideo(); });
        EXPECT_FALSE(bonuses->inBoost(Boost::Earning));
        EXPECT_TRUE(Open(BonusMenuUI::kPanel));
    }
    Video(engine::AdOutcome::Complete, [this] { bonus->GetBonusWithVideo(); });
    EXPECT_TRUE(bonuses->inBoost(Boost::Earning));
    EXPECT_EQ(raised, (std::vector<std::string>{"bonus video"}));
    EXPECT_EQ(RewardInfo(), "150s");
    EXPECT_FALSE(Open(BonusMenuUI::kPanel));
}

TEST_F(BoostScreens, TheBonusWithoutTheGemsOrClosedUnpaidPaysNothingAndTakesTheDefaultDelay) {
    wallet->AddCoins(2.0, CoinType::Gems, false);
    OpenBonusOffering(false);
    bonus->GetBonusWithGems();
    EXPECT_EQ(Gems(), 2.0);
    EXPECT_FALSE(bonuses->inBoost(Boost::Earning));
    EXPECT_TRUE(Open(BonusMenuUI::kPanel));
    EXPECT_TRUE(Open("Gems"));

    bonus->Close();
    EXPECT_FALSE(Open(BonusMenuUI::kPanel));
    const BonusController* pickup = BonusController::Instance();
    EXPECT_EQ(pickup->phase(), BonusController::Phase::Counting);
    EXPECT_EQ(pickup->delay(), pickup->defaultDuration);
    EXPECT_TRUE(raised.empty());
}

TEST_F(BoostScreens, TheBonusTutorialOffersTheBoxesFreeOnBothButtons) {
    TutorialManager::Instance()->inTutorial = true; // the shipped manager, as a tutorial does
    bonus->SetFree(true);
    EXPECT_EQ(bonus->videoText->text(), "Free");
    for (const bool gems : {true, false}) {
        panels->ShowPanel(BonusMenuUI::kPanel);
        EXPECT_TRUE(bonus->isBonusSeeds);
        gems ? bonus->GetBonusWithGems() : bonus->GetBonusWithVideo();
        EXPECT_FALSE(Open(BonusMenuUI::kPanel));
    }
    EXPECT_EQ(Gems(), 0.0);
    EXPECT_EQ(network.shows(), 0u);
    EXPECT_EQ(raised, (std::vector<std::string>{"bonus gems", "bonus video"}));
    bonus->SetFree(false);
    EXPECT_EQ(bonus->videoText->text(), "Video");
}

} // namespace
