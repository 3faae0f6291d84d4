// The shop: the catalogue join, the offer rotation, the inventory payouts and the save record.
#include "game/shop/shop_manager.h"

#include "engine/engine.h"
#include "game/backend/velmora_server.h"
#include "game/core/data_manager.h"
#include "game/core/magnitudes.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"

#include <charconv>
#include <memory>

namespace {

// Dates are written and read in the device culture, which the number texts carry.
engine::Culture ShopCulture() {
    // SaveData and ApplyRecord both take their culture from here, so a stored end time is parsed
    // by the rules it was written with as long as the culture stays the same.
    const Magnitudes* magnitudes = Magnitudes::Instance();
    return magnitudes != nullptr ? magnitudes->culture() : engine::Culture::invariant();
}

// "x" and the quantity in its shortest form ("x100", "x2.5").
std::string ShopRewardText(double quantity) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, quantity).ptr;
    std::string number(digits, end);
    const Magnitudes* magnitudes = Magnitudes::Instance();
    // to_chars writes a point whatever the locale, so the culture's separator is put in
    // afterwards: 2.5 becomes "x2,5" where that is a comma. Whole numbers such as 100 have no
    // point and pass unchanged.
    if (const auto point = number.find('.'); point != std::string::npos && magnitudes != nullptr) {
        number.replace(point, 1, magnitudes->culture().decimal_separator);
    }
    return "x" + number;
}

// One member of the custom data read as a record; absent members keep the defaults.
template <engine::RecordLike T>
bool ReadShopMember(const nlohmann::json& custom, const char* member, T& into, std::string& error) {
    const auto found = custom.find(member);
    if (found == custom.end()) {
        return true;
    }
    // The member is turned back into text because read_record parses text. `into` is assigned only
    // after a full read, so a failed one leaves it as it was.
    std::optional<T> read = engine::read_record<T>(found->dump(), error);
    if (!read) {
        error = std::string(member) + ": " + error;
        return false;
    }
    into = std::move(*read);
    return true;
}

// What the catalogue load has heard so far.
struct ShopLoadAnswers {
    // The flags are separate from the lists because a failed request also counts as answered: it
    // sets its flag and leaves its list empty, which ends the wait.
    bool catalogDone = false;
    bool storeDone = false;
    std::vector<CatalogItem> catalog;
    std::vector<StoreItem> store;
};

} // namespace

engine::LocalDateTime ShopManager::LocalNow() const {
    const engine::WallClock& clock = engine().wall_clock();
    return engine::to_local_date_time(clock.now_utc(), clock.utc_offset());
}

engine::LocalDateTime ShopManager::HoursFromNow(std::chrono::hours hours) const {
    // The sum is made in ticks, with the hours first turned into seconds. If the result cannot be
    // expressed as a date, the current time is returned instead.
    const std::int64_t ticks =
        engine::to_ticks(LocalNow()) +
        std::chrono::duration_cast<std::chrono::seconds>(hours).count() * engine::kTicksPerSecond;
    return engine::local_date_time_from_ticks(ticks).value_or(LocalNow());
}

// Null means either no catalogue or no such class in it. The pointer leads into
// `itemsDicctionary`, so it must not be kept across LoadItems or onAwake, which replace or drop
// the map.
const std::vector<ShopManager::Item>* ShopManager::Products(std::string_view itemClass) const {
    if (!itemsDicctionary) {
        return nullptr;
    }
    const auto found = itemsDicctionary->find(std::string(itemClass));
    return found != itemsDicctionary->end() ? &found->second : nullptr;
}

// Asks for the catalogue, waits, asks for the store, waits, and only then joins the two.
// `itemsDicctionary` keeps its former value until that last step, and also when nobody is logged
// in.
engine::Routine ShopManager::LoadItems() {
    if (!VelmoraServer::Login::isLogged()) {
        co_return;
    }
    // Shared with the callbacks, which may outlive this routine.
    auto answers = std::make_shared<ShopLoadAnswers>();
    VelmoraServer::Economy::Items::Client::GetCatalogItems(
        _catalogName,
        [answers](const std::vector<CatalogItem>& items) {
            answers->catalog = items;
            answers->catalogDone = true;
        },
        [answers] { answers->catalogDone = true; });
    // Named waiters: a temporary in a co_await may be destroyed twice (GCC 12).
    auto catalogAnswered = engine::wait_until([answers] { return answers->catalogDone; });
    co_await catalogAnswered;

    VelmoraServer::Economy::Items::Client::GetStoreItems(
        _catalogName, _storeId,
        [answers](const std::vector<StoreItem>& items) {
            answers->store = items;
            answers->storeDone = true;
        },
        [answers] { answers->storeDone = true; });
    auto storeAnswered = engine::wait_until([answers] { return answers->storeDone; });
    co_await storeAnswered;

    itemsDicctionary = Join(answers->store, answers->catalog);
}

