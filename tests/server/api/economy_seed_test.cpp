// The seed's economy parts, and the shop the game ships in assets/backend/seed.json.
#include "server/embedded/embedded_service.h"
#include "tests/server/api/economy_fixture.h"

#include <cstdlib>
#include <fstream>

namespace {

using namespace api_testing;

class EconomySeed : public ApiFixture {};

json shipped_seed() {
    const char* assets = std::getenv("FLORIMBO_ASSETS_DIR");
    std::ifstream in(std::filesystem::path(assets != nullptr ? assets : "assets") / "backend" /
                     "seed.json");
    return json::parse(in, nullptr, false);
}

TEST_F(EconomySeed, TheShippedShopHasTheGemPacksAndTwoBundlesWithTheirPayouts) {
    const json seed = shipped_seed();
    ASSERT_FALSE(seed.is_discarded()) << "assets/backend/seed.json is not valid JSON";
    api().apply_seed(seed);
    api().apply_seed(seed); // applied at every start: nothing doubles
    const Player alice = login("alice");
    const json catalog = call("Client/GetCatalogItems", {{"CatalogVersion", "Main"}}, alice.ticket)
                             .data()["Catalog"];
    const json store = call("Client/GetStoreItems",
                            {{"CatalogVersion", "Main"}, {"StoreId", "GemShop"}}, alice.ticket)
                           .data()["Store"];
    EXPECT_EQ(store.size(), catalog.size());
    std::map<std::string, int> classes;
    for (const json& item : catalog) {
        SCOPED_TRACE(item.dump());
        ++classes[item["ItemClass"]];
        const json custom = json::parse(item["CustomData"].get<std::string>());
        EXPECT_TRUE(custom["Payout"]["_quantity"].is_number());
        EXPECT_TRUE(custom["Payout"]["_type"].is_number_integer());
        EXPECT_TRUE(custom["Info"]["info"].is_string());
        EXPECT_TRUE(custom["Info"]["hot"].is_boolean());
        EXPECT_TRUE(custom["Info"]["multiplier"].is_number());
        EXPECT_EQ(item["Consumable"]["UsageCount"], 1); // paid out once, then consumed
        EXPECT_TRUE(item["VirtualCurrencyPrices"].contains("RM"));
        const std::string subtype = custom["Payout"]["_subtype"];
        EXPECT_EQ(subtype == "gems", item["ItemClass"] == "GemsItem") << subtype;
    }
    EXPECT_GE(classes["GemsItem"], 1);
    EXPECT_EQ(classes["OfferItem"], 2);
    EXPECT_EQ(call("Client/GetTitleNews", json::object(), alice.ticket).data()["News"].size(), 1U);
    EXPECT_EQ(
        call("Client/GetUserInventory", json::object(), alice.ticket).data()["VirtualCurrency"],
        (json{{"GM", 0}}));
}

TEST_F(EconomySeed, TheEmbeddedServiceSellsGemPacksThroughTheSandbox) {
    api().apply_seed(backend_service::embedded_seed());
    const Player alice = login("alice");
    const Answer started = call(
        "Client/StartPurchase",
        {{"CatalogVersion", "Main"}, {"StoreId", "GemShop"}, {"Items", {{{"ItemId", "gems_100"}}}}},
        alice.ticket);
    ASSERT_EQ(started.status, 200) << started.body.dump();
    const std::string order = started.data()["OrderId"];
    ASSERT_EQ(call("Client/PayForPurchase",
                   {{"OrderId", order}, {"ProviderName", "Sandbox"}, {"Currency", "RM"}},
                   alice.ticket)
                  .status,
              200);
    const Answer confirmed = call("Client/ConfirmPurchase", {{"OrderId", order}}, alice.ticket);
    ASSERT_EQ(confirmed.status, 200) << confirmed.body.dump();
    EXPECT_EQ(confirmed.data()["Items"][0]["ItemClass"], "GemsItem");
}

TEST_F(EconomySeed, ErrorsNameTheFieldAndApplyNothing) {
    struct Case {
        json seed;
        std::string mentions;
    };
    const json good_currency = {{{"CurrencyCode", "GM"}}};
    const std::vector<Case> cases = {
        {{{"virtualCurrencies", {{{"CurrencyCode", "gems"}}}}},
         "virtualCurrencies[0].CurrencyCode"},
        {{{"virtualCurrencies", good_currency},
          {"catalogs", {{{"CatalogVersion", "Main"}, {"Catalog", {{{"ItemClass", "x"}}}}}}}},
         "catalogs[0].Catalog[0].ItemId"},
        {{{"virtualCurrencies", good_currency},
          {"catalogs", {{{"CatalogVersion", "Main"}, {"Catalog", {{{"ItemId", "a"}}}}}}},
          {"stores",
           {{{"CatalogVersion", "Main"}, {"StoreId", "S"}, {"Store", {{{"ItemId", "b"}}}}}}}},
         "stores[0].Store[0].ItemId"},
        {{{"virtualCurrencies", good_currency},
          {"news", {{{"Title", "t"}, {"Body", "b"}, {"Timestamp", "soon"}}}}},
         "news[0].Timestamp"},
        {{{"virtualCurrencies", good_currency}, {"cloudScriptFunctions", {"rm -rf"}}},
         "cloudScriptFunctions[0]"},
        {{{"virtualCurrencies", good_currency}, {"titleSettings", {{"allowSandboxPayments", 1}}}},
         "titleSettings.allowSandboxPayments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        try {
            api().apply_seed(c.seed);
            ADD_FAILURE() << "the seed was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(admin("Admin/ListVirtualCurrencyTypes", json::object()).data()["VirtualCurrencies"],
              json::array());
}

} // namespace
