// Inventories and balances: purchases with virtual currency, consuming, containers, and
// balances changed by clients (when the title allows it) and by the operator.
#include "tests/server/api/economy_fixture.h"

#include <atomic>
#include <thread>

namespace {

using namespace api_testing;

class Inventory : public EconomyFixture {};

TEST_F(Inventory, APurchaseDebitsTheBalanceAndGrantsTheItemAtTheStoresPrice) {
    const Player alice = login("alice");
    EXPECT_EQ(inventory(alice), (json{{"Inventory", json::array()},
                                      {"VirtualCurrency", {{"GM", 100}, {"CO", 0}}},
                                      {"VirtualCurrencyRechargeTimes", json::object()}}));

    const Answer bought = buy(alice, "potion", 8, "GM", "Shop");
    ASSERT_EQ(bought.status, 200) << bought.body.dump();
    const json& item = bought.data()["Items"][0];
    EXPECT_EQ(item["ItemId"], "potion");
    EXPECT_EQ(item["ItemClass"], "Potion");
    EXPECT_EQ(item["RemainingUses"], 3);
    EXPECT_EQ(item["UnitCurrency"], "GM");
    EXPECT_EQ(item["UnitPrice"], 8);
    EXPECT_EQ(item["PurchaseDate"], "2024-05-01T12:00:00.000Z");

    const json held = inventory(alice);
    EXPECT_EQ(held["VirtualCurrency"]["GM"], 92);
    ASSERT_EQ(held["Inventory"].size(), 1U);
    EXPECT_EQ(held["Inventory"][0]["ItemInstanceId"], item["ItemInstanceId"]);
    // Without a store the catalogue's price holds, in any currency it lists.
    EXPECT_EQ(buy(alice, "potion", 10).status, 200);
    EXPECT_EQ(inventory(alice)["VirtualCurrency"]["GM"], 82);
}

TEST_F(Inventory, ARefusedPurchaseChangesNothing) {
    const Player alice = login("alice");
    struct Case {
        std::string item;
        int price;
        std::string currency;
        std::string store;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"potion", 10, "GM", "Shop", "WrongPrice"},          // the store sells it for 8
        {"potion", 7, "GM", "", "WrongPrice"},               // the catalogue for 10
        {"potion", 8, "CO", "Shop", "WrongVirtualCurrency"}, // the store has no CO price
        {"gems_100", 99, "RM", "", "WrongVirtualCurrency"},  // real money is not bought here
        {"sword", 30, "GM", "Shop", "ItemNotFound"},         // not in the store
        {"ghost", 1, "GM", "", "ItemNotFound"},
        {"potion", 8, "GM", "Elsewhere", "StoreNotFound"},
        {"potion", 50, "CO", "", "InsufficientFunds"},
    };
    const json before = inventory(alice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + " " + c.currency + " " + c.store);
        expect_error(buy(alice, c.item, c.price, c.currency, c.store), c.error);
    }
    const Answer negative = buy(alice, "potion", -8, "GM", "Shop");
    expect_error(negative, "InvalidParams");
    EXPECT_TRUE(negative.body["errorDetails"].contains("Price"));
    EXPECT_EQ(inventory(alice), before);
}

