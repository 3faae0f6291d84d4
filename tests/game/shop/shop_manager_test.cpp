// The shop: the store joined with the catalogue (store order, missing and unreadable products
// left out), the offer's rotation and its save record, the inventory payouts (gems, bundles with
// their days of gold, unknown payouts and classes), each instance consumed and paid once, and
// the sandbox payment's three steps before the payout.
#include "game/shop/shop_manager.h"

#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"
#include "game/core/data_manager.h"
#include "game/core/routine_host.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using Strings = std::vector<std::string>;
using RewardType = RewardMenuUI::RewardType;

// 2027-01-02 12:00:00 local (and UTC).
const auto kNoon = std::chrono::sys_days{std::chrono::year(2027) / 1 / 2} + 12h;

// A board reduced to its income, the one figure the days of gold in a bundle are worked out from.
// The other queries answer as an empty board would.
class GoldPerSecondBoard final : public BoardQueries {
public:
    explicit GoldPerSecondBoard(double perSecond) : perSecond_(perSecond) {}
    int GetAmountOfItemsLevel(int) const override { return 0; }
    BoardPiece* GetItemOfLevel(int) override { return nullptr; }
    std::vector<HolderView> HolderViews() const override { return {}; }
    Coin GetGoldPerSecond() const override { return perSecond_; }

private:
    double perSecond_;
};

// CustomData is text inside the JSON, so an object is dumped to a string. A string is passed on as
// it is, which lets a test supply broken or empty text; dumping it would wrap it in quotes and
// turn it into valid JSON.
json Catalog(const std::string& id, const std::string& itemClass, const json& custom) {
    return {{"ItemId", id},
            {"ItemClass", itemClass},
            {"DisplayName", id + " name"},
            {"CustomData", custom.is_string() ? custom.get<std::string>() : custom.dump()}};
}

// The multiplier of 1.5 is exact in binary, so it can be compared for equality after being read
// back as a float.
json Payout(double quantity, const std::string& subtype, const std::string& info = "",
            bool hot = false) {
    return {{"Payout", {{"_quantity", quantity}, {"_type", 1}, {"_subtype", subtype}}},
            {"Info", {{"info", info}, {"hot", hot}, {"multiplier", 1.5}}}};
}

// An inventory entry as the backend sends it. Passing no uses leaves the field out altogether,
// which marks an item that is not consumable.
json Instance(const std::string& id, const std::string& instance, const std::string& itemClass,
              std::optional<int> uses = 1) {
    json item = {{"ItemId", id}, {"ItemInstanceId", instance}, {"ItemClass", itemClass}};
    if (uses) {
        item["RemainingUses"] = *uses;
    }
    return item;
}

// The same entry already read into its struct, for tests that call PayOut directly and need no
// inventory answer.
ItemInstance Held(std::string id, std::string instance, std::string itemClass,
                  std::optional<std::int32_t> uses = 1) {
    ItemInstance item;
    item.ItemId = std::move(id);
    item.ItemInstanceId = std::move(instance);
    item.ItemClass = std::move(itemClass);
    item.RemainingUses = uses;
    return item;
}

// Wraps the load so that a test can see it has ended. The routine keeps references to the shop and
// to the flag, so both must live until it is done; the tests run enough frames for that before
// leaving.
engine::Routine LoadThenNote(ShopManager& shop, bool& done) {
    co_await shop.LoadItems();
    done = true;
}

// The shop the tests stock: two gem packs and the two bundles.
const json kCatalog = {{"Catalog",
                        {Catalog("gems_100", "GemsItem", Payout(100, "gems", "Best value", true)),
                         Catalog("gems_odd", "GemsItem", Payout(5, "sparkles")),
                         Catalog("bundle1", "OfferItem", Payout(30, "bundle1")),
                         Catalog("bundle2", "OfferItem", Payout(50, "bundle2"))}}};
