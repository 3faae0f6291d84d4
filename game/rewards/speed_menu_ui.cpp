// Buying the speed boost, and its countdown.
#include "game/rewards/speed_menu_ui.h"

#include "engine/ui/text.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/economy/reward_menu_ui.h"
#include "game/store/ads_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/audio_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <cstdio>

namespace {

// Sells the speed boost and shows its remaining time. Both purchases check here that another
// period fits, then meet in StartSpeed once the gems are spent or the video has paid, and publish
// their own event after it. The countdown runs separately: while the panel is enabled, boost
// events of the speed type restart it from the time BonoManager reports, and disabling the panel
// stops it.
bool SpeedCanBoost() {
    BonoManager* bonuses = BonoManager::Instance();
    return bonuses != nullptr && bonuses->canBoost(BonoManager::UpgradeType::Speed);
}

} // namespace

std::string SpeedMenuUI::FormatTimeLeft(int seconds) {
    char text[16];
    // Minutes are padded to two digits but not cut to them: 6000 seconds gives "100:00".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void SpeedMenuUI::on_started() {
    if (gemsPrice != nullptr) {
        gemsPrice->set_text("<sprite=0>" + std::to_string(kGemsPrice));
    }
}

void SpeedMenuUI::on_enabled() {
    if (!IsInstance()) {
        return;
    }
    // Dropping old connections first keeps a repeated enable from refreshing twice per event.
    boostEvents_.clear();
    if (BonoManager* bonuses = BonoManager::Instance()) {
        const auto refresh = [this](BonoManager::UpgradeType type) {
            if (type == BonoManager::UpgradeType::Speed) {
                RefreshCountdown();
            }
        };
        boostEvents_ += bonuses->onBoostStarted.connect(refresh);
        boostEvents_ += bonuses->onBoostUpdated.connect(refresh);
    }
    // Picks up a boost that started while the panel was disabled and not listening.
    RefreshCountdown();
}

void SpeedMenuUI::on_disabled() {
    boostEvents_.clear();
    if (countdown_) {
        stop_routine(countdown_);
        countdown_ = {};
    }
}

void SpeedMenuUI::BuySpeedWithGems() {
    if (!SpeedCanBoost()) {
        return;
    }
    GoldManager* wallet = GoldManager::Required(engine());
    if (wallet == nullptr || !wallet->SpendCoins(Coin(kGemsPrice), CoinType::Gems)) {
        return;
    }
    StartSpeed();
    speedGems_.publish();
}

void SpeedMenuUI::BuySpeedWithVideo() {
    if (!SpeedCanBoost()) {
        return;
    }
    AdsManager* ads = AdsManager::Required(engine());
    if (ads == nullptr) {
        return;
    }
    // The callback holds a weak pointer instead of `this`, so a video that pays after the panel is
    // destroyed finds nothing to lock and does nothing.
    std::weak_ptr<SpeedMenuUI*> panel = self_;
    ads->RewardVideo(
        [panel] {
            if (const auto live = panel.lock()) {
                (*live)->StartSpeed();
                (*live)->speedVideo_.publish();
            }
        },
        kVideoTag);
}

void SpeedMenuUI::Close() {
    if (TutorialManager::AnyRunning()) {
        return;
    }
    if (MenuButtonsController* panels = MenuButtonsController::Required(engine())) {
        panels->HidePanel(kPanel);
    }
}

void SpeedMenuUI::StartSpeed() {
    if (BonoManager* bonuses = BonoManager::Required(engine())) {
        bonuses->StartBoost(BonoManager::UpgradeType::Speed);
    }
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->Play(kSound);
    }
    if (TutorialManager::AnyRunning()) {
        return; // the speed tutorial explains the boost itself
    }
    if (RewardMenuUI* popup = RewardMenuUI::Required(engine())) {
        popup->OpenReward(RewardMenuUI::RewardType::Speed, kRewardText);
    }
}

// Stops the running countdown before starting another, since two routines would both write to the
// label. With no speed boost active the label stays blank.
void SpeedMenuUI::RefreshCountdown() {
    if (timeLeft != nullptr) {
        timeLeft->set_text("");
    }
    if (countdown_) {
        stop_routine(countdown_);
        countdown_ = {};
    }
    BonoManager* bonuses = BonoManager::Instance();
    if (bonuses != nullptr && bonuses->inBoost(BonoManager::UpgradeType::Speed)) {
        countdown_ = start_routine(Countdown());
    }
}

engine::Routine SpeedMenuUI::Countdown() {
    BonoManager* bonuses = BonoManager::Instance();
    // The time is read once and then counted down locally, so a boost extended meanwhile shows
    // only after RefreshCountdown restarts the routine. From 3 it writes 00:03, 00:02 and 00:01,
    // one second apart.
    int seconds = bonuses != nullptr ? bonuses->BoostTimeLeft(BonoManager::UpgradeType::Speed) : 0;
    while (seconds > 0) {
        if (timeLeft != nullptr) {
            timeLeft->set_text(FormatTimeLeft(seconds));
        }
        co_await engine::wait_seconds(1.0);
        --seconds;
    }
}
