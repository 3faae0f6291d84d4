// The plant catalogue: prices, earnings, progress, the free offer, purchases and the records.
#include "game/board/items_manager.h"

#include "game/board/catalogue.h"
#include "game/core/data_manager.h"
#include "game/core/equation_manager.h"
#include "game/economy/board_queries.h"
#include "game/economy/bono_manager.h"
#include "game/economy/coin_type.h"
#include "game/economy/gold_manager.h"
#include "game/store/ads_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

// Keeps the plant catalogue and the player's progress through it. Most rules hang on the highest
// level reached: it decides which entries cost gems, which are for sale, where the free offer sits
// and which levels the jump tables yield. Entries refer back to the manager for that level and for
// the price constants, and cache their prices until recomputed. Purchases go through the wallet or
// a reward video and are announced by events. Store events load and save the progress, with the
// board's layout kept aside for times without a board.
ItemsManager::Item::Item(ItemsManager& owner, int level) : mergeLevel(level), owner_(owner) {}

bool ItemsManager::Item::isGem() const {
    // With top level 6 this holds from level 3 up, including 5 and 6, which canBeBought rules out.
    // Level 1 is exempt, so a new player can pay with gold.
    return mergeLevel > owner_.currMergeLevel - 4 && mergeLevel != 1;
}

bool ItemsManager::Item::canBeBought() const {
    return mergeLevel <= owner_.currMergeLevel - 2 || mergeLevel == 1;
}

void ItemsManager::Item::Bought() {
    ++timesBought;
    // The price depends on the purchase count, so it is renewed after the increment and before
    // listeners read it.
    Recompute();
    onItemBought.publish();
}

void ItemsManager::Item::Unlock() {
    if (!unlocked) {
        unlocked = true;
        onItemUnlocked.publish();
    }
}

void ItemsManager::Item::Free() {
    if (!isFree) {
        isFree = true;
        onItemFree.publish();
    }
}

void ItemsManager::Item::FreeUsed() {
    if (isFree) {
        isFree = false;
        // The same event announces an offer's start and its end, so listeners have to read isFree.
        onItemFree.publish();
    }
}

// Has to run after any change to the purchase count, level or constants, as the cached values do
// not follow by themselves.
void ItemsManager::Item::Recompute() {
    const ItemsManager& m = owner_;
    goldEarnings =
        EquationManager::Exponential(m.goldEarningBase, m.goldEarningExp, mergeLevel, 1, 1.0f);
    // Level 1 has its own start price and growth; from level 2 on the start price itself grows
    // with the level, counted from 1 at level 2.
    float start = m.goldPriceBaseFirstItem;
    float growth = m.goldPriceExpFirstItem;
    if (mergeLevel >= 2) {
        // The base price of a level is itself a whole number of gold, kept in single precision.
        start = static_cast<float>(EquationManager::Exponential(
            m.goldPriceBaseBase, m.goldPriceBaseExp, mergeLevel - 1, 1.0f));
        growth = m.goldPriceExp;
    }
    goldPrice = EquationManager::Exponential(start, growth, timesBought, 1, 1.0f);
}

ItemsManager::ItemsManager(engine::Engine& engine)
    : SingletonAsset(engine), self_(std::make_shared<ItemsManager*>(this)) {}

void ItemsManager::SetCatalogue(const ItemsCatalogue& catalogue) {
    SetConstants(catalogue.constants);
    _buyJumpMergeLevel = catalogue.buyJumpMergeLevel;
    _minFreeJumpMergeLevel = catalogue.minFreeJumpMergeLevel;
    _maxFreeJumpMergeLevel = catalogue.maxFreeJumpMergeLevel;
    _specialJumpMergeLevel = catalogue.specialJumpMergeLevel;
    // This destroys the old entries, so pointers handed out earlier by getItem are no longer
    // valid.
    items_.clear();
    for (const ItemsCatalogue::Entry& entry : catalogue.items) {
        // The size is read before the entry is added, so the first one gets level 1.
        auto item = std::make_unique<Item>(*this, static_cast<int>(items_.size()) + 1);
        item->graphic = entry.graphic;
        item->delay = entry.delay;
        item->gemsPrice = entry.gemsPrice;
        items_.push_back(std::move(item));
    }
    // Comes last because it computes the prices from the constants and entries set above.
    Reset();
}

ItemsManager::Item* ItemsManager::getItem(int level) const {
    const auto found = std::find_if(items_.begin(), items_.end(), [level](const auto& item) {
        return item->mergeLevel == level;
    });
    return found != items_.end() ? found->get() : nullptr;
}