// The double braces make each entry an object with one key; with a single pair nlohmann would read
// an array of two strings. A product needs an entry both here and in the catalogue to be sold.
const json kStore = {{"Store",
                      {{{"ItemId", "gems_100"}},
                       {{"ItemId", "gems_odd"}},
                       {{"ItemId", "bundle1"}},
                       {{"ItemId", "bundle2"}}}}};

// A logged-out shop at noon over a scripted HTTP client: answers are queued by method name, frames
// deliver them, and the requests sent can be read back. Pop-ups, events and saves are recorded
// instead of shown.
struct Shop : ::testing::Test {
    testing_support::TestEngine t;
    engine::SetWallClock clock{kNoon};
    testing_support::ScriptedHttpClient http;
    BackendClient client{t.engine.log(), http,
                         BackendSettings{"http://backend.test/", "F10B0", "x", "device-1"}};
    DataManager store{t.engine};
    GoldManager gold{t.engine};
    std::unique_ptr<BonoManager> bono = std::make_unique<BonoManager>(t.engine);
    // Held by pointer so that Start can replace it with a new one, as a restart of the game would.
    std::unique_ptr<ShopManager> shop;
    RoutineHost* host = nullptr;
    Strings rewards;
    int changed = 0;
    int gotten = 0;
    int saves = 0;
    engine::Connections listening;

    Shop() {
        t.engine.set_wall_clock(&clock);
        t.engine.set_network(&http);
        {
            engine::SceneTree::BuildScope build(t.scene().tree());
            // Gives the shop's coroutines a component to run on as frames pass.
            host = &t.scene().create_node("Host").add_component<RoutineHost>();
        }
        t.clock.run_frames(1);
        store.onAwake();
        gold.onAwake();
        bono->SetUpgrades({});
        bono->onStart();
        listening += store.onSaveUserData.connect([this] { ++saves; });
        Start();
    }
    // Members are destroyed in reverse order, so the HTTP client goes before the engine; the
    // engine must let go of it first.
    ~Shop() override { t.engine.set_network(nullptr); }

    // A new start of the shop, as the boot object gives it.
    void Start() {
        // Drops the connections to the old shop before that shop is destroyed. The save counter's
        // connection goes with them and is made again on the next line.
        listening.clear();
        listening += store.onSaveUserData.connect([this] { ++saves; });
        // The explicit reset matters: assigning the result of make_unique alone would construct
        // the new shop while the old one still existed.
        shop.reset(); // one shop at a time, as Instance expects
        shop = std::make_unique<ShopManager>(t.engine);
        // Records each pop-up as its type and text, such as "Gems x100", so a test can compare the
        // whole sequence.
        shop->openReward = [this](RewardType type, const std::string& text) {
            rewards.push_back(std::string(RewardMenuUI::RewardTypeName(type)) + " " + text);
        };
        listening += shop->onBundleChanged.connect([this] { ++changed; });
        listening += shop->onBundleGotten.connect([this] { ++gotten; });
        shop->onAwake();
        shop->onStart();
        // Events raised while waking do not count. The save counter is left alone here, so tests
        // that check it set it to 0 themselves.
        changed = gotten = 0;
    }
    // The store hands in `record` (none: a new player).
    void Load(std::optional<std::string> record = std::nullopt) {
        // Without clearing, a record from an earlier Load would remain and a new player would
        // appear to have one.
        store.userDatasLoaded.clear();
        if (record) {
            store.userDatasLoaded[engine::record_key<ShopManager::UserData>()] = *record;
        }
        store.onLoadUserData.publish();
    }
    void LogIn() {
        // The answer is queued before the call that asks for it, and the frame afterwards delivers
        // it.
        http.answer_data("LoginWithAndroidDeviceID", {{"PlayFabId", "P1"}, {"SessionTicket", "T"}});
        VelmoraServer::Login::Android([] {});
        t.clock.run_frames(1);
    }
    // Both lists are queued before the routine starts, and four frames leave time for both
    // answers. The assertion at the end ends only this helper, so a calling test goes on after a
    // failure.
    void LoadCatalogue(const json& catalog = kCatalog, const json& storeItems = kStore) {
        http.answer_data("GetCatalogItems", catalog);
        http.answer_data("GetStoreItems", storeItems);
        bool done = false;
        host->StartRoutine(LoadThenNote(*shop, done));
        t.clock.run_frames(4);
        ASSERT_TRUE(done);
    }
    // Counts from noon, not from the current wall time: once a test has advanced the clock by an
    // hour, an offer of 22 hours ends at LocalAt(23h).
    engine::LocalDateTime LocalAt(std::chrono::system_clock::duration fromNoon) const {
        return engine::to_local_date_time(kNoon + fromNoon, {});
    }
    std::vector<json> Requests(const std::string& method) const {
        std::vector<json> bodies;
        for (const auto& request : http.requests()) {
            // The slash in front keeps a longer method name with the same ending from matching.
            // Bodies come back in the order in which they were sent.
            if (request.url.ends_with("/" + method)) {
                bodies.push_back(json::parse(request.body));
            }
        }
        return bodies;
    }
    Strings Ids(std::string_view itemClass) const {
        Strings ids;
        // Products gives null for a class the catalogue lacks, which here becomes an empty list.
        if (const auto* products = shop->Products(itemClass)) {
            for (const auto& product : *products) {
                ids.push_back(product.playfab_id);
            }
        }
        return ids;
    }
    // The real amounts include what has been credited but has not yet reached the counter on
    // screen, so the tests need not wait for coins to fly.
    double Gems() const { return gold.realCoinAmount(CoinType::Gems); }
    double Gold() const { return gold.realCoinAmount(CoinType::Gold); }
};

