// The roulette: paying for a spin, drawing the prize, turning the wheel, paying the prize.
#include "game/rewards/roullete_menu_ui.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/game_manager.h"
#include "game/board/items_manager.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/economy/offline_panel_ui.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/ui/audio_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <cmath>
#include <numeric>

// Runs a spin from payment to prize. Both ways of paying end in Spin, which draws the sector at
// once and plans the turn; on_frame then only plays that result out and hands it to PayReward. The
// `spinning` flag ties the steps together, holding off another paid spin and the back key until
// the wheel has stopped. The drawn index also selects the stop angle, the prize and the pop-up's
// text, so `results`, `kPrizes` and the switch in PayReward must keep the same sector order.
float RoulleteMenuUI::EaseOutQuint(float t) {
    const float left = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - left * left * left * left * left;
}

// Takes each weight off r until r falls inside a sector. With the default weights, u = 0.5 gives r
// = 50, then 10 after sector 0 and 5 after sector 1; 5 is below 20, so sector 2 is drawn. The
// weights need not add up to 100, because u is scaled by their sum.
int RoulleteMenuUI::SelectRewardByProbability(const std::array<float, kSectors>& weights, float u) {
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
    float r = u * sum;
    for (int i = 0; i < kSectors; ++i) {
        const float weight = weights[static_cast<std::size_t>(i)];
        if (r < weight) {
            return i;
        }
        r -= weight;
    }
    return 0; // u = 1, or rounding at the end
}

int RoulleteMenuUI::SectorUnderPointer(float angle) {
    // fmod keeps the sign of its argument, so 360 is added and the remainder taken again: -30
    // becomes 330, which is sector 5.
    const float turned = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    return std::clamp(static_cast<int>(turned / 60.0f), 0, kSectors - 1);
}

float RoulleteMenuUI::Angle() const {
    return angle_;
}

void RoulleteMenuUI::SetAngle(float angle) {
    angle_ = angle;
    if (wheel != nullptr) {
        wheel->set_rotation(angle);
    }
}

void RoulleteMenuUI::on_started() {
    if (!IsInstance()) {
        return;
    }
    if (DailyRewardManager* daily = DailyRewardManager::Instance()) {
        listening_ += daily->onVideoUpdate.connect([this] { UpdateVideos(); });
    }
    UpdateVideos();
}

void RoulleteMenuUI::on_unregistered() {
    listening_.clear();
}

std::string RoulleteMenuUI::VideosText() const {
    const DailyRewardManager* daily = DailyRewardManager::Instance();
    if (daily == nullptr) {
        return "(0/0)";
    }
    // With 3 of 10 videos watched this reads "(7/10)".
    return "(" + std::to_string(daily->videosPerDay() - daily->videosWatched()) + "/" +
           std::to_string(daily->videosPerDay()) + ")";
}

void RoulleteMenuUI::UpdateVideos() {
    if (videosText != nullptr) {
        videosText->set_text(VideosText());
    }
}

void RoulleteMenuUI::SpinWithGems() {
    GoldManager* wallet = GoldManager::Required(engine());
    // Spending is the last test, so a press during a spin takes no gems.
    if (spinning || wallet == nullptr || !wallet->SpendCoins(kSpinPrice, CoinType::Gems)) {
        return;
    }
    Spin();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(kGemsSound);
    }
    gemBougth_.publish();
}

void RoulleteMenuUI::SpinWithVideo() {
    DailyRewardManager* daily = DailyRewardManager::Required(engine());
    if (spinning || daily == nullptr || !daily->CanWatchVideoGems()) {
        return;
    }
    // The daily manager runs this callback after counting the video but before onVideoUpdate, so
    // the wheel is already spinning when the allowance text refreshes.
    daily->WatchVideoGems(
        [this] {
            // A second video that pays while the first spin still turns does not restart it.
            if (!spinning) {
                Spin();
                videoBougth_.publish();
            }
        },
        kVideoTag);
}

void RoulleteMenuUI::Spin() {
    spinning = true;
    if (closeButton != nullptr) {
        closeButton->set_active(false);
    }
    resultSelected =
        SelectRewardByProbability(rewardProbabilities, engine().random().range(0.0f, 1.0f));
    timePassed = 0.0f;
    startAngle = angle_;
    // Turning back by this much ends at the sector's angle less whole turns. From angle 0 to
    // sector 2 it is 5400 - 150 = 5250, and -5250 is the same position as 150.
    totalAngles = startAngle + (static_cast<float>(turns) * 360.0f -
                                results[static_cast<std::size_t>(resultSelected)]);
}

void RoulleteMenuUI::on_frame(double dt) {
    if (!spinning || !IsInstance()) {
        return;
    }
    if (timePassed < time) {
        SetAngle(startAngle - ac(timePassed / time) * totalAngles);
        timePassed += static_cast<float>(dt);
        return;
    }
    // The last eased step is taken before the full time is reached, so the exact stop angle is set
    // here. This also drops the whole turns, and the next spin starts from an angle below 360.
    SetAngle(results[static_cast<std::size_t>(resultSelected)]);
    spinning = false;
    if (closeButton != nullptr) {
        closeButton->set_active(true);
    }
    PayReward();
}

void RoulleteMenuUI::on_late_step(double /*dt*/) {
    // The screen's frame does not close this one on the key: a spin must not be left.
    if (!spinning && !OfflinePanelUI::opened && backKeyPressed && backKeyPressed()) {
        if (MenuButtonsController* panels = MenuButtonsController::Required(engine());
            panels != nullptr && panels->isPanelOpened(kPanel)) {
            panels->HidePanel(kPanel);
        }
    }
}

void RoulleteMenuUI::PayReward() {
    GameManager* board = GameManager::Instance();
    GoldManager* wallet = GoldManager::Required(engine());
    BonoManager* bono = BonoManager::Required(engine());
    // The gold prizes are this rate times the seconds in 24 or 4 hours: at 10 per second, 864000
    // or 144000.
    const Coin perSecond = board != nullptr ? board->GetGoldPerSecond() : Coin(0);
    switch (resultSelected) {
    case 0:
        if (const ItemsManager* items = ItemsManager::Required(engine());
            board != nullptr && items != nullptr) {
            for (int i = 0; i < kSpecialBoxes; ++i) {
                board->GenerateBox(items->specialJumpMergeLevel(), Box::BoxType::Special);
            }
        }
        break;
    case 1:
        if (wallet != nullptr) {
            wallet->AddCoins(kGemsPrize, CoinType::Gems, true);
        }
        break;
    case 2:
        if (bono != nullptr) {
            bono->StartBoost(BonoManager::UpgradeType::Earning);
        }
        break;
    case 3:
        if (wallet != nullptr) {
            wallet->AddCoins(perSecond * 86400.0, CoinType::Gold, true);
        }
        break;
    case 4:
        if (bono != nullptr) {
            bono->StartBoost(BonoManager::UpgradeType::Speed);
        }
        break;
    default:
        if (wallet != nullptr) {
            wallet->AddCoins(perSecond * 14400.0, CoinType::Gold, true);
        }
        break;
    }
    if (RewardMenuUI* popup = RewardMenuUI::Required(engine())) {
        const Prize& prize = kPrizes[static_cast<std::size_t>(resultSelected)];
        popup->OpenReward(prize.kind, prize.text);
    }
}
