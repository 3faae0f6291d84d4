// Catalogues, stores and currency types: set by the operator, read by players.
#include "tests/server/api/economy_fixture.h"

namespace {

using namespace api_testing;

// Checks the catalogue, store and currency routes from both sides: the operator writes through
// admin and players read with a ticket. The tests begin with six items in catalogue "Main", two in
// store "Shop" and the currencies CO and GM, and their expected counts build on that. Set routes
// replace a whole list while Update routes merge into it, so the steps of the updating test depend
// on their order.
class Catalog : public EconomyFixture {};

TEST_F(Catalog, PlayersReadTheCatalogueAndStoresInTheOperatorsOrder) {
    const Player alice = login("alice");
    const json catalog = call("Client/GetCatalogItems", {{"CatalogVersion", "Main"}}, alice.ticket)
                             .data()["Catalog"];
    ASSERT_EQ(catalog.size(), 6U);
    EXPECT_EQ(catalog[0]["ItemId"], "potion");
    EXPECT_EQ(catalog[0]["CatalogVersion"], "Main");
    // CustomData is a string that happens to hold JSON, and it must come back character for
    // character.
    EXPECT_EQ(catalog[5]["CustomData"],
              R"({"Payout":{"_quantity":100,"_type":0,"_subtype":"gems"}})");
    // The first catalogue set is the default one.
    EXPECT_EQ(call("Client/GetCatalogItems", json::object(), alice.ticket).data()["Catalog"],
              catalog);
    // A catalogue that does not exist reads as an empty list, unlike an unknown store, which is an
    // error below.
    EXPECT_TRUE(call("Client/GetCatalogItems", {{"CatalogVersion", "Other"}}, alice.ticket)
                    .data()["Catalog"]
                    .empty());

    const Answer store = call("Client/GetStoreItems",
                              {{"CatalogVersion", "Main"}, {"StoreId", "Shop"}}, alice.ticket);
    ASSERT_EQ(store.status, 200);
    EXPECT_EQ(store.data()["StoreId"], "Shop");
    // The entry is compared whole, so an added or missing field in the store's answer fails.
    EXPECT_EQ(store.data()["Store"][0],
              (json{{"ItemId", "potion"}, {"VirtualCurrencyPrices", {{"GM", 8}}}}));
    expect_error(call("Client/GetStoreItems", {{"CatalogVersion", "Main"}, {"StoreId", "Nope"}},
                      alice.ticket),
                 "StoreNotFound");
    expect_error(call("Client/GetStoreItems", {{"CatalogVersion", "Main"}}, alice.ticket),
                 "InvalidParams");
}

TEST_F(Catalog, TheOperatorSetsAndUpdatesCataloguesStoresAndCurrencies) {
    // Uses call_text because admin always sends the right key.
    expect_error(call_text("Admin/SetCatalogItems", "{}", "", "wrong-key"), "NotAuthorized", 401);

    // One item exists already and one is new, so the six items become seven and both ways of
    // merging are seen.
    ASSERT_EQ(
        admin("Admin/UpdateCatalogItems", {{"CatalogVersion", "Main"},
                                           {"Catalog",
                                            {{{"ItemId", "potion"}, {"DisplayName", "Big potion"}},
                                             {{"ItemId", "shield"}, {"ItemClass", "Armour"}}}}})
            .status,
        200);
    json catalog = admin("Admin/GetCatalogItems", {{"CatalogVersion", "Main"}}).data()["Catalog"];
    ASSERT_EQ(catalog.size(), 7U);
    EXPECT_EQ(catalog[0]["DisplayName"], "Big potion"); // replaced where it stood
    EXPECT_EQ(catalog[6]["ItemId"], "shield");          // added at the end

    // This must follow the catalogue update, which is what makes "shield" a known item. The store
    // had two entries and keeps them, giving three.
    ASSERT_EQ(admin("Admin/UpdateStoreItems", {{"CatalogVersion", "Main"},
                                               {"StoreId", "Shop"},
                                               {"Store", {{{"ItemId", "shield"}}}}})
                  .status,
              200);
    EXPECT_EQ(admin("Admin/GetStoreItems", {{"CatalogVersion", "Main"}, {"StoreId", "Shop"}})
                  .data()["Store"]
                  .size(),
              3U);
    // "dragon" is not in the catalogue, so the store is refused, with the index of the offending
    // entry in the field's name.
    const Answer unknown = admin(
        "Admin/SetStoreItems",
        {{"CatalogVersion", "Main"}, {"StoreId", "Shop"}, {"Store", {{{"ItemId", "dragon"}}}}});
    expect_error(unknown, "InvalidParams");
    EXPECT_TRUE(unknown.body["errorDetails"].contains("Store[0].ItemId"));

    // Set drops whatever it is not given: seven items become one.
    ASSERT_EQ(admin("Admin/SetCatalogItems",
                    {{"CatalogVersion", "Main"}, {"Catalog", {{{"ItemId", "shield"}}}}})
                  .status,
              200);
    catalog = admin("Admin/GetCatalogItems", {{"CatalogVersion", "Main"}}).data()["Catalog"];
    EXPECT_EQ(catalog.size(), 1U);

    // GM exists already, so adding it again updates its name and deposit in place, and the list
    // below still has two entries.
    ASSERT_EQ(admin("Admin/AddVirtualCurrencyTypes",
                    {{"VirtualCurrencies",
                      {{{"CurrencyCode", "GM"}, {"DisplayName", "Gems"}, {"InitialDeposit", 5}}}}})
                  .status,
              200);
    EXPECT_EQ(
        admin("Admin/ListVirtualCurrencyTypes", json::object()).data()["VirtualCurrencies"],
        (json::array({{{"CurrencyCode", "CO"}, {"DisplayName", "Coins"}, {"InitialDeposit", 0}},
                      {{"CurrencyCode", "GM"}, {"DisplayName", "Gems"}, {"InitialDeposit", 5}}})));
}

TEST_F(Catalog, BadDocumentsNameTheFieldAndChangeNothing) {
    struct Case {
        std::string route;
        json body;
        std::string field;
    };
    // Each body breaks one rule: a missing item id, a negative price, a price under something
    // other than a currency code, a usage count of zero, CustomData as an object instead of text,
    // and a negative deposit. RM is refused although it is two capital letters like GM and CO.
    const std::vector<Case> cases = {
        {"Admin/SetCatalogItems",
         {{"CatalogVersion", "Main"}, {"Catalog", {{{"DisplayName", "x"}}}}},
         "Catalog[0].ItemId"},
        {"Admin/SetCatalogItems",
         {{"CatalogVersion", "Main"},
          {"Catalog", {{{"ItemId", "a"}, {"VirtualCurrencyPrices", {{"GM", -1}}}}}}},
         "Catalog[0].VirtualCurrencyPrices.GM"},
        {"Admin/SetCatalogItems",
         {{"CatalogVersion", "Main"},
          {"Catalog", {{{"ItemId", "a"}, {"VirtualCurrencyPrices", {{"gems", 1}}}}}}},
         "Catalog[0].VirtualCurrencyPrices.gems"},
        {"Admin/SetCatalogItems",
         {{"CatalogVersion", "Main"},
          {"Catalog", {{{"ItemId", "a"}, {"Consumable", {{"UsageCount", 0}}}}}}},
         "Catalog[0].Consumable.UsageCount"},
        {"Admin/SetCatalogItems",
         {{"CatalogVersion", "Main"}, {"Catalog", {{{"ItemId", "a"}, {"CustomData", {{"x", 1}}}}}}},
         "Catalog[0].CustomData"},
        {"Admin/AddVirtualCurrencyTypes",
         {{"VirtualCurrencies", {{{"CurrencyCode", "RM"}}}}},
         "VirtualCurrencies[0].CurrencyCode"},
        {"Admin/AddVirtualCurrencyTypes",
         {{"VirtualCurrencies", {{{"CurrencyCode", "XX"}, {"InitialDeposit", -5}}}}},
         "VirtualCurrencies[0].InitialDeposit"},
    };
    // Taken before the loop as the state that every refusal must leave untouched.
    const json before = admin("Admin/GetCatalogItems", {{"CatalogVersion", "Main"}}).data();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const Answer refused = admin(c.route, c.body);
        expect_error(refused, "InvalidParams");
        EXPECT_TRUE(refused.body["errorDetails"].contains(c.field)) << refused.body.dump();
    }
    // An accepted SetCatalogItems would have replaced the whole catalogue, so equality rules out
    // that any of the bad documents got through.
    EXPECT_EQ(admin("Admin/GetCatalogItems", {{"CatalogVersion", "Main"}}).data(), before);
    // Still CO and GM alone; neither RM nor XX was added.
    EXPECT_EQ(
        admin("Admin/ListVirtualCurrencyTypes", json::object()).data()["VirtualCurrencies"].size(),
        2U);
}

