// The four game multipliers (plant speed, plant earnings, price discount, offline earnings) and
// their two sources: permanent upgrades, levelled by feeding plants of a required merge level,
// and timed boosts (speed and earnings only) that count down in seconds of game time while the
// game runs. Each combined value is recomputed whenever a source changes and announced with
// onMultiplierChanged; the board, the catalogue and the rewards read the combined values.
// "Bono" (bonus) is kept on purpose: the save record's key is "BonoManager+UserData".
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/storage/record.h"
#include "game/core/singleton_asset.h"
#include "game/economy/board_queries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class BonoManager : public SingletonAsset<BonoManager> {
public:
    enum class UpgradeType : std::int32_t { Speed = 0, Earning = 1, Offline = 2, Discount = 3 };
    static constexpr int kUpgradeTypeCount = 4;

    // One boost period, and the most a running boost may hold for another period to be added
    // (tested before adding, so a boost can reach 1949 seconds).
    static constexpr int kBoostSeconds = 150;
    static constexpr int kBoostCap = 1800;
    // The factors the two boosts apply while they run.
    static constexpr float kEarningBoost = 5.0f;
    static constexpr float kSpeedBoost = 2.0f;

    // "Speed", "Earning", "Offline", "Discount"; another value as its number.
    static std::string UpgradeTypeName(UpgradeType type);
    static std::optional<UpgradeType> ParseUpgradeType(std::string_view name);

    struct Boost {
        UpgradeType type = UpgradeType::Speed;
        float multiplier = 1.0f;       // activeMultiplier while running, 1 when idle
        float activeMultiplier = 1.0f; // the factor while it runs
        int timeLeft = 0;              // seconds
        engine::RoutineHandle co_time; // the countdown, while one runs

        bool inBoost() const { return timeLeft > 0; }
    };

    // An authored upgrade: one factor per level (entry 0 before any upgrade) and, for each
    // level, how many plants of which merge level lead to the next one. The three tables are of
    // equal length, which the upgrade table's loader checks.
    struct Upgrade {
        std::string title; // shown verbatim
        UpgradeType type = UpgradeType::Speed;
        int level = 0;
        std::vector<float> multipliers;
        std::vector<int> itemsAmount;
        std::vector<int> itemsLevel;
        int itemsAdded = 0; // plants fed since the last level-up

        float multiplier() const { return multipliers[Index()]; }
        float nextMultiplier() const {
            return canUpgrade() ? multipliers[Index() + 1] : multiplier();
        }
        int itemAmount() const { return itemsAmount[Index()]; }
        int itemLevel() const { return itemsLevel[Index()]; }
        bool canUpgrade() const { return level < LastLevel(); }
        int LastLevel() const { return static_cast<int>(multipliers.size()) - 1; }

    private:
        std::size_t Index() const { return static_cast<std::size_t>(level); }
    };

    struct UserData {
        struct BoostData {
            std::int32_t type = 0;
            std::int32_t timeLeft = 0;
            static constexpr auto record_fields() {
                return std::tuple{engine::field("type", &BoostData::type),
                                  engine::field("timeLeft", &BoostData::timeLeft)};
            }
        };
        struct UpgradeData {
            std::int32_t type = 0;
            std::int32_t level = 0;
            std::int32_t amount = 0; // itemsAdded
            static constexpr auto record_fields() {
                return std::tuple{engine::field("type", &UpgradeData::type),
                                  engine::field("level", &UpgradeData::level),
                                  engine::field("amount", &UpgradeData::amount)};
            }
        };
        std::vector<BoostData> boosts;
        std::vector<UpgradeData> upgrades;

        static constexpr std::string_view record_key() { return "BonoManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("boosts", &UserData::boosts),
                              engine::field("upgrades", &UserData::upgrades)};
        }
    };

    using OnSpeedEvent = engine::Event<UpgradeType>;
    using OnSpeedEventNull = engine::Event<>;
    OnSpeedEvent onBoostStarted;
    OnSpeedEvent onBoostUpdated;
    OnSpeedEvent onBoostEnded;
    OnSpeedEvent onUpgradeLeveled;
    OnSpeedEvent onUpgradeAddedItem;
    OnSpeedEvent onMultiplierChanged;
    OnSpeedEventNull onItemAdded; // after onUpgradeAddedItem, whichever upgrade was fed

    explicit BonoManager(engine::Engine& engine) : SingletonAsset(engine) {}
    ~BonoManager() override;

    // The authored upgrades (assets/content/upgrades.json), set when the game is assembled and
    // before the manager starts; at most one per type is used, the first.
    void SetUpgrades(std::vector<Upgrade> authored);

    // The combined values of the one manager; 0 without one or before it first computed them.
    static float speedMultiplier();
    static float earningsMultiplier();
    static float discountMultiplier();
    static float offlineMultiplier();

    // Adds one boost period (see kBoostCap); a type without a boost is logged and ignored.
    void StartBoost(UpgradeType type);
    // The boost exists and holds less than kBoostCap seconds: another period may be bought.
    bool canBoost(UpgradeType type);
    // Stops a boost at once.
    void EndBoost(Boost* boost);
    // The boost's current factor (1 when idle), whether it runs, and its seconds left; a type
    // without a boost is logged and answers 1, false, 0.
    float BoostMultiplier(UpgradeType type);
    bool inBoost(UpgradeType type);
    int BoostTimeLeft(UpgradeType type);
    const std::vector<Boost>& GetBoosts() const { return boosts; }
    Boost* GetBoost(UpgradeType type);

    const std::vector<Upgrade>& GetUpgrades() const { return upgrades; }
    // The first upgrade of that type, or none.
    const Upgrade* GetUpgrade(UpgradeType type) const;
    // That upgrade's factor; 1 without one.
    float UpgradeMultiplier(UpgradeType type) const;
    // Feeds one plant or closed box from the board into the upgrade of that type; it leaves the
    // board at once. Refused (false, nothing changes) for a piece that no longer exists, a
    // missing or maxed upgrade, an upgrade already fed for its level, or a piece of the wrong
    // merge level.
    bool AddItemToUpgrade(UpgradeType type, BoardPiece* piece);
    // Some upgrade could be levelled now with the plants on the board.
    bool UpgradeAvailable() const;
    // The board whose plants UpgradeAvailable counts; none: no plant is counted.
    BoardSlot board;

    void onStart() override;

private:
    void ResetData();
    void CheckAll();
    void CheckMultiplier(UpgradeType type);
    void CheckBoost(Boost* boost);
    void StopCountdown(Boost& boost);
    engine::Routine BoostTimer(UpgradeType type);
    Upgrade* FindUpgrade(UpgradeType type);
    Boost* BoostOrLog(UpgradeType type);
    void Feed(Upgrade& upgrade);
    void LoadData();
    void ApplyRecord(const UserData& data);
    void SaveData() const;

    std::vector<Boost> boosts;
    std::vector<Upgrade> upgrades;
    float speedMultiplier_ = 0.0f;
    float earningsMultiplier_ = 0.0f;
    float discountMultiplier_ = 0.0f;
    float offlineMultiplier_ = 0.0f;
    engine::Connections storeEvents_;
};
