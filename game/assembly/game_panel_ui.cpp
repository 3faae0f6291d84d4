// The heads-up display's refreshes and countdowns.
#include "game/assembly/game_panel_ui.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/text/culture_date.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/game_manager.h"
#include "game/board/hint_arrow_scene.h"
#include "game/goals/achievement_manager.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/shop/shop_manager.h"
#include "game/social/server_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_manager.h"

#include <algorithm>
#include <memory>

namespace {

// A null node means that the display lacks this part, so callers need no check of their own. The
// state is changed only when it differs, which makes repeated refreshes cheap.
void PanelShow(engine::Node* node, bool shown) {
    if (node != nullptr && node->active_self() != shown) {
        node->set_active(shown);
    }
}

// Skips null texts and equal values: the countdowns and refreshes may call it freely without
// setting the same text again.
void PanelWrite(engine::ui::Text* text, std::string value) {
    if (text != nullptr && text->text() != value) {
        text->set_text(std::move(value));
    }
}

// A part of a countdown, 0 to 99, as two digits: written every second, so without a format.
void PanelTwoDigits(std::string& text, long long part) {
    // For 47 this appends '4' and then '7'. A part of 100 or more would give a character that is
    // no digit, so callers reduce it with % first.
    text += static_cast<char>('0' + part / 10);
    text += static_cast<char>('0' + part % 10);
}

// Without the bonus manager no boost counts as running.
bool PanelInBoost(BonoManager::UpgradeType type) {
    BonoManager* bono = BonoManager::Instance();
    return bono != nullptr && bono->inBoost(type);
}

} // namespace

std::string GamePanelUI::FormatBoostTime(long long seconds) {
    // A time already past shows as 00:00; a negative part would also break the digits. For 125
    // seconds the result is "02:05".
    seconds = std::max(seconds, 0LL);
    std::string text;
    PanelTwoDigits(text, (seconds / 60) % 60);
    text += ':';
    PanelTwoDigits(text, seconds % 60);
    return text;
}

std::string GamePanelUI::FormatBundleTime(long long seconds) {
    seconds = std::max(seconds, 0LL);
    std::string text;
    // For 3725 seconds the parts are 1, 2 and 5, which gives "01:02:05".
    PanelTwoDigits(text, (seconds / 3600) % 24);
    text += ':';
    PanelTwoDigits(text, (seconds / 60) % 60);
    text += ':';
    PanelTwoDigits(text, seconds % 60);
    return text;
}

// Connects to every source first and then refreshes each part once, because the signals report
// only later changes and the display must also show what is already true. Each manager is
// optional: a missing one leaves its part without updates.
void GamePanelUI::on_started() {
    if (buyButton != nullptr) {
        clicked_ = buyButton->on_click.connect([this] { BuyCustomItem(); });
    }
    if (GameManager* board = GameManager::Instance()) {
        events_ += board->onItemCreated.connect([this] {
            // A new plant changes the income and may change whether an upgrade is available.
            RefreshGoldPerSecond();
            RefreshUpgradeBadge();
        });
        events_ += board->onBuyItemChanged.connect(
            [this](ItemsManager::Item& item) { BindBuyButton(&item); });
    }
    ItemsManager* items = ItemsManager::Instance();
    if (items != nullptr) {
        events_ += items->onItemFree.connect([this] { RefreshFreeBadge(); });
    }
    if (BonoManager* bono = BonoManager::Instance()) {
        const auto check = [this](BonoManager::UpgradeType type) { CheckTime(type); };
        events_ += bono->onMultiplierChanged.connect(check);
        // A period bought on top of a running boost leaves its multiplier as it was: the
        // countdown starts again from the new time left.
        events_ += bono->onBoostUpdated.connect(check);
        events_ += bono->onUpgradeAddedItem.connect(
            [this](BonoManager::UpgradeType) { RefreshGoldPerSecond(); });
    }
    if (AchievementManager* goals = AchievementManager::Instance()) {
        // One handler serves all four signals, since achievements and quests share a single badge.
        const auto refresh = [this] { RefreshClaimBadge(); };
        events_ += goals->onAchievementCanBeCompleted.connect(refresh);
        events_ += goals->onAchievementCompleted.connect(refresh);
        events_ += goals->onQuestCanBeCompleted.connect(refresh);
        events_ += goals->onQuestCompleted.connect(refresh);
    }
    if (DailyRewardManager* videos = DailyRewardManager::Instance()) {
        events_ += videos->onVideoUpdate.connect([this] { RefreshVideoBadge(); });
    }
    if (ServerManager* profile = ServerManager::Instance()) {
        events_ += profile->onUsernameChanged.connect([this] { RefreshNickname(); });
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        events_ += shop->onBundleChanged.connect([this] { RestartBundleCountdown(); });
    }

    if (items != nullptr) {
        // The lookup may find no item; BindBuyButton ignores null, and the button then stays
        // unbound.
        BindBuyButton(items->getItemInfo(items->buyJumpMergeLevel()));
    }
    RefreshGoldPerSecond();
    RefreshFreeBadge();
    // Also starts the countdown of a boost that was already running when the display appeared.
    CheckTime(BonoManager::UpgradeType::Speed);
    CheckTime(BonoManager::UpgradeType::Earning);
    RefreshClaimBadge();
    RefreshVideoBadge();
    RefreshUpgradeBadge();
    RefreshNickname();
    RestartBundleCountdown();
}

