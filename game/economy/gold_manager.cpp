// The wallet: grants, catch-ups of the shown balance, payments and their refusals, the level
// rise, and the save record.
#include "game/economy/gold_manager.h"

#include "game/core/data_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace {

// NaN counts as not positive, so it can never reach a balance.
bool Positive(Coin amount) {
    return amount > 0.0;
}

} // namespace

void GoldManager::CoinData::AddCoins(Coin amount) {
    if (Positive(amount)) {
        hidden_value += amount;
    }
}

void GoldManager::CoinData::AddFakeCoins(Coin amount) {
    if (Positive(amount)) {
        value += amount;
    }
}

bool GoldManager::CoinData::SpendCoins(Coin amount) {
    if (!Positive(amount) || value - amount < 0.0) {
        return false;
    }
    hidden_value -= amount;
    value -= amount;
    return true;
}

void GoldManager::CoinData::ResetCoin() {
    value = 0.0;
    hidden_value = 0.0;
}

Coin GoldManager::XPNeeded(int level) {
    const float exponent = static_cast<float>(2 * level) + -1.6f;
    const float needed = std::pow(1.37f, exponent) * 30.0f;
    return static_cast<double>(needed);
}

void GoldManager::onAwake() {
    Reset();
}

void GoldManager::onStart() {
    storeEvents_.clear();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onLoadUserData.connect([this] { LoadData(); });
        storeEvents_ += store->onSaveUserData.connect([this] { SaveData(); });
    }
}

void GoldManager::Reset() {
    coins.clear();
    for (int type = 0; type < kCoinTypeCount; ++type) {
        coins.push_back(CoinData{static_cast<CoinType>(type), 0.0, 0.0});
    }
    goldEarned = 0.0;
    level = 1;
    levelAmount_ = LevelAmount::x1;
    unapplied_.reset();
    isLoaded = false;
}

void GoldManager::AddCoins(Coin amount, CoinType type, bool onTop) {
    if (!Positive(amount)) {
        return;
    }
    CoinData* coin = Find(type);
    if (coin == nullptr) {
        LogMissing(type);
        return;
    }
    coin->AddCoins(amount);
    if (!onTop) {
        coin->AddFakeCoins(amount);
    }
    if (type == CoinType::Gold) {
        goldEarned += amount;
    } else if (type == CoinType::XP) {
        PayLevel(*coin);
    }
    if (onTop) {
        onCoinsAddedOnTop.publish(amount, type);
    }
    onCoinsAdded.publish(type);
    onCoinsChanged.publish(type);
    onCoinsAddedDif.publish(amount, type);
}

void GoldManager::AddFakeCoins(Coin amount, CoinType type) {
    if (coins.empty() || !Positive(amount)) {
        return;
    }
    CoinData* coin = Find(type);
    if (coin == nullptr) {
        LogMissing(type);
        return;
    }
    coin->AddFakeCoins(amount);
    if (type == CoinType::XP) {
        PayLevel(*coin); // the experience that was flying has arrived
    }
    onFakeCoinsAdded.publish(type);
}

void GoldManager::PayLevel(CoinData& experience) {
    const Coin needed = GetXPNeeded();
    // The bar is paid from the shown balance, so experience still flying to the counter
    // cannot buy a level before it arrives; it buys it when it does.
    if (experience.hidden_value >= needed && experience.SpendCoins(needed)) {
        ++level;
        onLevelChanged.publish();
        if (AudioManager* audio = AudioManager::Required(engine())) {
            audio->Play(kLevelUpSound);
        }
    }
}