// Each seed gets a fresh shop and a load without a record, so each pass makes one draw and raises
// one change. Sixteen fixed seeds are enough to show both offers, and the result repeats.
TEST_F(Shop, ANewPlayerGetsOneOfTheTwoOffersAtRandomForTwentyTwoHours) {
    std::set<int> drawn;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        t.random.reseed(seed);
        Start();
        Load();
        EXPECT_EQ(changed, 1);
        EXPECT_TRUE(shop->currBundle() == 0 || shop->currBundle() == 1) << shop->currBundle();
        EXPECT_EQ(shop->bundleEnd(), LocalAt(22h));
        drawn.insert(shop->currBundle());
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1}));
}

// The wall time is noon, so an end at 11:00 has passed and one at 15:00 has not. A rotation swaps
// 0 and 1, counts its 22 hours from now and not from the old end, and raises one event; a running
// offer raises none.
TEST_F(Shop, ASavedOfferRotatesOnlyOnceItHasEnded) {
    struct Case {
        std::string record;
        int offer;
        engine::LocalDateTime end;
        int events;
    };
    const std::vector<Case> cases = {
        // Offer 1 ended an hour ago: offer 0 for 22 hours from now.
        {R"({"currBundle":1,"bundleTime":"01/02/2027 11:00:00"})", 0, LocalAt(22h), 1},
        {R"({"currBundle":0,"bundleTime":"01/02/2027 11:00:00"})", 1, LocalAt(22h), 1},
        // Three hours to go: unchanged.
        {R"({"currBundle":1,"bundleTime":"01/02/2027 15:00:00"})", 1, LocalAt(3h), 0},
        // An end that cannot be read has passed.
        {R"({"currBundle":1,"bundleTime":"soon"})", 0, LocalAt(22h), 1},
    };
    for (const Case& c : cases) {
        Start();
        Load(c.record);
        EXPECT_EQ(shop->currBundle(), c.offer) << c.record;
        EXPECT_EQ(shop->bundleEnd(), c.end) << c.record;
        EXPECT_EQ(changed, c.events) << c.record;
    }
}

