// The gem shop's manager: the products of one backend store joined with their catalogue items
// and grouped by item class, the rotating special offer ("bundle": one of two, 22 hours each,
// the first one of a new player drawn at random), and the payout of the items the player holds
// on the backend (gems, or gems and a day or three of gold for a bundle), each consumed on the
// backend after it paid so that it pays once.
//
// The catalogue is read during the load sequence (`LoadItems`) and the inventory once the game
// scene has loaded (`DetectInventoryItems`), both only while logged in. A desktop build buys a
// gem pack through the backend's sandbox payment (`BuyWithSandbox`); the item it grants pays out
// as any other inventory item.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/storage/record.h"
#include "engine/text/culture_date.h"
#include "game/backend/backend_types.h"
#include "game/core/coin.h"
#include "game/core/singleton_asset.h"
#include "game/economy/board_queries.h"
#include "game/economy/reward_menu_ui.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class ShopManager : public SingletonAsset<ShopManager> {
public:
    explicit ShopManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // One product: a store item joined with its catalogue item.
    struct Item {
        // What the product pays: `quantity` gems; `subtype` "gems", "bundle1" or "bundle2".
        struct Payout {
            double quantity = 0.0;
            std::int32_t type = 0; // carried, not read
            std::string subtype;
            static constexpr auto record_fields() {
                return std::tuple{engine::field("_quantity", &Payout::quantity),
                                  engine::field("_type", &Payout::type),
                                  engine::field("_subtype", &Payout::subtype)};
            }
        };
        // How its card looks: the caption (empty: no caption panel) and the hot marker.
        struct Info {
            std::string info;
            bool hot = false;
            float multiplier = 0.0f; // carried, not read
            static constexpr auto record_fields() {
                return std::tuple{engine::field("info", &Info::info),
                                  engine::field("hot", &Info::hot),
                                  engine::field("multiplier", &Info::multiplier)};
            }
        };

        std::string name;
        std::string description;
        std::string playfab_id; // the catalogue item id: joins store, catalogue and inventory
        std::string itemClass;
        Payout payout;
        Info info;
    };
    using Catalogue = std::map<std::string, std::vector<Item>>; // item class: products

    struct UserData {
        std::int32_t currBundle = -1;
        std::string bundleTime; // bundleEnd in the device culture's general format
        static constexpr std::string_view record_key() { return "ShopManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("currBundle", &UserData::currBundle),
                              engine::field("bundleTime", &UserData::bundleTime)};
        }
    };

    static constexpr std::string_view kGemsClass = "GemsItem";
    static constexpr std::string_view kOfferClass = "OfferItem";
    static constexpr std::chrono::hours kBundleDuration{22};
    // The gold a bundle pays: this many seconds of the board's earnings.
    static constexpr double kBundle1Seconds = 86400.0;
    static constexpr double kBundle2Seconds = 259200.0;
    static constexpr std::string_view kUnknownPayoutLine = "Valor no recogido: ";
    // The sandbox payment of a desktop build: a real-money order the backend grants at once.
    static constexpr std::string_view kSandboxProvider = "Sandbox";
    static constexpr std::string_view kSandboxCurrency = "RM";

    // The backend catalogue version and store the shop reads.
    std::string _catalogName = "Main";
    std::string _storeId = "GemShop";

    // Absent until the first load; replaced by a new map at every load.
    std::optional<Catalogue> itemsDicctionary;

    engine::Event<> onBundleChanged;
    engine::Event<> onBundleGotten;

    // The board whose gold per second a bundle pays from; none: no gold.
    BoardSlot board;
    // Where a payout is announced; empty: the scene's reward pop-up.
    std::function<void(RewardMenuUI::RewardType, const std::string& text)> openReward;

    // The current offer (0 or 1; -1 before the first) and when it ends, on the local clock.
    std::int32_t currBundle() const { return currBundle_; }
    const engine::LocalDateTime& bundleEnd() const { return bundleEnd_; }
    // The local clock now, as the offer's end is compared with it.
    engine::LocalDateTime LocalNow() const;

    // The products of `itemClass`, or none (no catalogue, or no such class).
    const std::vector<Item>* Products(std::string_view itemClass) const;

    // The load sequence's shop step: ends once the catalogue and the store have answered.
    engine::Routine LoadItems();
    // Chooses the next offer when the current one has ended.
    void CheckBundle();
    // A bundle paid out: the other offer starts now, for 22 hours.
    void BundleGotten();
    // Reads the backend inventory and pays it out (only while logged in).
    void DetectInventoryItems();
    // Pays out the instances of `inventory` that are products of the catalogue and consumes
    // every instance that has remaining uses; an instance already paid this run is skipped.
    void PayOut(const std::vector<ItemInstance>& inventory);

    // The catalogue from a store's items and a catalogue's items (store order kept). A product
    // whose custom data cannot be read is left out with a log line naming it.
    Catalogue Join(const std::vector<StoreItem>& store,
                   const std::vector<CatalogItem>& catalog) const;

    // Buys `product` through the sandbox payment: the order, its payment, its confirmation, and
    // then the inventory payout. `done` gets whether the purchase went through.
    void BuyWithSandbox(const Item& product, std::function<void(bool granted)> done);
    // The sandbox purchases started and not yet ended (granted and read, or refused).
    int purchasesInFlight() const { return purchasesInFlight_; }

    bool IsLoaded() const { return isLoaded; }

    void onAwake() override;
    void onStart() override;

    // Applies a saved record; the store's load event does this.
    void ApplyRecord(const UserData& data);

private:
    void ResetData();
    void LoadData();
    void SaveData() const;
    // The product's payout; false when its subtype is not one the shop knows.
    bool Pay(const Item& product);
    Coin GoldFor(double seconds) const;
    void Announce(RewardMenuUI::RewardType type, double quantity) const;
    engine::LocalDateTime HoursFromNow(std::chrono::hours hours) const;

    std::int32_t currBundle_ = -1;
    engine::LocalDateTime bundleEnd_;
    std::set<std::string> paidInstances_;
    int purchasesInFlight_ = 0;
    engine::Connections storeEvents_;
};