TEST_F(Inventory, ConsumingCountsUsesDownAndRemovesTheItemAtZero) {
    const Player alice = login("alice");
    ASSERT_EQ(buy(alice, "potion", 10).status, 200);
    ASSERT_EQ(buy(alice, "sword", 30).status, 200);
    const std::string potion = instance_of(alice, "potion");

    Answer used =
        call("Client/ConsumeItem", {{"ItemInstanceId", potion}, {"ConsumeCount", 2}}, alice.ticket);
    EXPECT_EQ(used.data(), (json{{"ItemInstanceId", potion}, {"RemainingUses", 1}}));

    // More than remain, an item without uses, or no count at all: refused, nothing changed.
    expect_error(
        call("Client/ConsumeItem", {{"ItemInstanceId", potion}, {"ConsumeCount", 2}}, alice.ticket),
        "NoRemainingUses");
    expect_error(call("Client/ConsumeItem",
                      {{"ItemInstanceId", instance_of(alice, "sword")}, {"ConsumeCount", 1}},
                      alice.ticket),
                 "NoRemainingUses");
    expect_error(
        call("Client/ConsumeItem", {{"ItemInstanceId", potion}, {"ConsumeCount", 0}}, alice.ticket),
        "InvalidParams");
    EXPECT_EQ(inventory(alice)["Inventory"][0]["RemainingUses"], 1);

    used =
        call("Client/ConsumeItem", {{"ItemInstanceId", potion}, {"ConsumeCount", 1}}, alice.ticket);
    EXPECT_EQ(used.data()["RemainingUses"], 0);
    EXPECT_EQ(instance_of(alice, "potion"), "");
    EXPECT_NE(instance_of(alice, "sword"), "");
}

TEST_F(Inventory, PlayersCannotReachEachOthersItems) {
    const Player alice = login("alice");
    const Player bob = login("bob");
    ASSERT_EQ(buy(alice, "potion", 10).status, 200);
    const std::string potion = instance_of(alice, "potion");

    expect_error(
        call("Client/ConsumeItem", {{"ItemInstanceId", potion}, {"ConsumeCount", 1}}, bob.ticket),
        "ItemNotFound");
    expect_error(
        call("Client/UnlockContainerInstance", {{"ContainerItemInstanceId", potion}}, bob.ticket),
        "ContainerNotOwned");
    EXPECT_TRUE(inventory(bob)["Inventory"].empty());
    EXPECT_EQ(inventory(bob)["VirtualCurrency"]["GM"], 100);
    EXPECT_EQ(inventory(alice)["Inventory"][0]["RemainingUses"], 3);
}

TEST_F(Inventory, StackableItemsJoinTheInstanceThePlayerHas) {
    const Player alice = login("alice");
    ASSERT_EQ(buy(alice, "arrow", 1).status, 200);
    const Answer again = buy(alice, "arrow", 1);
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.data()["Items"][0]["RemainingUses"], 10);
    EXPECT_EQ(inventory(alice)["Inventory"].size(), 1U);
}

TEST_F(Inventory, AContainerOpensWithItsKeyAndGrantsWhatItHolds) {
    const Player alice = login("alice");
    ASSERT_EQ(buy(alice, "chest", 5).status, 200);
    ASSERT_EQ(buy(alice, "sword", 30).status, 200);
    const std::string chest = instance_of(alice, "chest");

    expect_error(
        call("Client/UnlockContainerInstance", {{"ContainerItemInstanceId", chest}}, alice.ticket),
        "KeyNotOwned");
    expect_error(call("Client/UnlockContainerInstance",
                      {{"ContainerItemInstanceId", chest},
                       {"KeyItemInstanceId", instance_of(alice, "sword")}},
                      alice.ticket),
                 "KeyNotOwned");
    expect_error(call("Client/UnlockContainerInstance",
                      {{"ContainerItemInstanceId", instance_of(alice, "sword")}}, alice.ticket),
                 "InvalidContainerItem");

    ASSERT_EQ(buy(alice, "key", 5).status, 200);
    const std::string key = instance_of(alice, "key");
    const Answer opened =
        call("Client/UnlockContainerInstance",
             {{"ContainerItemInstanceId", chest}, {"KeyItemInstanceId", key}}, alice.ticket);
    ASSERT_EQ(opened.status, 200) << opened.body.dump();
    EXPECT_EQ(opened.data()["UnlockedWithItemInstanceId"], key);
    EXPECT_EQ(opened.data()["VirtualCurrency"], (json{{"CO", 25}}));
    ASSERT_EQ(opened.data()["UnlockedItems"].size(), 2U);
    EXPECT_EQ(opened.data()["UnlockedItems"][0]["ItemId"], "sword");

    const json held = inventory(alice);
    EXPECT_EQ(held["VirtualCurrency"]["CO"], 25);
    EXPECT_EQ(instance_of(alice, "chest"), "");
    EXPECT_EQ(instance_of(alice, "key"), "");
    EXPECT_EQ(held["Inventory"].size(), 3U); // the first sword, the granted sword and potion
}

