// A small shop for the economy's tests: currencies GM (100 to start) and CO, a "Main" catalogue
// with a consumable potion, a stackable arrow, a sword, a chest that needs a key, and a gem pack
// sold for real money, and a "Shop" store that sells the potion for less than the catalogue.
#pragma once

#include "tests/server/api/api_fixture.h"

namespace api_testing {

inline json economy_seed() {
    const json catalog = json::array({
        {{"ItemId", "potion"},
         {"ItemClass", "Potion"},
         {"DisplayName", "Potion"},
         {"VirtualCurrencyPrices", {{"GM", 10}, {"CO", 50}}},
         {"Consumable", {{"UsageCount", 3}}}},
        {{"ItemId", "arrow"},
         {"ItemClass", "Ammo"},
         {"IsStackable", true},
         {"VirtualCurrencyPrices", {{"GM", 1}}},
         {"Consumable", {{"UsageCount", 5}}}},
        {{"ItemId", "sword"}, {"ItemClass", "Weapon"}, {"VirtualCurrencyPrices", {{"GM", 30}}}},
        {{"ItemId", "key"}, {"ItemClass", "Key"}, {"VirtualCurrencyPrices", {{"GM", 5}}}},
        {{"ItemId", "chest"},
         {"ItemClass", "Chest"},
         {"VirtualCurrencyPrices", {{"GM", 5}}},
         {"Container",
          {{"KeyItemId", "key"},
           {"ItemContents", {"sword", "potion"}},
           {"VirtualCurrencyContents", {{"CO", 25}}}}}},
        {{"ItemId", "gems_100"},
         {"ItemClass", "GemsItem"},
         {"VirtualCurrencyPrices", {{"RM", 99}}},
         {"Consumable", {{"UsageCount", 1}}},
         {"CustomData", R"({"Payout":{"_quantity":100,"_type":0,"_subtype":"gems"}})"}},
    });
    return {{"virtualCurrencies",
             {{{"CurrencyCode", "GM"}, {"DisplayName", "Gems"}, {"InitialDeposit", 100}},
              {{"CurrencyCode", "CO"}, {"DisplayName", "Coins"}}}},
            {"catalogs", {{{"CatalogVersion", "Main"}, {"Catalog", catalog}}}},
            {"stores",
             {{{"CatalogVersion", "Main"},
               {"StoreId", "Shop"},
               {"Store",
                {{{"ItemId", "potion"}, {"VirtualCurrencyPrices", {{"GM", 8}}}},
                 {{"ItemId", "gems_100"}, {"VirtualCurrencyPrices", {{"RM", 99}}}}}}}}}};
}

class EconomyFixture : public ApiFixture {
protected:
    EconomyFixture() {
        settings.base_url = [] { return std::string("http://service.test"); };
    }

    void SetUp() override { api().apply_seed(economy_seed()); }

    void enable(const std::string& setting) {
        api().apply_seed({{"titleSettings", {{setting, true}}}});
    }

    json inventory(const Player& player) {
        return call("Client/GetUserInventory", json::object(), player.ticket).data();
    }

    Answer buy(const Player& player, const std::string& item, int price,
               const std::string& currency = "GM", const std::string& store = "") {
        json body = {{"ItemId", item},
                     {"Price", price},
                     {"VirtualCurrency", currency},
                     {"CatalogVersion", "Main"}};
        if (!store.empty()) {
            body["StoreId"] = store;
        }
        return call("Client/PurchaseItem", body, player.ticket);
    }

    // The instance id of the player's first instance of `item`; empty when none.
    std::string instance_of(const Player& player, const std::string& item) {
        const json held = inventory(player);
        for (const json& instance : held["Inventory"]) {
            if (instance["ItemId"] == item) {
                return instance["ItemInstanceId"];
            }
        }
        return {};
    }
};

} // namespace api_testing
