// The wallet: gold, gems and experience, the total gold ever earned, and the player's level,
// which rises by one whenever an experience grant fills the bar.
//
// Each currency has two balances. The real one changes at once and is what is saved; the shown
// one is what the counters display and what payments are tested against. A grant made on top
// raises only the real balance: the flying coins add the same amount to the shown balance when
// they reach the counter (AddFakeCoins). Every other grant raises both; payments lower both, so
// the shown balance never runs ahead of the real one.
// The sound name "LvlUp" is kept on purpose: sounds.json uses it.
#pragma once

#include "engine/core/event.h"
#include "engine/storage/record.h"
#include "game/core/coin.h"
#include "game/core/singleton_asset.h"
#include "game/economy/coin_type.h"
#include "game/economy/level_amount.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

class GoldManager : public SingletonAsset<GoldManager> {
public:
    explicit GoldManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // What a new game starts with.
    static constexpr double kStartingGold = 20000.0;
    // The sound of a level rise, the panel a refused gem payment opens, and the toast of a
    // refused gold payment (text id and toast id).
    static constexpr std::string_view kLevelUpSound = "LvlUp";
    static constexpr std::string_view kGemsPanel = "Gems";
    static constexpr std::string_view kGoldAlertText = "Alert_Gold";
    static constexpr std::string_view kGoldAlertId = "GoldNeeded";

    // One currency's live balances.
    struct CoinData {
        CoinType type = CoinType::Gold;
        Coin value;        // shown
        Coin hidden_value; // real

        // Each ignores amounts that are not positive.
        void AddCoins(Coin amount);
        void AddFakeCoins(Coin amount);
        // Tested against the shown balance; lowers both balances when paid.
        bool SpendCoins(Coin amount);
        void ResetCoin();
    };

    struct UserData {
        struct CoinData {
            double amount = 0.0; // the real balance
            CoinType type = CoinType::Gold;
            static constexpr auto record_fields() {
                return std::tuple{engine::field("amount", &CoinData::amount),
                                  engine::field("type", &CoinData::type)};
            }
        };
        double earned = 0.0;
        int level = 1;
        std::vector<CoinData> coins{{kStartingGold, CoinType::Gold}, {0.0, CoinType::Gems}};

        static constexpr std::string_view record_key() { return "GoldManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("earned", &UserData::earned),
                              engine::field("level", &UserData::level),
                              engine::field("coins", &UserData::coins)};
        }
    };

    engine::Event<> onLevelChanged;
    engine::Event<> onGoldInsufficiency;
    engine::Event<> onGemsInsufficiency;
    engine::Event<LevelAmount> onLevelAmountChanged;
    engine::Event<CoinType> onCoinsAdded;     // a grant
    engine::Event<CoinType> onFakeCoinsAdded; // the shown balance caught up
    engine::Event<CoinType> onCoinsSpended;   // a payment
    engine::Event<CoinType> onCoinsChanged;   // any grant or payment
    engine::Event<Coin, CoinType> onCoinsAddedDif;
    engine::Event<Coin, CoinType> onCoinsSpendedDif;
    engine::Event<Coin, CoinType> onCoinsAddedOnTop;

    // Experience a level needs: 1.37 ^ (2 L - 1.6) * 30, in single precision as the game has
    // always computed it (so every saved bar keeps its meaning).
    static Coin XPNeeded(int level);

    // A grant. `onTop`: a flying-coin effect will show it, so only the real balance rises now.
    // An experience grant raises the level by one at most, even when it covers several.
    void AddCoins(Coin amount, CoinType type, bool onTop);
    // The flying coins arrived: raises only the shown balance.
    void AddFakeCoins(Coin amount, CoinType type);
    // A payment, tested against the shown balance. A refusal is announced: for gems the event
    // and then the gem shop; for any other currency the gold toast and then the event.
    bool SpendCoins(Coin amount, CoinType type);

    // Shown balance; 0 for a currency the wallet lacks.
    Coin coinAmount(CoinType type) const;
    // Real balance (what is saved); 0 for a currency the wallet lacks.
    Coin realCoinAmount(CoinType type) const;
    const std::vector<CoinData>& GetCoins() const { return coins; }
    Coin GetGoldEarned() const { return goldEarned; }
    int GetLevel() const { return level; }
    // Experience the current level needs.
    Coin GetXPNeeded() const { return XPNeeded(level); }

    LevelAmount levelAmount() const { return levelAmount_; }
    void ChangeLevelAmount(LevelAmount newLevelAmount);
    void ChangeLevelAmount(int newLevelAmount);

    // Whether the saved record was applied (saves are written from then on).
    bool IsLoaded() const { return isLoaded; }

    void onAwake() override;
    void onStart() override;

    // Applies a saved record onto the reset wallet; the store's load event does this.
    void ApplyRecord(const UserData& data);

private:
    CoinData* Find(CoinType type);
    const CoinData* Find(CoinType type) const;
    void LogMissing(CoinType type) const;
    // One level, when the experience counter (shown and real) covers the bar.
    void PayLevel(CoinData& experience);
    void Reset();
    void LoadData();
    void SaveData() const;

    // What a load that stopped at a currency the wallet lacks left unapplied: the entries from
    // that one on, the level and the total. Each save adds them to the live wallet, so the
    // stored progress survives the load that could not take it.
    struct Unapplied {
        std::vector<UserData::CoinData> coins;
        int level = 1;
        double earned = 0.0;
    };

    std::vector<CoinData> coins;
    Coin goldEarned;
    int level = 1;
    LevelAmount levelAmount_ = LevelAmount::x1;
    std::optional<Unapplied> unapplied_;
    engine::Connections storeEvents_;
};
