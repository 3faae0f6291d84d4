// The bonus panel's offer, its payment and its closing.
#include "game/rewards/bonus_menu_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/box.h"
#include "game/board/game_manager.h"
#include "game/board/items_manager.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/economy/reward_menu_ui.h"
#include "game/rewards/bonus_controller.h"
#include "game/store/ads_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "game/ui/update_text_language.h"

namespace {

// Makes one of two offers each time the bonus panel is enabled, special boxes or an earnings
// boost, and pays it at most once. The gem and the video buttons both end in PayOffer, which
// grants the offer, sets `rewardGotten`, starts the pickup's next random delay and hides the
// panel. PanelClosed then starts the default delay only if nothing was paid.
std::string BonusText(engine::Engine& engine, std::string_view id) {
    LanguageManager* language = LanguageManager::Required(engine);
    return language != nullptr ? language->GetText(id) : std::string(id);
}

} // namespace

void BonusMenuUI::on_registered() {
    SetFree(false);
}

void BonusMenuUI::on_unregistered() {
    // The event is static and its handler captures `this`, so the connection must not outlast the
    // panel.
    closed_ = {};
}

void BonusMenuUI::on_started() {
    if (IsInstance()) {
        closed_ = MenuButtonsController::onMenusClosedInfo.connect(
            [this](const std::string& panel) { PanelClosed(panel); });
    }
}

void BonusMenuUI::on_enabled() {
    if (!IsInstance()) {
        return;
    }
    // Cleared on each showing; left set from the last one, it would make both buttons do nothing.
    rewardGotten = false;
    offered_ = true;
    ChooseOffer();
}

bool BonusMenuUI::FreeNow() const {
    // The flag alone waives no price: once no tutorial is running, a flag still set leaves the
    // bonus to be paid for.
    return free_ && TutorialManager::AnyRunning();
}

void BonusMenuUI::ChooseOffer() {
    // A free bonus is always the boxes, without a roll. Otherwise a roll from 0 to 100 picks them
    // when it is not above `kBoxesChance`.
    isBonusSeeds = free_ || engine().random().range(0.0f, 100.0f) <= kBoxesChance;
    if (icon != nullptr) {
        icon->set_sprite(isBonusSeeds ? goldSeedSprite : earningsSprite);
        engine::Transform& transform = icon->node().transform();
        // The same icon serves both offers, so the scale is written back to 1 for the earnings.
        transform.scale_x = isBonusSeeds ? kBoxesScale : 1.0f;
        transform.scale_y = transform.scale_x;
    }
    if (multiplier != nullptr) {
        multiplier->set_text(isBonusSeeds ? "x4" : "x5");
    }
    if (info != nullptr) {
        info->set_text(isBonusSeeds ? BonusText(engine(), "SpecialBox") + "!"
                                    : BonusText(engine(), "Earnings") + " x5!");
    }
}

void BonusMenuUI::GetBonusWithGems() {
    if (rewardGotten) {
        return;
    }
    if (!FreeNow()) {
        GoldManager* wallet = GoldManager::Required(engine());
        // The gems are taken before the offer is paid. A wallet that cannot pay leaves the offer
        // open, and the player can still choose the video.
        if (wallet == nullptr || !wallet->SpendCoins(Coin(kGemsPrice), CoinType::Gems)) {
            return;
        }
    }
    PayOffer();
    bonusWithGems_.publish();
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->Play(kSound);
    }
}

void BonusMenuUI::GetBonusWithVideo() {
    if (rewardGotten) {
        return;
    }
    if (FreeNow()) {
        PayOffer();
        bonusWithVideo_.publish();
        return;
    }
    AdsManager* ads = AdsManager::Required(engine());
    if (ads == nullptr) {
        return;
    }
    // The video may end after the panel is gone, so the callback holds a weak pointer instead of
    // `this`.
    std::weak_ptr<BonusMenuUI*> panel = self_;
    ads->RewardVideo(
        [panel] {
            const auto live = panel.lock();
            // Looked at again because the offer may have been paid with gems since the video was
            // asked for.
            if (live && !(*live)->rewardGotten) {
                (*live)->PayOffer();
                (*live)->bonusWithVideo_.publish();
            }
        },
        kVideoTag);
}

void BonusMenuUI::PayOffer() {
    RewardMenuUI* popup = RewardMenuUI::Required(engine());
    if (isBonusSeeds) {
        GameManager* board = GameManager::Required(engine());
        const ItemsManager* items = ItemsManager::Required(engine());
        if (board != nullptr && items != nullptr) {
            for (int box = 0; box < kBoxes; ++box) {
                board->GenerateBox(items->specialJumpMergeLevel(), Box::BoxType::Special);
            }
        }
        if (popup != nullptr) {
            // The text is fixed here and in ChooseOffer, not derived from `kBoxes`, so a change of
            // the count has to be made in all three places.
            popup->OpenReward(RewardMenuUI::RewardType::Items, "x4");
        }
    } else {
        if (BonoManager* bonuses = BonoManager::Required(engine())) {
            bonuses->StartBoost(BonoManager::UpgradeType::Earning);
        }
        if (popup != nullptr) {
            popup->OpenReward(RewardMenuUI::RewardType::Earnings, "150s");
        }
    }
    // Must be set before HidePanel: PanelClosed reads it, and finding it false would replace the
    // random delay from CloseBonus with the default one.
    rewardGotten = true;
    if (BonusController* bonus = BonusController::Required(engine())) {
        bonus->CloseBonus();
    }
    if (MenuButtonsController* panels = MenuButtonsController::Required(engine())) {
        panels->HidePanel(kPanel);
    }
}

void BonusMenuUI::Close() {
    if (MenuButtonsController* panels = MenuButtonsController::Required(engine())) {
        panels->HidePanel(kPanel); // PanelClosed restarts the timer
    }
}

void BonusMenuUI::PanelClosed(const std::string& panel) {
    // Closings of other panels arrive here too. `offered_` lets just the first closing after a
    // showing count, so a repeated one cannot restart the countdown.
    if (panel != kPanel || !offered_) {
        return;
    }
    offered_ = false;
    if (!rewardGotten) {
        if (BonusController* bonus = BonusController::Required(engine())) {
            bonus->RestartTimer();
        }
    }
}

void BonusMenuUI::SetFree(bool free) {
    // Stored before the label is checked, so a panel without that text still changes state.
    free_ = free;
    if (videoText == nullptr) {
        return;
    }
    const std::string_view id = free ? "Free" : "Video";
    // The label follows the language from now on under its new id.
    if (auto* language = videoText->node().get_component<UpdateTextLanguage>()) {
        language->textId = std::string(id);
    }
    videoText->set_text(BonusText(engine(), id));
}

// Switches on the gem and close buttons only; the video button is left as it is.
void BonusMenuUI::InteractButtons() {
    for (engine::ui::Button* button : {gemsButton, closeButton}) {
        if (button != nullptr) {
            button->set_interactable(true);
        }
    }
}
