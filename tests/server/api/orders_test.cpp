// Purchases in three steps: an order is its player's alone, and each step comes in its turn.
// Real-money items are paid through the sandbox only when the title allows it.
#include "tests/server/api/economy_fixture.h"

#include <sqlite3.h>

namespace {

using namespace api_testing;

// Has one helper for each step of a purchase. The order id that start() returns is what pay() and
// confirm() are given, so a test can leave a step out, repeat it or hand the id to another player.
// The helpers pay() and confirm() return the raw answer, because many tests expect a refusal
// there.
class Orders : public EconomyFixture {
protected:
    // A refused start is recorded as a failure but does not stop the test: a fatal assertion
    // cannot be used in a function that returns a value, so the caller goes on with an empty order
    // id.
    std::string start(const Player& player, const json& items, const std::string& store = "Shop") {
        const Answer started =
            call("Client/StartPurchase",
                 {{"CatalogVersion", "Main"}, {"StoreId", store}, {"Items", items}}, player.ticket);
        EXPECT_EQ(started.status, 200) << started.body.dump();
        return started.status == 200 ? started.data()["OrderId"].get<std::string>() : "";
    }

    Answer pay(const Player& player, const std::string& order, const std::string& currency,
               const std::string& provider = "") {
        json body = {{"OrderId", order}, {"Currency", currency}};
        // With no provider the field is left out altogether rather than sent empty, which is how
        // the tests pay in virtual currency.
        if (!provider.empty()) {
            body["ProviderName"] = provider;
        }
        return call("Client/PayForPurchase", body, player.ticket);
    }