// Until a record has been handed in, the shop adds nothing to a save, so an early save cannot
// overwrite the player's offer with defaults.
TEST_F(Shop, TheRecordIsWrittenOnlyOnceLoaded) {
    store.canSave = true;
    DataManager::SaveAllUserData();
    // Looks the record up under its literal key, so a changed key, which would orphan existing
    // saves, fails the test.
    const auto saved = [&] {
        for (const auto& [key, value] : store.userDatasToSave) {
            if (key == "ShopManager+UserData") {
                return value;
            }
        }
        return std::string("(none)");
    };
    EXPECT_EQ(saved(), "(none)");
    // The end lies three hours ahead, so loading does not rotate the offer and the text must come
    // back character for character.
    Load(R"({"currBundle":1,"bundleTime":"01/02/2027 15:00:00"})");
    DataManager::SaveAllUserData();
    EXPECT_EQ(saved(), R"({"currBundle":1,"bundleTime":"01/02/2027 15:00:00"})");
}

// The store lists C, B, D, A, E, F. B has no catalogue entry, D is not JSON and E has a word for a
// quantity, so the gem packs left are C and then A, although the catalogue names A first.
TEST_F(Shop, TheCatalogueKeepsTheStoreOrderAndLeavesOutWhatItCannotJoinOrRead) {
    LogIn();
    const json catalog = {
        {"Catalog",
         {Catalog("A", "GemsItem", Payout(10, "gems", "Hot!", true)),
          Catalog("C", "GemsItem", Payout(30, "gems")), Catalog("D", "GemsItem", json("{not json")),
          Catalog("E", "GemsItem", json({{"Payout", {{"_quantity", "lots"}}}})),
          Catalog("F", "OfferItem", json(""))}}};
    const json storeItems = {{"Store",
                              {{{"ItemId", "C"}},
                               {{"ItemId", "B"}},
                               {{"ItemId", "D"}},
                               {{"ItemId", "A"}},
                               {{"ItemId", "E"}},
                               {{"ItemId", "F"}}}}};
    LoadCatalogue(catalog, storeItems);
    EXPECT_EQ(Ids("GemsItem"), (Strings{"C", "A"}));
    EXPECT_EQ(Ids("OfferItem"), (Strings{"F"})); // no custom data: the defaults
    // Index 1 because A comes second in the store.
    const ShopManager::Item& a = shop->Products("GemsItem")->at(1);
    EXPECT_EQ(a.name, "A name");
    EXPECT_EQ(a.payout.quantity, 10.0);
    EXPECT_EQ(a.payout.subtype, "gems");
    EXPECT_EQ(a.info.info, "Hot!");
    EXPECT_TRUE(a.info.hot);
    EXPECT_EQ(a.info.multiplier, 1.5f);
    // B is left out without an error; the two that cannot be read are reported in store order, and
    // the message for E names the part that failed.
    const Strings errors = t.log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].starts_with("ShopManager: the custom data of D cannot be read"))
        << errors[0];
    EXPECT_TRUE(errors[1].starts_with("ShopManager: the custom data of E cannot be read (Payout"))
        << errors[1];
    EXPECT_EQ(Requests("GetCatalogItems").at(0), json({{"CatalogVersion", "Main"}}));
    EXPECT_EQ(Requests("GetStoreItems").at(0),
              json({{"CatalogVersion", "Main"}, {"StoreId", "GemShop"}}));
}

