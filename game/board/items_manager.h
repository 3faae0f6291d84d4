// The plant catalogue: one entry per merge level (level 1 is the plant bought at the start; two
// plants of level n merge into one of level n + 1). It knows per level whether the player has
// reached it, how often it was bought, its gold price and its gold earnings per second, and which
// level is offered for a rewarded video. From the highest level reached (`currMergeLevel`) it
// derives the level the shop sells, the levels free and special boxes hold, and which levels cost
// gems. It saves the purchase counts and the board's cells.
//
// Prices and earnings follow geometric series (EquationManager) whose seven constants are tuned
// remotely; the catalogue itself, the jump tables and the initial constants are authored in
// assets/content/items.json and handed in through SetCatalogue.
#pragma once

#include "engine/core/event.h"
#include "engine/storage/record.h"
#include "game/board/item_graphic.h"
#include "game/core/coin.h"
#include "game/core/singleton_asset.h"
#include "game/economy/board_queries.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

struct ItemsCatalogue;

class ItemsManager : public SingletonAsset<ItemsManager> {
public:
    explicit ItemsManager(engine::Engine& engine);

    // The video placement of a free plant.
    static constexpr std::string_view kFreeItemPlacement = "Free Item";
    // Below this current level no plant is offered free; the offer is this many levels lower.
    static constexpr int kFirstFreeItemLevel = 6;
    static constexpr int kFreeItemDistance = 4;
    // The share of free boxes (in percent, of a draw in [0, 100]) that use the smaller jump.
    static constexpr float kMinFreeJumpShare = 65.0f;

    // One row of a jump table: up to current level `level`, the level used lies `jump` below it.
    struct LevelJump {
        int level = 0;
        int jump = 0;
        friend bool operator==(const LevelJump&, const LevelJump&) = default;
    };

    // The catalogue entry of one merge level.
    class Item {
    public:
        Item(ItemsManager& owner, int mergeLevel);
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;

        ItemGraphic graphic;
        float delay = 1.0f;  // seconds of the gold cycle (before the speed multiplier)
        int timesBought = 1; // the step of the price series: 1 means never bought
        bool unlocked = false;
        int gemsPrice = 3;
        Coin goldPrice;    // before the discount
        Coin goldEarnings; // per second, one plant
        int mergeLevel = 1;
        bool isFree = false;

        engine::Event<> onItemBought;
        engine::Event<> onItemUnlocked;
        engine::Event<> onItemFree; // every change of isFree

        // Among the two levels just below the two highest reached: priced in gems (never level 1).
        bool isGem() const;
        // Everything but the two highest levels reached is for sale; level 1 always is.
        bool canBeBought() const;

        // One more purchase: the next step's price, then onItemBought.
        void Bought();
        // Each raises its event only when the state changes.
        void Unlock();
        void Free();
        void FreeUsed();
        // Plain setters, no events.
        void setTimesBought(int value) { timesBought = value; }
        void setUnlock(bool value) { unlocked = value; }

        // Price and earnings from the owner's constants and this entry's timesBought.
        void Recompute();

    private:
        friend class ItemsManager;
        ItemsManager& owner_;
    };

    // The tuned constants; the three ints are carried for the backend's sake and not used.
    struct TitleData {
        float goldEarningBase = 2.105f;
        float goldEarningExp = 2.102f;
        float goldPriceBaseBase = 411.8f;
        float goldPriceBaseExp = 3.1f;
        float goldPriceExp = 1.07f;
        float goldPriceBaseFirstItem = 100.0f;
        float goldPriceExpFirstItem = 1.07f;
        int buyJumpMergeLevel = 7;
        int minFreeJumpMergeLevel = 9;
        int maxFreeJumpMergeLevel = 10;

        static constexpr std::string_view record_key() { return "ItemsManager+TitleData"; }
        static constexpr auto record_fields() {
            return std::tuple{
                engine::field("goldEarningBase", &TitleData::goldEarningBase),
                engine::field("goldEarningExp", &TitleData::goldEarningExp),
                engine::field("goldPriceBaseBase", &TitleData::goldPriceBaseBase),
                engine::field("goldPriceBaseExp", &TitleData::goldPriceBaseExp),
                engine::field("goldPriceExp", &TitleData::goldPriceExp),
                engine::field("goldPriceBaseFirstItem", &TitleData::goldPriceBaseFirstItem),
                engine::field("goldPriceExpFirstItem", &TitleData::goldPriceExpFirstItem),
                engine::field("_buyJumpMergeLevel", &TitleData::buyJumpMergeLevel),
                engine::field("minFreeJumpMergeLevel", &TitleData::minFreeJumpMergeLevel),
                engine::field("maxFreeJumpMergeLevel", &TitleData::maxFreeJumpMergeLevel)};
        }
    };