// The store decides what is sold and in which order, and the catalogue supplies the details. A
// store entry with no catalogue item of the same id is dropped silently; one with unreadable
// custom data is dropped with a log line.
ShopManager::Catalogue ShopManager::Join(const std::vector<StoreItem>& store,
                                         const std::vector<CatalogItem>& catalog) const {
    Catalogue joined;
    for (const StoreItem& sold : store) {
        const auto entry = std::find_if(catalog.begin(), catalog.end(), [&](const CatalogItem& c) {
            return c.ItemId == sold.ItemId;
        });
        if (entry == catalog.end()) {
            continue;
        }
        Item product;
        product.name = entry->DisplayName;
        product.description = entry->Description;
        product.playfab_id = entry->ItemId;
        product.itemClass = entry->ItemClass;
        std::string error;
        bool readable = true;
        // Empty custom data is accepted: the product then keeps the default payout and info.
        if (!entry->CustomData.empty()) {
            // Parsing with exceptions off yields a discarded value for malformed text. That is not
            // an object either, so one test covers both cases.
            const nlohmann::json custom = nlohmann::json::parse(entry->CustomData, nullptr, false);
            if (!custom.is_object()) {
                error = "it is not a JSON object";
                readable = false;
            } else {
                readable = ReadShopMember(custom, "Payout", product.payout, error) &&
                           ReadShopMember(custom, "Info", product.info, error);
            }
        }
        if (!readable) {
            engine().log().error("ShopManager: the custom data of " + entry->ItemId +
                                 " cannot be read (" + error + "); the product is left out");
            continue;
        }
        // std::move is only a cast here; the product's contents move inside push_back, after its
        // class has served as the key.
        joined[product.itemClass].push_back(std::move(product));
    }
    return joined;
}

// Moves to the next offer once the current one has ended: 0 goes to 1, -1 (none yet) to a random
// pick, and anything else to 0. The new end counts from now, not from the old end, so a long
// absence advances the offer by a single step.
void ShopManager::CheckBundle() {
    if (LocalNow() < bundleEnd_) {
        return;
    }
    if (currBundle_ == 0) {
        currBundle_ = 1;
    } else if (currBundle_ == -1) {
        currBundle_ = engine().random().range(0, 2);
    } else {
        currBundle_ = 0;
    }
    bundleEnd_ = HoursFromNow(kBundleDuration);
    // Published after both the index and the end are set, because listeners such as GemsMenuUI
    // read them straight away.
    onBundleChanged.publish();
}

void ShopManager::BundleGotten() {
    // Ending the offer now makes CheckBundle rotate it at once. Listeners therefore hear of the
    // new bundle before they hear that the old one was obtained.
    bundleEnd_ = LocalNow();
    CheckBundle();
    onBundleGotten.publish();
}

void ShopManager::DetectInventoryItems() {
    if (!VelmoraServer::Login::isLogged()) {
        return;
    }
    VelmoraServer::Economy::Items::Client::GetInventory(
        [this](const std::vector<ItemInstance>& inventory) { PayOut(inventory); });
}

Coin ShopManager::GoldFor(double seconds) const {
    const BoardQueries* queries = board.get();
    const Coin perSecond = queries != nullptr ? queries->GetGoldPerSecond() : Coin(0.0);
    // At 100 gold a second, a multiplier of 2 and 3600 seconds this gives 720000. Without a board
    // the rate, and so the result, is 0.
    return perSecond * (static_cast<double>(BonoManager::earningsMultiplier()) * seconds);
}

void ShopManager::Announce(RewardMenuUI::RewardType type, double quantity) const {
    const std::string text = ShopRewardText(quantity);
    // A function set in `openReward` takes the place of the popup; the two are not both called.
    if (openReward) {
        openReward(type, text);
    } else if (RewardMenuUI* reward = RewardMenuUI::Instance()) {
        reward->OpenReward(type, text);
    }
}

// The payout's subtype alone selects the reward. False means an unknown subtype: it is logged and
// nothing is credited.
bool ShopManager::Pay(const Item& product) {
    GoldManager* wallet = GoldManager::Required(engine());
    const std::string& subtype = product.payout.subtype;
    const double quantity = product.payout.quantity;
    if (subtype == "gems") {
        if (wallet != nullptr) {
            wallet->AddCoins(quantity, CoinType::Gems, true);
        }
        Announce(RewardMenuUI::RewardType::Gems, quantity);
        return true;
    }
    if (subtype == "bundle1" || subtype == "bundle2") {
        const double seconds = subtype == "bundle1" ? kBundle1Seconds : kBundle2Seconds;
        if (wallet != nullptr) {
            wallet->AddCoins(quantity, CoinType::Gems, true);
            wallet->AddCoins(GoldFor(seconds), CoinType::Gold, true);
        }
        Announce(RewardMenuUI::RewardType::Bundle, quantity);
        // Comes after the credit and the announcement, since it replaces the offer that was just
        // paid.
        BundleGotten();
        return true;
    }
    engine().log().error(std::string(kUnknownPayoutLine) + subtype);
    return false;
}