ItemsManager::Item* ItemsManager::getItemInfo(int level) const {
    if (Item* item = getItem(level)) {
        return item;
    }
    // An unknown level falls back to the first plant, whereas getItem reports it as null.
    return items_.empty() ? nullptr : items_.front().get();
}

ItemsManager::Item* ItemsManager::getLastItem() const {
    return items_.empty() ? nullptr : items_.back().get();
}

ItemsManager::Item* ItemsManager::getCurrentItem() const {
    if (items_.empty()) {
        return nullptr;
    }
    const int index = std::clamp(currMergeLevel - 1, 0, maxMergeLevel() - 1);
    return items_[static_cast<std::size_t>(index)].get();
}

int ItemsManager::LevelJumpFor(const std::vector<LevelJump>& table, int currentLevel) {
    if (table.empty()) {
        return 0;
    }
    const auto found =
        std::find_if(table.begin(), table.end(),
                     [currentLevel](const LevelJump& row) { return row.level >= currentLevel; });
    return found != table.end() ? found->jump : table.back().jump;
}

int ItemsManager::buyJumpMergeLevel() const {
    return currMergeLevel - LevelJumpFor(_buyJumpMergeLevel, currMergeLevel);
}

int ItemsManager::freeJumpMergeLevel() const {
    const int smaller = LevelJumpFor(_minFreeJumpMergeLevel, currMergeLevel);
    const int larger = LevelJumpFor(_maxFreeJumpMergeLevel, currMergeLevel);
    // Each call draws again, so a caller that needs one level several times has to keep the
    // result.
    const float draw = engine().random().range(0.0f, 100.0f);
    return currMergeLevel - (draw <= kMinFreeJumpShare ? smaller : larger);
}

int ItemsManager::specialJumpMergeLevel() const {
    const int level = currMergeLevel - _specialJumpMergeLevel;
    // The result stays at 2 or higher: top level 5 with a jump of 4 would give 1 and yields 2.
    return level < 2 ? 2 : std::min(level, currMergeLevel);
}

Coin ItemsManager::GoldAuxEarnings(const Item& item) const {
    const float measure = goldEarningBase * static_cast<float>(item.mergeLevel);
    return Coin(static_cast<double>(measure));
}

void ItemsManager::SetCurrMergeLevel(Item* item) {
    if (item == nullptr) {
        return;
    }
    const int level = item->mergeLevel;
    // Only the very next level is accepted: at top level 5, level 6 passes while 5 and 7 are
    // ignored. The entry itself is not unlocked here.
    if (currMergeLevel >= level || currMergeLevel + 1 < level) {
        return;
    }
    currMergeLevel = level;
    // The offer belongs to the level four below the top: it moves up with the top.
    for (const auto& entry : items_) {
        // Unlocked entries form an unbroken run from level 1, so the first locked one ends the
        // search.
        if (!entry->unlocked) {
            break;
        }
        if (entry->isFree) {
            // The old offer has to end first, because SetFreeItem does nothing while one is still
            // open.
            entry->FreeUsed();
            SetFreeItem();
            break;
        }
    }
    onMergeLevelIncresed.publish();
}

bool ItemsManager::isFreeItemAvailable() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item->isFree; });
}

void ItemsManager::SetFreeItem() {
    // This keeps at most one offer open at a time.
    if (currMergeLevel < kFirstFreeItemLevel || isFreeItemAvailable()) {
        return;
    }
    Item* offer = getItem(currMergeLevel - kFreeItemDistance);
    if (offer == nullptr || !offer->unlocked) {
        return;
    }
    offer->Free();
    onItemFree.publish();
}

void ItemsManager::BuyItem(Item* item, std::function<void()> callback) {
    if (item == nullptr) {
        return;
    }
    if (item->isFree) {
        AdsManager* ads = AdsManager::Instance();
        if (ads == nullptr) {
            engine().log().error("No AdsManager: the free plant cannot be offered");
            return;
        }
        // The entry is found again by level when the reward comes: the manager may be gone.
        std::weak_ptr<ItemsManager*> self = self_;
        const int level = item->mergeLevel;
        ads->RewardVideo(
            [self, level, callback = std::move(callback)] {
                const auto alive = self.lock();
                if (!alive) {
                    return;
                }
                ItemsManager& manager = **alive;
                Item* entry = manager.getItem(level);
                if (entry == nullptr) {
                    return;
                }
                // A video purchase ends the offer but does not go through Bought, so the plant's
                // gold price does not rise.
                entry->FreeUsed();
                manager.onItemFree.publish();
                if (callback) {
                    callback();
                }
                manager.onItemBoughtWithVideo.publish(*entry);
            },
            kFreeItemPlacement);
        return;
    }
    BuyItemWithCoins(item, std::move(callback));
}