TEST_F(Inventory, ClientsChangeTheirBalancesOnlyWhenTheTitleAllowsIt) {
    const Player alice = login("alice");
    const json add = {{"VirtualCurrency", "GM"}, {"Amount", 5}};
    expect_error(call("Client/AddUserVirtualCurrency", add, alice.ticket),
                 "APINotEnabledForGameClientAccess");
    expect_error(call("Client/SubtractUserVirtualCurrency", add, alice.ticket),
                 "APINotEnabledForGameClientAccess");
    EXPECT_EQ(inventory(alice)["VirtualCurrency"]["GM"], 100);

    enable("allowClientToAddVirtualCurrency");
    enable("allowClientToSubtractVirtualCurrency");
    // The answer is the new balance, not the amount.
    EXPECT_EQ(call("Client/AddUserVirtualCurrency", add, alice.ticket).data(),
              (json{{"PlayFabId", alice.playfab_id},
                    {"VirtualCurrency", "GM"},
                    {"BalanceChange", 5},
                    {"Balance", 105}}));
    EXPECT_EQ(call("Client/SubtractUserVirtualCurrency",
                   {{"VirtualCurrency", "GM"}, {"Amount", 205}}, alice.ticket)
                  .data()["Balance"],
              -100);
}

TEST_F(Inventory, BalancesStayWithin32BitsAndRefuseBadAmounts) {
    enable("allowClientToAddVirtualCurrency");
    enable("allowClientToSubtractVirtualCurrency");
    const Player alice = login("alice");
    const json most = {{"VirtualCurrency", "GM"}, {"Amount", 2147483647}};
    Answer changed = call("Client/AddUserVirtualCurrency", most, alice.ticket);
    EXPECT_EQ(changed.data()["Balance"], 2147483647);
    EXPECT_EQ(changed.data()["BalanceChange"], 2147483647 - 100);
    for (int i = 0; i < 4; ++i) { // the last one finds the balance at its minimum
        changed = call("Client/SubtractUserVirtualCurrency", most, alice.ticket);
    }
    EXPECT_EQ(changed.data()["Balance"], -2147483648LL);
    EXPECT_EQ(changed.data()["BalanceChange"], 0);

    struct Case {
        json body;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{{"VirtualCurrency", "GM"}, {"Amount", -1}}, "InvalidParams"},
        {{{"VirtualCurrency", "GM"}, {"Amount", 2147483648LL}}, "InvalidParams"},
        {{{"VirtualCurrency", "GM"}}, "InvalidParams"},
        {{{"VirtualCurrency", "ZZ"}, {"Amount", 1}}, "InvalidVirtualCurrency"},
        {{{"Amount", 1}}, "InvalidParams"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.dump());
        expect_error(call("Client/AddUserVirtualCurrency", c.body, alice.ticket), c.error);
    }
    EXPECT_EQ(inventory(alice)["VirtualCurrency"]["GM"], -2147483648LL);
}

TEST_F(Inventory, PurchasesAtOnceNeverSpendMoreThanTheBalance) {
    const Player alice = login("alice");
    std::atomic<int> bought{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> buyers;
    for (int t = 0; t < 4; ++t) {
        buyers.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                const auto answer = api().handle(
                    {"Client/PurchaseItem",
                     R"({"ItemId":"potion","Price":10,"VirtualCurrency":"GM","CatalogVersion":"Main"})",
                     alice.ticket, ""});
                ++(answer.status == 200 ? bought : refused);
            }
        });
    }
    for (auto& buyer : buyers) {
        buyer.join();
    }
    EXPECT_EQ(bought, 10);
    EXPECT_EQ(refused, 10);
    const json held = inventory(alice);
    EXPECT_EQ(held["VirtualCurrency"]["GM"], 0);
    EXPECT_EQ(held["Inventory"].size(), 10U);
}

} // namespace