// The signals belong to managers and items that outlive this component, and the handlers capture
// this: a connection left in place would call into a destroyed object.
void GamePanelUI::on_destroyed() {
    events_.clear();
    itemBought_.disconnect();
    clicked_.disconnect();
}

void GamePanelUI::on_paused(bool paused) {
    if (!paused) {
        RestartBundleCountdown(); // the wall clock went on while the game slept
    }
}

void GamePanelUI::BindBuyButton(ItemsManager::Item* item) {
    if (item == nullptr) {
        return;
    }
    // The old item must be let go before the new one is connected, or buying the former plant
    // would go on refreshing this button.
    itemBought_.disconnect();
    _itemInfo = item;
    itemBought_ = item->onItemBought.connect([this] { RefreshPrice(); });
    RefreshPrice();
    if (itemImage != nullptr) {
        itemImage->set_sprite(item->graphic.sprite);
    }
}

void GamePanelUI::RefreshPrice() {
    if (_itemInfo != nullptr) {
        // The list price: the purchase itself applies the discount.
        PanelWrite(priceItem, "<sprite=0> " + _itemInfo->goldPrice.ToStringShort());
    }
}

// Checks for space, then starts the purchase; the plant is created only in the callback, so a
// purchase that does not complete leaves the board as it was.
void GamePanelUI::BuyCustomItem() {
    GameManager* board = GameManager::Instance();
    ItemsManager* items = ItemsManager::Required(engine());
    if (board == nullptr || items == nullptr || _itemInfo == nullptr) {
        return;
    }
    // Asked before the purchase, so that the player does not pay for a plant that has no place.
    // The alert is shown instead and the method ends.
    if (!board->SpaceAvailable()) {
        if (LanguageManager* language = LanguageManager::Required(engine())) {
            Alerter::Show(language->GetText(hint_arrow_scene::kSpaceAlertText),
                          hint_arrow_scene::kSpaceAlertId);
        }
        return;
    }
    // Copied out because the callback may run after this display is gone: it captures the level
    // and the engine, never this.
    const int level = _itemInfo->mergeLevel;
    // Always for its price: the free offer has its own badge and its row in the plant list. The
    // board is asked again when the purchase ends: a scene change may have removed it.
    items->BuyItemWithCoins(_itemInfo, [level, &engine = engine()] {
        if (GameManager* live = GameManager::Instance()) {
            live->GenerateItem(level);
        }
        if (AudioManager* audio = AudioManager::Required(engine)) {
            audio->Play(hint_arrow_scene::kBuySound);
        }
    });
}

void GamePanelUI::RefreshGoldPerSecond() {
    const GameManager* board = GameManager::Instance();
    const Coin perSecond = board != nullptr ? board->GetGoldPerSecond() : Coin();
    // The board's income is shown with the earnings multiplier applied: 200 per second under a
    // multiplier of 2 is written as 400. Without a board a default Coin is written.
    PanelWrite(goldOffline, (perSecond * static_cast<double>(BonoManager::earningsMultiplier()))
                                .ToStringShortWith(kPerSecond));
}

void GamePanelUI::RefreshFreeBadge() {
    const ItemsManager* items = ItemsManager::Instance();
    PanelShow(freeObject, items != nullptr && items->isFreeItemAvailable());
}