    Answer confirm(const Player& player, const std::string& order) {
        return call("Client/ConfirmPurchase", {{"OrderId", order}}, player.ticket);
    }
};

TEST_F(Orders, AGemPackIsPaidThroughTheSandboxAndGrantedOnConfirmation) {
    enable("allowSandboxPayments");
    const Player alice = login("alice");
    const Answer started = call("Client/StartPurchase",
                                {{"CatalogVersion", "Main"},
                                 {"StoreId", "Shop"},
                                 {"Items", {{{"ItemId", "gems_100"}, {"Quantity", 1}}}}},
                                alice.ticket);
    ASSERT_EQ(started.status, 200) << started.body.dump();
    EXPECT_EQ(started.data()["Contents"][0]["ItemClass"], "GemsItem");
    // The whole array is compared, so a second way to pay would fail the test as surely as a wrong
    // price. The extra parentheses keep the macro from splitting its argument at the commas inside
    // the braces.
    EXPECT_EQ(started.data()["PaymentOptions"], (json::array({{{"Currency", "RM"},
                                                               {"ProviderName", "Sandbox"},
                                                               {"Price", 99},
                                                               {"StoreCredit", 0}}})));
    const std::string order = started.data()["OrderId"];

    const Answer paid = pay(alice, order, "RM", "Sandbox");
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_EQ(paid.data()["Status"], "Approved");
    EXPECT_TRUE(inventory(alice)["Inventory"].empty()); // granted on confirmation only

    const Answer confirmed = confirm(alice, order);
    ASSERT_EQ(confirmed.status, 200) << confirmed.body.dump();
    EXPECT_EQ(confirmed.data()["OrderId"], order);
    ASSERT_EQ(confirmed.data()["Items"].size(), 1U);
    EXPECT_EQ(confirmed.data()["Items"][0]["ItemId"], "gems_100");
    const json held = inventory(alice);
    ASSERT_EQ(held["Inventory"].size(), 1U);
    EXPECT_EQ(held["Inventory"][0]["RemainingUses"], 1);
    EXPECT_EQ(held["VirtualCurrency"]["GM"], 100); // no gems taken for real money
}

TEST_F(Orders, TheSandboxIsOffUntilTheTitleTurnsItOn) {
    const Player alice = login("alice");
    const std::string order = start(alice, {{{"ItemId", "gems_100"}}});
    expect_error(pay(alice, order, "RM", "Sandbox"), "InvalidPaymentProvider");
    // The refused payment must leave the order unpaid, so confirming it fails on its status and
    // nothing is granted.
    expect_error(confirm(alice, order), "InvalidPurchaseTransactionStatus");
    EXPECT_TRUE(inventory(alice)["Inventory"].empty());
}

TEST_F(Orders, AnOrderInVirtualCurrencyIsChargedOnConfirmation) {
    const Player alice = login("alice");
    const std::string order = start(alice, {{{"ItemId", "potion"}, {"Quantity", 3}}});
    const Answer paid = pay(alice, order, "GM");
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_EQ(paid.data()["PurchasePrice"], 24); // three at the store's 8
    // Paying fixes the price but moves no gems. The balance falls at confirmation, from 100 to 100
    // - 24 = 76.
    EXPECT_EQ(inventory(alice)["VirtualCurrency"]["GM"], 100);
    const Answer confirmed = confirm(alice, order);
    ASSERT_EQ(confirmed.status, 200) << confirmed.body.dump();
    // Three potions arrive as three separate items, not as one item with a count of three.
    EXPECT_EQ(confirmed.data()["Items"].size(), 3U);
    const json held = inventory(alice);
    EXPECT_EQ(held["VirtualCurrency"]["GM"], 76);
    EXPECT_EQ(held["Inventory"].size(), 3U);
}

TEST_F(Orders, StepsOutOfTurnAndBadPaymentsAreRefusedAndChangeNothing) {
    enable("allowSandboxPayments");
    const Player alice = login("alice");
    // No quantity is given here, and one potion is what the order comes to: the checks at the end
    // find one item and 8 gems gone.
    const std::string order = start(alice, {{{"ItemId", "potion"}}});
    expect_error(confirm(alice, order), "InvalidPurchaseTransactionStatus");  // not paid
    // The refused payments from here on must not use up or spoil the order, since the same order
    // is then paid in GM and has to succeed.
    expect_error(pay(alice, order, "CO"), "WrongVirtualCurrency");            // no CO in the store
    expect_error(pay(alice, order, "RM", "Sandbox"), "WrongVirtualCurrency"); // no real money price
    expect_error(pay(alice, order, "ZZ"), "InvalidVirtualCurrency");
    expect_error(pay(alice, order, "GM", "Sandbox"), "InvalidPaymentProvider");
    expect_error(pay(alice, "no-such-order", "GM"), "PurchaseDoesNotExist");
    ASSERT_EQ(pay(alice, order, "GM").status, 200);
    expect_error(pay(alice, order, "GM"), "InvalidPurchaseTransactionStatus"); // paid twice
    ASSERT_EQ(confirm(alice, order).status, 200);
    expect_error(confirm(alice, order), "InvalidPurchaseTransactionStatus"); // confirmed twice
    const json held = inventory(alice);
    EXPECT_EQ(held["Inventory"].size(), 1U);
    // 100 - 8 = 92: the potion is charged once, although payment and confirmation were both tried
    // again.
    EXPECT_EQ(held["VirtualCurrency"]["GM"], 92);

    struct Case {
        json items;
        std::string error;
    };
    // These are refused at the first step, before there is an order to pay. The quantities 0 and
    // 26 are turned away, while other tests here order two and three potions.
    const std::vector<Case> refused = {
        {json::array(), "InvalidParams"},
        {{{{"ItemId", "potion"}, {"Quantity", 0}}}, "InvalidParams"},
        {{{{"ItemId", "potion"}, {"Quantity", 26}}}, "InvalidParams"},
        {{{{"ItemId", "sword"}}}, "ItemNotFound"},
    };
    for (const Case& c : refused) {
        // Names the items in a failure message, as all the cases share one assertion.
        SCOPED_TRACE(c.items.dump());
        expect_error(call("Client/StartPurchase",
                          {{"CatalogVersion", "Main"}, {"StoreId", "Shop"}, {"Items", c.items}},
                          alice.ticket),
                     c.error);
    }
}

TEST_F(Orders, AnOrderBelongsToItsPlayerAlone) {
    enable("allowSandboxPayments");
    const Player alice = login("alice");
    const Player bob = login("bob");
    const std::string order = start(alice, {{{"ItemId", "gems_100"}}});
    // Bob gets the same error as for an order id that does not exist, so the answer does not tell
    // him that the order is real. His attempt must not disturb the order either, as Alice pays for
    // it next.
    expect_error(pay(bob, order, "RM", "Sandbox"), "PurchaseDoesNotExist");
    ASSERT_EQ(pay(alice, order, "RM", "Sandbox").status, 200);
    // Checked again once the order is paid, because only then could a confirmation go through and
    // give Bob the item.
    expect_error(confirm(bob, order), "PurchaseDoesNotExist");
    ASSERT_EQ(confirm(alice, order).status, 200);
    EXPECT_EQ(inventory(alice)["Inventory"].size(), 1U);
    EXPECT_TRUE(inventory(bob)["Inventory"].empty());
}

TEST_F(Orders, AnOrderRefusedForWantOfFundsAtConfirmationCanBeConfirmedLater) {
    // Both settings are needed for the client calls below, which lower the balance between payment
    // and confirmation and then restore it.
    enable("allowClientToSubtractVirtualCurrency");
    enable("allowClientToAddVirtualCurrency");
    const Player alice = login("alice");
    const std::string order = start(alice, {{{"ItemId", "potion"}, {"Quantity", 2}}});
    ASSERT_EQ(pay(alice, order, "GM").status, 200);
    // Spending 90 leaves 10 gems, too few for two potions at 8 each. Adding the same 90 back makes
    // 100 again, and the confirmation then takes 16, leaving 84.
    const json spend = {{"VirtualCurrency", "GM"}, {"Amount", 90}};
    ASSERT_EQ(call("Client/SubtractUserVirtualCurrency", spend, alice.ticket).status, 200);
    // The refusal leaves the order paid, so the later confirmation uses the same id without a
    // second payment.
    expect_error(confirm(alice, order), "InsufficientFunds");
    EXPECT_TRUE(inventory(alice)["Inventory"].empty());
    ASSERT_EQ(call("Client/AddUserVirtualCurrency", spend, alice.ticket).status, 200);
    EXPECT_EQ(confirm(alice, order).status, 200);
    EXPECT_EQ(inventory(alice)["VirtualCurrency"]["GM"], 84);
}

// A grant that fails after the debit (here the database refuses the new item) takes the debit
// back with it: the balance and the inventory stay as they were.
class Atomicity : public Orders {
protected:
    // Works through a second connection to the database file. The trigger is stored in the
    // database itself, so it also binds the connection the service uses. A failed assertion here
    // ends only this helper, not the test that called it.
    void refuse_new_items() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database().string().c_str(), &db), SQLITE_OK);
        // RAISE(ABORT) undoes the failing insert alone and leaves the transaction open with its
        // earlier changes. The debit therefore goes away only if the service rolls its transaction
        // back, which is what the test is after.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER no_grants BEFORE INSERT ON item_instances "
                               "BEGIN SELECT RAISE(ABORT, 'no more items'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
};

TEST_F(Atomicity, AFailedGrantLeavesTheBalanceAndInventoryUnchanged) {
    const Player alice = login("alice");
    const std::string order = start(alice, {{{"ItemId", "potion"}}});
    ASSERT_EQ(pay(alice, order, "GM").status, 200);
    // Taken after the payment and before the trigger, so that any difference later comes from the
    // two failed grants.
    const json before = inventory(alice);
    refuse_new_items();

    // Both ways to a grant are tried: the direct purchase and the confirmation of a paid order.
    expect_error(buy(alice, "potion", 8, "GM", "Shop"), "InternalServerError", 500);
    expect_error(confirm(alice, order), "InternalServerError", 500);
    EXPECT_EQ(inventory(alice), before);
    EXPECT_EQ(before["VirtualCurrency"]["GM"], 100);
    // The order is still paid and waiting: nothing of it went through.
    expect_error(pay(alice, order, "GM"), "InvalidPurchaseTransactionStatus");
}

} // namespace