TEST_F(Catalog, TheOperatorGrantsItemsAndCurrencyAndReadsInventories) {
    const Player alice = login("alice");
    // Three grants travel in one request: a valid one, an unknown item and an unknown player. Each
    // succeeds or fails by itself, so the request as a whole still answers 200.
    const Answer granted = admin("Admin/GrantItemsToUsers",
                                 {{"CatalogVersion", "Main"},
                                  {"ItemGrants",
                                   {{{"PlayFabId", alice.playfab_id}, {"ItemId", "sword"}},
                                    {{"PlayFabId", alice.playfab_id}, {"ItemId", "dragon"}},
                                    {{"PlayFabId", "0000000000000000"}, {"ItemId", "sword"}}}}});
    ASSERT_EQ(granted.status, 200) << granted.body.dump();
    // Results stand in the order of the grants, which is how a caller matches a failure to its
    // entry.
    const json& results = granted.data()["ItemGrantResults"];
    EXPECT_EQ(results[0]["Result"], true);
    EXPECT_EQ(results[0]["ItemId"], "sword");
    EXPECT_EQ(results[1]["Result"], false);
    EXPECT_EQ(results[2]["Result"], false);

    const Answer added =
        admin("Admin/AddUserVirtualCurrency",
              {{"PlayFabId", alice.playfab_id}, {"VirtualCurrency", "CO"}, {"Amount", 7}});
    // CO starts at 0, so adding 7 gives a balance of 7.
    EXPECT_EQ(added.data()["Balance"], 7);
    // With a single target there is no result list to carry the failure, so an unknown player
    // makes the whole request fail.
    expect_error(
        admin("Admin/AddUserVirtualCurrency",
              {{"PlayFabId", "0000000000000000"}, {"VirtualCurrency", "CO"}, {"Amount", 7}}),
        "AccountNotFound");

    const json seen = admin("Admin/GetUserInventory", {{"PlayFabId", alice.playfab_id}}).data();
    EXPECT_EQ(seen["PlayFabId"], alice.playfab_id);
    // The operator's view must equal what the player sees, including the granted sword.
    EXPECT_EQ(seen["Inventory"], inventory(alice)["Inventory"]);
    // GM stands at 100 although nothing here adds to it: the grant of CO must leave the other
    // balance alone.
    EXPECT_EQ(seen["VirtualCurrency"], (json{{"CO", 7}, {"GM", 100}}));
}

} // namespace