// Brings one boost's parts in line with the bonus manager and restarts its countdown. It is called
// at the start, on either boost signal and by the countdown itself when it ends, so it must be
// harmless to repeat.
void GamePanelUI::CheckTime(BonoManager::UpgradeType type) {
    if (type == BonoManager::UpgradeType::Earning) {
        const bool running = PanelInBoost(type);
        PanelShow(earningBoost, running);
        RefreshGoldPerSecond();
        if (fireflies != nullptr) {
            fireflies->emission_rate = running ? kFirefliesBoostRate : kFirefliesIdleRate;
        }
        // Stopped even when the boost still runs: otherwise two countdowns would write different
        // times to the same text.
        StopRoutine(earningsCountdown_);
        if (running) {
            earningsCountdown_ = start_routine(BoostCountdown(type));
        }
    } else if (type == BonoManager::UpgradeType::Speed) {
        const bool running = PanelInBoost(type);
        PanelShow(speedBoost, running);
        PanelShow(rainParticles, running);
        StopRoutine(speedCountdown_);
        if (running) {
            speedCountdown_ = start_routine(BoostCountdown(type));
        }
    }
    if (earningEffect != nullptr) {
        // Checked for either type, because the flag needs both boosts at once and the end of one
        // must clear it.
        earningEffect->set_flag(kInRage, PanelInBoost(BonoManager::UpgradeType::Speed) &&
                                             PanelInBoost(BonoManager::UpgradeType::Earning));
    }
}

void GamePanelUI::StopRoutine(engine::RoutineHandle& handle) {
    if (handle) {
        stop_routine(handle);
        // An empty handle marks that nothing is running, so a second call does nothing.
        handle = {};
    }
}

engine::Routine GamePanelUI::BoostCountdown(BonoManager::UpgradeType type) {
    BonoManager* bono = BonoManager::Instance();
    // Read once; the loop then counts by itself. With 3 left it writes 00:03, 00:02 and 00:01, a
    // second apart, and then 00:00.
    long long left = bono != nullptr ? bono->BoostTimeLeft(type) : 0;
    engine::ui::Text* text = type == BonoManager::UpgradeType::Speed ? speedTime : earningsTime;
    while (left > 0) {
        PanelWrite(text, FormatBoostTime(left));
        co_await engine::wait_seconds(1.0);
        --left;
    }
    PanelWrite(text, FormatBoostTime(0));
    // The check below restarts this routine's handle: it must not stop the routine running it.
    (type == BonoManager::UpgradeType::Speed ? speedCountdown_ : earningsCountdown_) = {};
    // Asks the bonus manager again: a boost that has ended is hidden, and one still running gets a
    // new countdown from its current time left.
    CheckTime(type);
}

// Starts afresh from the shop's clock, so it serves the first start, a changed bundle and the
// return from a pause alike.
void GamePanelUI::RestartBundleCountdown() {
    StopRoutine(bundleCountdown_);
    bundleCountdown_ = start_routine(BundleCountdown());
}

engine::Routine GamePanelUI::BundleCountdown() {
    ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr) {
        co_return;
    }
    // The difference is in ticks, ten million to the second, and the division drops the fraction:
    // 29,000,000 ticks give 2 seconds.
    long long left =
        (engine::to_ticks(shop->bundleEnd()) - engine::to_ticks(shop->LocalNow())) / 10'000'000;
    // With no time left the text is emptied and the loop is skipped, but the check after the delay
    // still takes place.
    if (left <= 0) {
        PanelWrite(timeBundle, "");
    }
    while (left > 0) {
        PanelWrite(timeBundle, FormatBundleTime(left));
        co_await engine::wait_seconds(1.0);
        --left;
    }
    co_await engine::wait_seconds(kBundleCheckDelay);
    // Looked up again, as the shop found before the waits may be gone by now.
    if (ShopManager* live = ShopManager::Instance()) {
        bundleCountdown_ = {}; // CheckBundle may announce a new bundle, which restarts this
        live->CheckBundle();
    }
}

void GamePanelUI::RefreshClaimBadge() {
    const AchievementManager* goals = AchievementManager::Instance();
    PanelShow(claim, goals != nullptr &&
                         (goals->IsAchivementToBeCompleted() || goals->IsQuestToBeCompleted()));
}

void GamePanelUI::RefreshVideoBadge() {
    const DailyRewardManager* videos = DailyRewardManager::Instance();
    PanelShow(freeVideos, videos != nullptr && videos->CanWatchVideoGems());
}

void GamePanelUI::RefreshUpgradeBadge() {
    const BonoManager* bono = BonoManager::Instance();
    PanelShow(claimUpgrade, bono != nullptr && bono->UpgradeAvailable());
}

void GamePanelUI::RefreshNickname() {
    // Read through the class, so a name is written even when no profile manager exists to signal
    // changes.
    PanelWrite(username, ServerManager::nickName());
}
