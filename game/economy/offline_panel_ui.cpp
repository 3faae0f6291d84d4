// The offline panel: the close time in the local store, the offer on each return, the free boxes
// for the time away, and the three ways to take the offer.
#include "game/economy/offline_panel_ui.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/storage/local_store.h"
#include "engine/ui/text.h"
#include "game/core/magnitudes.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/store/ads_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/audio_manager.h"

#include <cmath>
#include <cstdio>
#include <string>

// Turns time away into a gold offer. The close time is written on pause and quit and read back at
// start; CheckReward compares it with the local clock, prices the absence through OfflineGold,
// drops the free boxes and shows the panel. At start that check waits until both on_started and
// SetBoard have run, in either order. The three ways to accept all end in Take, which credits the
// wallet and closes. They share shown_ as their guard: Show sets it and Close clears it, so a
// taken offer cannot be taken again.
Coin OfflinePanelUI::OfflineGold(Coin goldPerSecond, double seconds, float multiplier) {
    const double away = std::min(seconds, kCapSeconds);
    const double factor = static_cast<double>(multiplier);
    // Exactly 8 hours still takes this branch. One hour at 10 gold a second with a factor of 1
    // gives 3600 * 0.55 * 10 = 19800.
    if (away <= kFirstHoursSeconds) {
        return goldPerSecond * (away * 0.55 * factor);
    }
    // Past 8 hours the first 8 are paid as a flat 17280 seconds (0.6 a second, not 0.55).
    const Coin rate = goldPerSecond * factor;
    // Ten hours at 10 gold a second, factor 1: 17280 * 10 plus 7200 * 10 * 0.25, so 172800 + 18000
    // = 190800.
    return rate * 17280.0 + rate * (away - kFirstHoursSeconds) * 0.25;
}

std::string OfflinePanelUI::AwayText(std::chrono::seconds away) {
    const long long total = away.count() < 0 ? 0 : away.count();
    const long long hours = total / 3600;
    // Minutes left after the whole hours: 29100 seconds are 485 minutes, 485 % 60 is 5, and the
    // text is "8h 05m".
    const long long minutes = total / 60 % 60;
    char text[48];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lldh %02lldm", hours, minutes);
    } else {
        std::snprintf(text, sizeof text, "%lldm %02llds", minutes, total % 60);
    }
    return text;
}

void OfflinePanelUI::on_started() {
    if (!IsInstance()) {
        return;
    }
    if (panel != nullptr) {
        panel->set_active(false);
    }
    shown_ = false;
    ReadCloseTime();
    // The offer reads the board, which may start after this panel: the check then waits for it.
    startCheckDue_ = true;
    if (board_ != nullptr) {
        startCheckDue_ = false;
        CheckReward();
    }
}

void OfflinePanelUI::on_unregistered() {
    board_ = nullptr;
}

void OfflinePanelUI::SetBoard(OfflineBoard* board) {
    board_ = board;
    if (board_ != nullptr && startCheckDue_) {
        startCheckDue_ = false;
        CheckReward();
    }
}

// A board that leaves after another has taken its place must not clear the newer pointer, hence
// the comparison.
void OfflinePanelUI::LeaveBoard(const OfflineBoard* board) {
    if (board_ == board) {
        board_ = nullptr;
    }
}

void OfflinePanelUI::on_paused(bool paused) {
    if (!IsInstance()) {
        return;
    }
    if (paused) {
        StoreCloseTime();
    } else {
        CheckReward();
    }
}

void OfflinePanelUI::on_quitting() {
    if (IsInstance()) {
        StoreCloseTime();
    }
}

void OfflinePanelUI::on_late_step(double /*dt*/) {
    if (IsInstance() && shown_ && backKeyPressed && backKeyPressed()) {
        ClaimReward();
    }
}

engine::LocalDateTime OfflinePanelUI::LocalNow() const {
    const engine::WallClock& clock = engine().wall_clock();
    return engine::to_local_date_time(clock.now_utc(), clock.utc_offset());
}

engine::Culture OfflinePanelUI::DeviceCulture() const {
    // Dates are written and read in the device culture, which the number texts carry.
    const Magnitudes* magnitudes = Magnitudes::Instance();
    return magnitudes != nullptr ? magnitudes->culture() : engine::Culture::invariant();
}

void OfflinePanelUI::ReadCloseTime() {
    // Set first, so each early return below counts the absence from this moment.
    closeTime = LocalNow();
    const engine::LocalStore* local = engine().local_store();
    const auto stored = local != nullptr ? local->get_string(kCloseTimeKey) : std::nullopt;
    if (!stored || stored->empty()) {
        return;
    }
    if (const auto parsed = engine::parse_general_date_time(*stored, DeviceCulture())) {
        closeTime = *parsed;
    } else {
        // The culture changed or the entry was damaged: no offer rather than a guessed one.
        engine().log().warning("The stored close time \"" + *stored +
                               "\" cannot be read: counted as now");
    }
}