void ShopManager::PayOut(const std::vector<ItemInstance>& inventory) {
    for (const ItemInstance& instance : inventory) {
        const std::vector<Item>* products = Products(instance.ItemClass);
        if (products == nullptr || products->empty()) {
            continue; // not the shop's: it stays in the inventory
        }
        // An answer that overtook the consume of an instance already paid must not pay again.
        if (!instance.ItemInstanceId.empty() &&
            !paidInstances_.insert(instance.ItemInstanceId).second) {
            continue;
        }
        const auto product = std::find_if(products->begin(), products->end(), [&](const Item& p) {
            return p.playfab_id == instance.ItemId;
        });
        if (product != products->end()) {
            Pay(*product);
        }
        // All remaining uses are consumed in one request. An instance that carries no count is not
        // consumed.
        if (instance.RemainingUses) {
            VelmoraServer::Economy::Items::Client::ConsumeItem(instance.ItemInstanceId,
                                                               *instance.RemainingUses);
        }
    }
    // One save after the loop covers all the payouts of this answer.
    if (!inventory.empty()) {
        DataManager::SaveAllUserData();
    }
}

// Runs three requests in a chain: place the order, choose the payment, finish it. Each starts in
// the success callback of the one before and passes on the order id, while a failure at any step
// leads to `tell(false)`. A new step needs both paths too, or `done` would not be called and the
// count of purchases in flight would stay raised.
void ShopManager::BuyWithSandbox(const Item& product, std::function<void(bool granted)> done) {
    namespace Purchase = VelmoraServer::Economy::Purchase::Client;
    if (!VelmoraServer::Login::isLogged()) {
        if (done) {
            done(false);
        }
        return;
    }
    ++purchasesInFlight_;
    // Each step's callbacks may run after the caller is gone; the manager lives for the run.
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto tell = [this, finish](bool granted) {
        --purchasesInFlight_;
        if (*finish) {
            (*finish)(granted);
        }
    };
    Purchase::MultiplePurchase(
        _catalogName, _storeId, {ItemPurchaseRequest{product.playfab_id, 1, "", {}}},
        [this, tell](const std::string& orderId) {
            Purchase::DefinePaymentCurrency(
                orderId, std::string(kSandboxCurrency), std::string(kSandboxProvider),
                [this, tell, orderId] {
                    Purchase::FinishPurchase(
                        orderId,
                        [this, tell](const std::vector<ItemInstance>&) {
                            // The granted item pays out as any item of the inventory.
                            DetectInventoryItems();
                            // DetectInventoryItems only sends its request, so the caller may hear
                            // of success before the gems are credited.
                            tell(true);
                        },
                        [tell] { tell(false); });
                },
                [tell] { tell(false); });
        },
        [tell] { tell(false); });
}

void ShopManager::onAwake() {
    itemsDicctionary.reset();
    paidInstances_.clear();
    purchasesInFlight_ = 0;
    ResetData();
    isLoaded = false;
}

void ShopManager::onStart() {
    // Dropping the old connections first keeps a repeated start from saving and loading twice per
    // event.
    storeEvents_.clear();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onSaveUserData.connect([this] { SaveData(); });
        storeEvents_ += store->onLoadUserData.connect([this] { LoadData(); });
    }
    ResetData();
}

// -1 stands for no offer chosen, which the gem panel shows as no bundle. With the end set to now,
// the next CheckBundle picks one.
void ShopManager::ResetData() {
    currBundle_ = -1;
    bundleEnd_ = LocalNow();
}

void ShopManager::LoadData() {
    DataManager::LoadUserData<UserData>([this](const UserData& data) { ApplyRecord(data); });
}

// Restores the stored offer, then lets CheckBundle replace it if its time has passed: a record
// with offer 0 and an end of yesterday comes back as offer 1 with a new full term, while an end
// still ahead keeps the offer.
void ShopManager::ApplyRecord(const UserData& data) {
    currBundle_ = data.currBundle;
    // An end time that is absent or cannot be read has passed: a new offer starts now.
    bundleEnd_ = LocalNow();
    if (!data.bundleTime.empty()) {
        if (const auto read = engine::parse_general_date_time(data.bundleTime, ShopCulture())) {
            bundleEnd_ = *read;
        } else {
            engine().log().warning("ShopManager: the offer's end \"" + data.bundleTime +
                                   "\" cannot be read; the offer ends now");
        }
    }
    // Set before CheckBundle publishes, so a save made in response to the change already goes
    // through SaveData's guard.
    isLoaded = true;
    CheckBundle();
}

void ShopManager::SaveData() const {
    if (!isLoaded) {
        return; // the reset offer must never overwrite a stored one
    }
    UserData data;
    data.currBundle = currBundle_;
    data.bundleTime = engine::format_general_date_time(bundleEnd_, ShopCulture());
    DataManager::SaveUserData(data);
}