bool GoldManager::SpendCoins(Coin amount, CoinType type) {
    if (coins.empty() || !Positive(amount)) {
        return false;
    }
    CoinData* coin = Find(type);
    if (coin == nullptr) {
        LogMissing(type);
        return false;
    }
    if (coin->SpendCoins(amount)) {
        onCoinsSpended.publish(type);
        onCoinsChanged.publish(type);
        onCoinsSpendedDif.publish(amount, type);
        return true;
    }
    if (type == CoinType::Gems) {
        onGemsInsufficiency.publish();
        if (MenuButtonsController* menus = MenuButtonsController::Required(engine())) {
            menus->ShowPanel(kGemsPanel);
        }
        return false;
    }
    if (LanguageManager* languages = LanguageManager::Required(engine())) {
        Alerter::Show(languages->GetText(kGoldAlertText), kGoldAlertId);
    }
    onGoldInsufficiency.publish();
    return false;
}

Coin GoldManager::coinAmount(CoinType type) const {
    const CoinData* coin = Find(type);
    return coin != nullptr ? coin->value : Coin(0.0);
}

Coin GoldManager::realCoinAmount(CoinType type) const {
    const CoinData* coin = Find(type);
    return coin != nullptr ? coin->hidden_value : Coin(0.0);
}

void GoldManager::ChangeLevelAmount(LevelAmount newLevelAmount) {
    levelAmount_ = newLevelAmount;
    onLevelAmountChanged.publish(newLevelAmount);
}

void GoldManager::ChangeLevelAmount(int newLevelAmount) {
    ChangeLevelAmount(static_cast<LevelAmount>(newLevelAmount));
}

GoldManager::CoinData* GoldManager::Find(CoinType type) {
    for (CoinData& coin : coins) {
        if (coin.type == type) {
            return &coin;
        }
    }
    return nullptr;
}

const GoldManager::CoinData* GoldManager::Find(CoinType type) const {
    return const_cast<GoldManager*>(this)->Find(type);
}

void GoldManager::LogMissing(CoinType type) const {
    engine().log().info("Tipo de Moneda no encontrado: " + CoinTypeName(type));
}

void GoldManager::LoadData() {
    DataManager::LoadUserData<UserData>([this](const UserData& data) { ApplyRecord(data); });
}

void GoldManager::ApplyRecord(const UserData& data) {
    // Whatever part of the record applies, the wallet now reflects the save: saving is safe.
    isLoaded = true;
    for (auto saved = data.coins.begin(); saved != data.coins.end(); ++saved) {
        CoinData* coin = Find(saved->type);
        if (coin == nullptr) {
            LogMissing(saved->type);
            // A record from an unknown wallet is not trusted for level and total, but it is
            // kept whole for the saves.
            unapplied_ = Unapplied{{saved, data.coins.end()}, data.level, data.earned};
            return;
        }
        coin->AddCoins(saved->amount);
        coin->AddFakeCoins(saved->amount);
    }
    level = data.level;
    goldEarned = data.earned;
}

void GoldManager::SaveData() const {
    if (!isLoaded) {
        return; // the reset wallet must never overwrite a stored one
    }
    UserData data;
    data.coins.clear();
    for (const CoinData& coin : coins) {
        data.coins.push_back({static_cast<double>(coin.hidden_value), coin.type});
    }
    data.level = level;
    data.earned = goldEarned;
    if (unapplied_) {
        // The live wallet started from nothing where the load stopped: what it holds there is
        // this run's, on top of the stored amounts, as a load would have added them.
        const std::size_t held = data.coins.size();
        for (const UserData::CoinData& skipped : unapplied_->coins) {
            const auto wallet_end = data.coins.begin() + static_cast<std::ptrdiff_t>(held);
            const auto same = std::find_if(data.coins.begin(), wallet_end,
                                           [&](const auto& c) { return c.type == skipped.type; });
            if (same == wallet_end) {
                data.coins.push_back(skipped); // a currency this wallet lacks, kept as it was
            } else if (skipped.amount > 0.0) {
                same->amount += skipped.amount;
            }
        }
        data.level = std::max(level, unapplied_->level);
        data.earned += unapplied_->earned;
    }
    DataManager::SaveUserData(data);
}