    struct UserData {
        struct ItemData {
            int tb = 1; // timesBought
            static constexpr auto record_fields() {
                return std::tuple{engine::field("tb", &ItemData::tb)};
            }
        };
        struct HolderData {
            int iml = 0; // the plant's level, or the closed box's
            int hId = 0; // the cell's id
            friend bool operator==(const HolderData&, const HolderData&) = default;
            static constexpr auto record_fields() {
                return std::tuple{engine::field("iml", &HolderData::iml),
                                  engine::field("hId", &HolderData::hId)};
            }
        };
        // One per unlocked level from level 1, stopping at the first locked one.
        std::vector<ItemData> items;
        // One per cell that holds a plant or a box, locked cells included.
        std::vector<HolderData> holders;

        static constexpr std::string_view record_key() { return "ItemsManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("items", &UserData::items),
                              engine::field("holders", &UserData::holders)};
        }
    };

    // The constants of the series (single precision, as tuned).
    float goldEarningBase = 2.105f;
    float goldEarningExp = 2.102f;
    float goldPriceBaseBase = 411.8f;
    float goldPriceBaseExp = 3.1f;
    float goldPriceExp = 1.07f;
    float goldPriceBaseFirstItem = 100.0f;
    float goldPriceExpFirstItem = 1.07f;

    std::vector<LevelJump> _buyJumpMergeLevel;
    std::vector<LevelJump> _minFreeJumpMergeLevel;
    std::vector<LevelJump> _maxFreeJumpMergeLevel;
    int _specialJumpMergeLevel = 0;

    int currMergeLevel = 1;
    // The board as the stored record holds it: loaded, then replaced by each save of the live
    // board. The board controller rebuilds it, and a save while no board is lent writes it back,
    // so that a save before the board exists (or after it went) keeps the stored cells. None
    // without a saved board.
    std::optional<std::vector<UserData::HolderData>> holdersDataSaved;
    // The board whose cells the save record keeps; none: the stored cells are kept.
    BoardSlot board;

    engine::Event<> onMergeLevelIncresed;
    engine::Event<> onItemFree;
    engine::Event<> onItemBought;
    engine::Event<Item&> onItemBoughtInfo;
    engine::Event<Item&> onItemBoughtWithGems;
    engine::Event<Item&> onItemBoughtWithVideo;

    // Replaces the catalogue, the jump tables and the constants with the authored ones and
    // resets the entries (as at start).
    void SetCatalogue(const ItemsCatalogue& catalogue);

    // The entry of `level`; level 1 when there is none (none only for an empty catalogue).
    Item* getItemInfo(int level) const;
    // The entry of `level`, or none.
    Item* getItem(int level) const;
    const std::vector<std::unique_ptr<Item>>& getItems() const { return items_; }
    Item* getLastItem() const;
    // The entry of the current level, clamped to the catalogue.
    Item* getCurrentItem() const;
    int maxMergeLevel() const { return static_cast<int>(items_.size()); }

    // The level the shop sells.
    int buyJumpMergeLevel() const;
    // The level a free box holds: the smaller jump about 65 % of the time (one random draw).
    int freeJumpMergeLevel() const;
    // The level a special box holds, never below 2.
    int specialJumpMergeLevel() const;
    // The jump of the first row whose level is at least `currentLevel`, else of the last row;
    // 0 for an empty table.
    static int LevelJumpFor(const std::vector<LevelJump>& table, int currentLevel);

    // goldEarningBase * mergeLevel in single precision: the unlock screen's earnings measure.
    Coin GoldAuxEarnings(const Item& item) const;

    // A plant of a level not reached before was created: advances the current level by exactly
    // one (any other jump is ignored) and moves the free offer along.
    void SetCurrMergeLevel(Item* item);
    bool isFreeItemAvailable() const;
    // Offers the level four below the current one for a video, from current level 6 on, when
    // nothing is offered yet and that level is unlocked.
    void SetFreeItem();

    // Buys one plant of `item`'s level: for a video when it is the free offer, else for gems or
    // gold (with the discount). `callback` runs once it is paid for; the caller places the plant.
    void BuyItem(Item* item, std::function<void()> callback);
    // The same purchase paid in gems or gold even when `item` is the free offer (which stays
    // offered): the main screen's buy button, whose price is always a price.
    void BuyItemWithCoins(Item* item, std::function<void()> callback);

    void onStart() override;

    // The store's handlers, also callable directly.
    void ApplyTitleData(const TitleData& data);
    void ApplyUserData(const UserData& data);
    UserData CollectUserData() const;
    // The save handler: collects the record, hands it to the store and remembers the cells it
    // wrote.
    void SaveUserData();

private:
    // The seven constants of the series, from the authored catalogue or the title record.
    template <typename Constants> void SetConstants(const Constants& c) {
        goldEarningBase = c.goldEarningBase;
        goldEarningExp = c.goldEarningExp;
        goldPriceBaseBase = c.goldPriceBaseBase;
        goldPriceBaseExp = c.goldPriceBaseExp;
        goldPriceExp = c.goldPriceExp;
        goldPriceBaseFirstItem = c.goldPriceBaseFirstItem;
        goldPriceExpFirstItem = c.goldPriceExpFirstItem;
    }
    void Reset();

    std::vector<std::unique_ptr<Item>> items_;
    engine::Connections storeEvents_;
    // Expires with the manager, so a video reward that arrives after it is ignored.
    std::shared_ptr<ItemsManager*> self_;
};