void ItemsManager::BuyItemWithCoins(Item* item, std::function<void()> callback) {
    if (item == nullptr) {
        return;
    }
    GoldManager* wallet = GoldManager::Instance();
    if (wallet == nullptr) {
        engine().log().error("No GoldManager: the plant cannot be paid for");
        return;
    }
    const bool gems = item->isGem();
    // The price is taken before Bought raises it for the next purchase.
    const Coin price =
        gems ? Coin(item->gemsPrice)
             : item->goldPrice * static_cast<double>(BonoManager::discountMultiplier());
    // If the wallet refuses, nothing has changed yet: no count, no event, no callback.
    if (!wallet->SpendCoins(price, gems ? CoinType::Gems : CoinType::Gold)) {
        return;
    }
    // Gem purchases count too, so they also raise the gold price the plant will have later.
    item->Bought();
    onItemBoughtInfo.publish(*item);
    onItemBought.publish();
    if (gems) {
        onItemBoughtWithGems.publish(*item);
    }
    if (callback) {
        callback();
    }
}

void ItemsManager::onStart() {
    // Clearing first keeps a second start from handling each store event twice.
    storeEvents_.clear();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onLoadTitleData.connect([this] {
            DataManager::LoadTitleData<TitleData>(
                [this](const TitleData& data) { ApplyTitleData(data); });
        });
        storeEvents_ += store->onLoadUserData.connect([this] {
            DataManager::LoadUserData<UserData>(
                [this](const UserData& data) { ApplyUserData(data); });
        });
        storeEvents_ += store->onSaveUserData.connect([this] { SaveUserData(); });
    }
    Reset();
}

void ItemsManager::Reset() {
    currMergeLevel = 1;
    holdersDataSaved.reset();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = *items_[i];
        item.FreeUsed();
        // Whoever followed a purchase or an unlock of the last run lets go; the free badges
        // stay subscribed.
        std::destroy_at(&item.onItemBought);
        std::construct_at(&item.onItemBought);
        std::destroy_at(&item.onItemUnlocked);
        std::construct_at(&item.onItemUnlocked);
        item.mergeLevel = static_cast<int>(i) + 1;
        item.timesBought = 1;
        // Set directly instead of through Unlock, as the subscribers have just been dropped.
        item.unlocked = i == 0;
        item.Recompute();
    }
}

void ItemsManager::ApplyTitleData(const TitleData& data) {
    // Cached prices follow on the next load or purchase.
    SetConstants(data);
}

void ItemsManager::ApplyUserData(const UserData& data) {
    // A valid save always holds level 1, so an empty list is no progress at all; entries past
    // the catalogue cannot be applied.
    if (!data.items.empty() && !items_.empty()) {
        // The number of saved entries is itself the top level: 7 saved against a catalogue of 5
        // gives top level 5. Entries beyond that are left as they are, so stale progress has to be
        // cleared by Reset beforehand.
        const std::size_t count = std::min(data.items.size(), items_.size());
        currMergeLevel = static_cast<int>(count);
        for (std::size_t i = 0; i < count; ++i) {
            Item& item = *items_[i];
            item.setUnlock(true);
            item.setTimesBought(data.items[i].tb);
            item.Recompute();
        }
    }
    // An empty layout does not replace one that is already held.
    if (!data.holders.empty()) {
        holdersDataSaved = data.holders;
    }
}

ItemsManager::UserData ItemsManager::CollectUserData() const {
    UserData data;
    for (const auto& item : items_) {
        // An entry's position in the saved list stands for its level, so the list must have no
        // gaps and ends at the first locked plant.
        if (!item->unlocked) {
            break;
        }
        data.items.push_back({item->timesBought});
    }
    if (const BoardQueries* queries = board.get()) {
        // A plant on a locked cell is kept too: it stands there, out of play, until the cell
        // unlocks (a board saved at a higher level than the one read back).
        for (const HolderView& cell : queries->HolderViews()) {
            if (cell.hasItem || cell.hasBox) {
                data.holders.push_back({cell.hasItem ? cell.itemLevel : cell.boxLevel, cell.id});
            }
        }
    } else if (holdersDataSaved) {
        // Without a board the last known layout is written again, so saving elsewhere does not
        // lose the plants.
        data.holders = *holdersDataSaved;
    }
    return data;
}

void ItemsManager::SaveUserData() {
    UserData data = CollectUserData();
    if (board.get() != nullptr) {
        // Remembers the live layout for later saves made after the board is gone.
        holdersDataSaved = data.holders;
    }
    DataManager::SaveUserData(data);
}