// The two outcomes differ for the gem panel: without a login the catalogue stays unset, which it
// shows as unavailable, while a failed read leaves a catalogue that is set but has no classes.
TEST_F(Shop, FailedReadsLeaveAnEmptyCatalogueAndNoLoginReadsNothing) {
    bool ended = false; // not logged in: nothing asked, no catalogue
    host->StartRoutine(LoadThenNote(*shop, ended));
    // True without a single frame: with no login there is no answer to wait for, so the routine
    // ends within the call that starts it.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(shop->itemsDicctionary.has_value());
    EXPECT_TRUE(http.requests().empty());
    shop->DetectInventoryItems();
    EXPECT_TRUE(http.requests().empty());

    LogIn();
    http.answer_error("GetCatalogItems", 400, "InvalidParams", 1000, "No catalogue");
    // Only one of the two reads fails. The store's list alone is not enough to make products, so
    // the result is still empty.
    http.answer_data("GetStoreItems", kStore);
    bool done = false;
    host->StartRoutine(LoadThenNote(*shop, done));
    t.clock.run_frames(4);
    ASSERT_TRUE(done);
    ASSERT_TRUE(shop->itemsDicctionary.has_value());
    EXPECT_TRUE(shop->itemsDicctionary->empty());
    EXPECT_EQ(shop->Products("GemsItem"), nullptr);
}

// Two instances of one product are two purchases. Each is paid, announced and consumed by itself,
// 2 * 100 = 200 gems, but the whole batch is saved once.
TEST_F(Shop, TwoGemPacksPayTwoHundredGemsWithTwoPopUpsTwoConsumesAndOneSave) {
    LogIn();
    LoadCatalogue();
    Load();
    store.canSave = true;
    // Reset after the set-up, so that saves before the inventory is read are not counted.
    saves = 0;
    http.answer_data("GetUserInventory", {{"Inventory",
                                           {Instance("gems_100", "I1", "GemsItem"),
                                            Instance("gems_100", "I2", "GemsItem")}}});
    shop->DetectInventoryItems();
    t.clock.run_frames(1);
    EXPECT_EQ(Gems(), 200.0);
    EXPECT_EQ(rewards, (Strings{"Gems x100", "Gems x100"}));
    EXPECT_EQ(Requests("ConsumeItem"),
              (std::vector<json>{{{"ItemInstanceId", "I1"}, {"ConsumeCount", 1}},
                                 {{"ItemInstanceId", "I2"}, {"ConsumeCount", 1}}}));
    EXPECT_EQ(saves, 1);

    // The same instances again, before their consume was answered: nothing more.
    shop->PayOut({Held("gems_100", "I1", "GemsItem", 1)});
    EXPECT_EQ(Gems(), 200.0);
    EXPECT_EQ(Requests("ConsumeItem").size(), 2u);
}

// Three days at 10 gold a second are 3 * 86400 * 10 = 2592000, paid on top of the bundle's 50
// gems.
TEST_F(Shop, ABundleTwoPaysThreeDaysOfGoldAndSwitchesToTheOtherOffer) {
    LogIn();
    LoadCatalogue();
    Load(R"({"currBundle":1,"bundleTime":"01/02/2027 15:00:00"})");
    GoldPerSecondBoard board(10.0);
    shop->board.Set(&board);
    // Moving the time away from noon shows where the new 22 hours start: at the payment, 13:00,
    // which gives LocalAt(23h), and not at the end of the old offer.
    clock.advance(1h); // 13:00: the offer had two hours left
    shop->PayOut({Held("bundle2", "B2", "OfferItem", 1)});
    EXPECT_EQ(Gold(), 2592000.0);
    EXPECT_EQ(Gems(), 50.0);
    EXPECT_EQ(rewards, (Strings{"Bundle x50"}));
    // The offer changes although it had time left, because its bundle was bought. The purchase and
    // the change are separate events, each raised once.
    EXPECT_EQ(shop->currBundle(), 0);
    EXPECT_EQ(shop->bundleEnd(), LocalAt(23h));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(gotten, 1);
    // The board is a local of this test and is destroyed before the fixture's shop, so the shop
    // must let go of it here.
    shop->board.Leave(&board);
}