void OfflinePanelUI::StoreCloseTime() {
    // Updated before the store is tried, so a return within the same run is still measured from
    // here when nothing could be written.
    closeTime = LocalNow();
    engine::LocalStore* local = engine().local_store();
    if (local == nullptr) {
        return;
    }
    if (!local->set_string(kCloseTimeKey,
                           engine::format_general_date_time(closeTime, DeviceCulture()))) {
        engine().log().warning("The close time could not be stored");
    }
}

void OfflinePanelUI::CheckReward() {
    if (const TutorialManager* tutorials = TutorialManager::Instance();
        tutorials != nullptr && !tutorials->isTutorialDone(kOpeningTutorial)) {
        return;
    }
    const engine::LocalDateTime now = LocalNow();
    // A close time not earlier than now (the clock was set back) earns nothing and never a
    // negative time.
    if (!(closeTime < now)) {
        return;
    }
    const auto ticks = engine::to_ticks(now) - engine::to_ticks(closeTime);
    // Whole seconds only: 179.9 seconds away become 179 and fall short of the threshold.
    const auto away = std::chrono::seconds(ticks / engine::kTicksPerSecond);
    if (away < kThreshold) {
        return;
    }
    // The cap bounds both the gold and the boxes, while time keeps the full absence for display:
    // 30 hours away shows "30h 00m" but counts as 24.
    const double seconds = std::min(static_cast<double>(away.count()), kCapSeconds);
    const BonoManager* bono = BonoManager::Instance();
    const float multiplier =
        bono != nullptr ? bono->UpgradeMultiplier(BonoManager::UpgradeType::Offline) : 1.0f;
    const Coin perSecond = board_ != nullptr ? board_->GetGoldPerSecond() : Coin(0);
    const Coin offer = OfflineGold(perSecond, seconds, multiplier);
    if (!(offer > 0)) {
        return;
    }
    time = away;
    goldGained = offer;
    if (board_ != nullptr) {
        const float delay = board_->itemGenerationOfflineDelay();
        // A delay of zero or less gives no boxes, which also avoids a division by zero. With a
        // delay of 600, two hours away give 7200 / 600 = 12, or fewer if the board fills up, since
        // the loop asks for space before each box.
        const int boxes =
            delay > 0.0f ? static_cast<int>(std::floor(static_cast<float>(seconds) / delay)) : 0;
        for (int i = 0; i < boxes && board_->SpaceAvailable(); ++i) {
            board_->GenerateFreeBox();
        }
    }
    Show();
}

void OfflinePanelUI::Show() {
    if (panel != nullptr) {
        panel->set_active(true);
    }
    // Set before panelOpened_ is published, so a listener that reads opened finds it true.
    shown_ = true;
    if (goldText != nullptr) {
        goldText->set_text("+" + goldGained.ToStringShort());
    }
    if (timeText != nullptr) {
        timeText->set_text(AwayText(time));
    }
    panelOpened_.publish();
}

void OfflinePanelUI::ClaimReward() {
    if (shown_) {
        Take(1.0);
    }
}

void OfflinePanelUI::WatchVideo() {
    AdsManager* ads = AdsManager::Required(engine());
    if (!shown_ || ads == nullptr) {
        return;
    }
    ads->RewardVideo(
        [this] {
            // An offer already taken (the panel closed meanwhile) is not paid again.
            if (shown_) {
                Take(2.0);
                offlineVideo_.publish();
            }
        },
        kVideoPlacement);
}

void OfflinePanelUI::UseGems() {
    GoldManager* wallet = GoldManager::Required(engine());
    // The order of the tests matters: gems are spent only while an offer stands. A refused payment
    // leaves the panel and its offer in place.
    if (!shown_ || wallet == nullptr || !wallet->SpendCoins(kGemsPrice, CoinType::Gems)) {
        return;
    }
    Take(3.0);
    offlineGems_.publish();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(kGemsSound);
    }
}

void OfflinePanelUI::Take(double times) {
    if (GoldManager* wallet = GoldManager::Required(engine())) {
        // Granted on top, so only the real balance rises here; the shown one follows through
        // GoldManager::AddFakeCoins. An offer of 120 taken by video credits 240.
        wallet->AddCoins(goldGained * times, CoinType::Gold, true);
    }
    Close();
}

void OfflinePanelUI::Close() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(kCloseSound);
    }
    if (panel != nullptr) {
        panel->set_active(false);
    }
    shown_ = false;
}