TEST_F(Shop, WhatTheShopDoesNotKnowIsNotPaid) {
    LogIn();
    LoadCatalogue();
    Load();
    store.canSave = true;
    saves = 0;
    shop->PayOut({});
    EXPECT_EQ(saves, 0); // an empty inventory: nothing to save
    // One batch with four different fates. Only gems_100 pays, so the total is 100 whatever
    // becomes of the others.
    shop->PayOut({
        // A class the catalogue lacks: neither paid nor consumed.
        Held("sword", "S1", "Weapon", 1),
        // A product of a known class the catalogue lacks: consumed, not paid.
        Held("gems_old", "G0", "GemsItem", 2),
        // A payout the shop does not know: named, consumed, not paid.
        Held("gems_odd", "G1", "GemsItem", 1),
        // Not consumable: paid, nothing to consume.
        Held("gems_100", "G2", "GemsItem", std::nullopt),
    });
    t.clock.run_frames(1);
    EXPECT_EQ(Gems(), 100.0);
    // The unknown subtype is the one case reported as an error; a missing class or product passes
    // silently.
    EXPECT_EQ(t.log.texts(engine::LogLevel::Error), (Strings{"Valor no recogido: sparkles"}));
    // The count is the number of uses left, so G0 is used up with 2 in one request. S1 and G2 do
    // not appear.
    EXPECT_EQ(Requests("ConsumeItem"),
              (std::vector<json>{{{"ItemInstanceId", "G0"}, {"ConsumeCount", 2}},
                                 {{"ItemInstanceId", "G1"}, {"ConsumeCount", 1}}}));
    // One save covers the batch even though most of it paid nothing.
    EXPECT_EQ(saves, 1);
}

// Each step needs the answer before it: the order id O1 comes from StartPurchase and is sent on to
// the payment and the confirmation. The inventory is read afterwards.
TEST_F(Shop, TheSandboxPaymentGoesThroughItsThreeStepsAndThenPaysOut) {
    LogIn();
    LoadCatalogue();
    Load();
    http.answer_data("StartPurchase", {{"OrderId", "O1"}});
    http.answer_data("PayForPurchase", {{"OrderId", "O1"}, {"Status", "Succeeded"}});
    http.answer_data("ConfirmPurchase",
                     {{"OrderId", "O1"}, {"Items", {Instance("gems_100", "N1", "GemsItem")}}});
    // N1 appears both in the confirmation and in the inventory, yet the purchase must bring 100
    // gems and one consume, not two.
    http.answer_data("GetUserInventory", {{"Inventory", {Instance("gems_100", "N1", "GemsItem")}}});
    std::vector<bool> outcomes;
    shop->BuyWithSandbox(shop->Products("GemsItem")->at(0),
                         [&](bool granted) { outcomes.push_back(granted); });
    // Enough frames for the chain of answers, since each request goes out only after the previous
    // one was answered.
    t.clock.run_frames(5);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(Requests("StartPurchase").at(0),
              json({{"CatalogVersion", "Main"},
                    {"StoreId", "GemShop"},
                    {"Items", {{{"ItemId", "gems_100"}, {"Quantity", 1}}}}}));
    EXPECT_EQ(Requests("PayForPurchase").at(0),
              json({{"OrderId", "O1"}, {"ProviderName", "Sandbox"}, {"Currency", "RM"}}));
    EXPECT_EQ(Requests("ConfirmPurchase").at(0), json({{"OrderId", "O1"}}));
    EXPECT_EQ(Gems(), 100.0);
    EXPECT_EQ(Requests("ConsumeItem").size(), 1u);

    // A refused step ends the purchase unpaid.
    http.answer_data("StartPurchase", {{"OrderId", "O2"}});
    // With the payment refused the callback gets false, the number of confirmations stays at the
    // one from the first purchase, and the gems do not move.
    http.answer_error("PayForPurchase", 400, "PaymentProviderNotFound", 1080, "No sandbox");
    shop->BuyWithSandbox(shop->Products("GemsItem")->at(0),
                         [&](bool granted) { outcomes.push_back(granted); });
    t.clock.run_frames(5);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    EXPECT_EQ(Requests("ConfirmPurchase").size(), 1u);
    EXPECT_EQ(Gems(), 100.0);
}

} // namespace
