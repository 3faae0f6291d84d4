// The facade's economy, push, content and cloud groups against a scripted HTTP client: what each
// operation sends, its log lines, what its callbacks get and which failures reach the caller.
#include "tests/game/backend/facade_fixture.h"

namespace {

using namespace facade_testing;
using engine::LogLevel;
namespace Items = VelmoraServer::Economy::Items::Client;
namespace Purchase = VelmoraServer::Economy::Purchase::Client;
namespace Currency = VelmoraServer::Economy::VirtualCurrency::Client;
namespace Push = VelmoraServer::PushNotification::Client;
namespace Content = VelmoraServer::Content::Client;
namespace Cloud = VelmoraServer::Cloud;

// Checks the economy, push, content and cloud calls of the facade once a player is logged in. A
// test scripts an answer for a method name, makes the call, then runs deliver, after which the
// callbacks have filled the test's locals; the lines written are read back by log level. Callbacks
// capture those locals by reference, so they must live until deliver returns. The login in the
// constructor has already counted one success in results, while the log and console start empty.
struct EconomyFacade : Facade {
    EconomyFacade() { log_in(); }
    std::vector<std::string> info_lines() const { return t.log.texts(LogLevel::Info); }
    std::vector<std::string> error_lines() const { return t.log.texts(LogLevel::Error); }
};

TEST_F(EconomyFacade, EveryOperationSendsExactlyItsFields) {
    struct Case {
        std::function<void()> call;
        std::string method;
        json body;
    };
    // The first item has an empty annotation and no upgrades, so its expected JSON has only ItemId
    // and Quantity; the second fills both and has all four fields.
    const std::vector<ItemPurchaseRequest> order = {{"gems_1", 2, "", {}},
                                                    {"bundle1", 1, "gift", {"old"}}};
    // Optional arguments decide which fields exist: an absent key or payment provider leaves its
    // field out, a push message adds both the text and the confirmation flag, and a news count of
    // 0 is still sent as Count 0, whereas the overload without a count sends an empty object.
    const std::vector<Case> cases = {
        {[] { Items::GetStoreItems("Main", "Gems", {}); },
         "GetStoreItems",
         {{"CatalogVersion", "Main"}, {"StoreId", "Gems"}}},
        {[] { Items::GetCatalogItems("Main", {}); },
         "GetCatalogItems",
         {{"CatalogVersion", "Main"}}},
        {[] { Items::GetInventory({}); }, "GetUserInventory", json::object()},
        {[] { Items::ConsumeItem("I1", 3); },
         "ConsumeItem",
         {{"ItemInstanceId", "I1"}, {"ConsumeCount", 3}}},
        {[] { Items::OpenItemsContainer("Main", "C1"); },
         "UnlockContainerInstance",
         {{"CatalogVersion", "Main"}, {"ContainerItemInstanceId", "C1"}}},
        {[] { Items::OpenItemsContainer("Main", "C1", "K1"); },
         "UnlockContainerInstance",
         {{"CatalogVersion", "Main"},
          {"ContainerItemInstanceId", "C1"},
          {"KeyItemInstanceId", "K1"}}},
        {[] { Purchase::Purchase("Main", "Gems", "gems_1", 120, "GM"); },
         "PurchaseItem",
         {{"CatalogVersion", "Main"},
          {"StoreId", "Gems"},
          {"ItemId", "gems_1"},
          {"Price", 120},
          {"VirtualCurrency", "GM"}}},
        {[&] { Purchase::MultiplePurchase("Main", "Gems", order, {}); },
         "StartPurchase",
         {{"CatalogVersion", "Main"},
          {"StoreId", "Gems"},
          {"Items",
           {{{"ItemId", "gems_1"}, {"Quantity", 2}},
            {{"ItemId", "bundle1"},
             {"Quantity", 1},
             {"Annotation", "gift"},
             {"UpgradeFromItems", {"old"}}}}}}},
        {[] { Purchase::DefinePaymentCurrency("O1", "GM"); },
         "PayForPurchase",
         {{"OrderId", "O1"}, {"Currency", "GM"}}},
        {[] { Purchase::DefinePaymentCurrency("O1", "RM", "Sandbox", {}, {}); },
         "PayForPurchase",
         {{"OrderId", "O1"}, {"ProviderName", "Sandbox"}, {"Currency", "RM"}}},
        {[] { Purchase::FinishPurchase("O1"); }, "ConfirmPurchase", {{"OrderId", "O1"}}},
        {[] { Currency::AddVirtualCurrency("GM", 50, {}); },
         "AddUserVirtualCurrency",
         {{"VirtualCurrency", "GM"}, {"Amount", 50}}},
        {[] { Currency::SubtractVirtualCurrency("GM", 5, {}); },
         "SubtractUserVirtualCurrency",
         {{"VirtualCurrency", "GM"}, {"Amount", 5}}},
        {[] { Push::RegisterIOSPushNotification(); }, "RegisterForIOSPushNotification",
         json::object()},
        {[] { Push::RegisterIOSPushNotification("Hi"); },
         "RegisterForIOSPushNotification",
         {{"ConfirmationMessage", "Hi"}, {"SendPushNotificationConfirmation", true}}},
        {[] { Push::RegisterAndroidPushNotification(); },
         "AndroidDevicePushNotificationRegistration", json::object()},
        {[] { Push::RegisterAndroidPushNotification("Hi"); },
         "AndroidDevicePushNotificationRegistration",
         {{"ConfirmationMessage", "Hi"}, {"SendPushNotificationConfirmation", true}}},
        {[] { Content::GetNews({}); }, "GetTitleNews", json::object()},
        {[] { Content::GetNews(0, {}); }, "GetTitleNews", {{"Count", 0}}},
        {[] { Content::GetContentURL("art/a.png", {}, true); },
         "GetContentDownloadUrl",
         {{"Key", "art/a.png"}, {"ThruCDN", true}}},
        {[] { Cloud::ClouScript("grant", "{\"n\":1}", {}); },
         "ExecuteCloudScript",
         {{"FunctionName", "grant"}, {"FunctionParameter", "{\"n\":1}"}}},
    };
    // No frame runs between the call and the checks, so each operation has to hand its request to
    // the HTTP client before it returns.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(method_of_last(), c.method);
        // Whole bodies are compared, so a surplus field fails as much as a missing one.
        EXPECT_EQ(http.last_body(), c.body) << c.method;
        // The expected value is the SessionTicket of kLoginResult, which each of these calls must
        // carry after the login.
        EXPECT_EQ(http.header(http.requests().back(), "X-Authorization"), "A1B2C3-secret-ticket");
    }
}

TEST_F(EconomyFacade, ReadsHandTheirRecordsOnAndLogTheirLines) {
    // Two entries test the reader's tolerance: a GM price of -1 has to vanish from the item's
    // prices, and the plain string in the list has to be skipped without losing the item before
    // it.
    http.answer_data("GetCatalogItems", {{"Catalog",
                                          {{{"ItemId", "gems_1"},
                                            {"ItemClass", "GemsItem"},
                                            {"DisplayName", "Pile of gems"},
                                            {"CustomData", "{\"Payout\":\"120\"}"},
                                            {"VirtualCurrencyPrices", {{"RM", 199}, {"GM", -1}}},
                                            {"Consumable", {{"UsageCount", 1}}}},
                                           "not an item"}}});
    std::vector<CatalogItem> catalog;
    Items::GetCatalogItems("Main", [&](const std::vector<CatalogItem>& read) { catalog = read; });
    // The store's CustomData is a JSON object, unlike the catalog's, which is a string holding
    // JSON; each is handed on in the form it came.
    http.answer_data("GetStoreItems", {{"Store",
                                        {{{"ItemId", "gems_1"},
                                          {"VirtualCurrencyPrices", {{"RM", 99}}},
                                          {"CustomData", {{"hot", true}}}}}}});
    std::vector<StoreItem> store;
    Items::GetStoreItems("Main", "Gems", [&](const std::vector<StoreItem>& read) { store = read; });
    // The second record gives just its two ids, so its RemainingUses must come out empty and not
    // as 0. The VirtualCurrency balances beside the list do not reach this callback, which takes
    // the items alone.
    http.answer_data("GetUserInventory", {{"Inventory",
                                           {{{"ItemId", "gems_1"},
                                             {"ItemInstanceId", "I1"},
                                             {"ItemClass", "GemsItem"},
                                             {"RemainingUses", 2},
                                             {"UnitPrice", 99},
                                             {"UnitCurrency", "RM"},
                                             {"PurchaseDate", "2027-01-02T10:00:00Z"}},
                                            {{"ItemId", "bundle1"}, {"ItemInstanceId", "I2"}}}},
                                          {"VirtualCurrency", {{"GM", 40}}}});
    std::vector<ItemInstance> inventory;
    Items::GetInventory([&](const std::vector<ItemInstance>& read) { inventory = read; });
    http.answer_data("GetTitleNews", {{"News",
                                       {{{"NewsId", "n2"},
                                         {"Title", "Spring"},
                                         {"Body", "New plants"},
                                         {"Timestamp", "2027-01-01T09:00:00Z"}}}}});
    std::vector<TitleNewsItem> news;
    Content::GetNews(5, [&](const std::vector<TitleNewsItem>& read) { news = read; });
    http.answer_data("GetContentDownloadUrl", {{"URL", "http://backend.test/Content/art/a.png"}});
    std::string url;
    Content::GetContentURL(
        "art/a.png", [&](const std::string& read) { url = read; }, false);
    deliver();

    // ASSERT rather than EXPECT, because the lines below index the vector and would read past its
    // end if it were empty.
    ASSERT_EQ(catalog.size(), 1u);
    EXPECT_EQ(catalog[0].ItemClass, "GemsItem");
    EXPECT_EQ(catalog[0].CustomData, "{\"Payout\":\"120\"}");
    EXPECT_EQ(catalog[0].VirtualCurrencyPrices, (CurrencyPrices{{"RM", 199}}));
    ASSERT_TRUE(catalog[0].Consumable.has_value());
    EXPECT_EQ(catalog[0].Consumable->UsageCount, 1u);
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0].VirtualCurrencyPrices.at("RM"), 99u);
    EXPECT_EQ(store[0].CustomData, json({{"hot", true}}));
    ASSERT_EQ(inventory.size(), 2u);
    EXPECT_EQ(inventory[0].RemainingUses, 2);
    EXPECT_EQ(inventory[0].UnitPrice, 99u);
    EXPECT_EQ(inventory[0].PurchaseDate, parse_utc_time("2027-01-02T10:00:00Z"));
    EXPECT_FALSE(inventory[1].RemainingUses.has_value());
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].Title, "Spring");
    EXPECT_EQ(news[0].Timestamp, *parse_utc_time("2027-01-01T09:00:00Z"));
    EXPECT_EQ(url, "http://backend.test/Content/art/a.png");
    // The address read writes no line.
    EXPECT_EQ(info_lines(), (std::vector<std::string>{"Catalog items gotten", "Store items gotten",
                                                      "Invetory Gotten", "News obtained"}));
    // The third line carries the number 2, as the console counts from 0 and log_in emptied it
    // beforehand.
    EXPECT_EQ(console.texts()[2], "2. Invetory Gotten");
}

// Covers two kinds of failure, an error answer from the service and a refused connection. Both
// have to write an error line and run the error callback, and neither may run the success
// callback.
TEST_F(EconomyFacade, AnUnknownStoreIsAnErrorLineAndOnlyTheErrorCallback) {
    http.answer_error("GetStoreItems", 400, "StoreNotFound", 1072, "Store not found");
    Items::GetStoreItems(
        "Main", "Nowhere", [&](const std::vector<StoreItem>&) { ++results; }, on_error());
    http.refuse("GetCatalogItems");
    Items::GetCatalogItems(
        "Main", [&](const std::vector<CatalogItem>&) { ++results; }, on_error());
    deliver();
    EXPECT_EQ(results, 1); // the login's only
    EXPECT_EQ(errors, 2);
    ASSERT_EQ(error_lines().size(), 2u);
    // The line is built from the answer's message, then its error name and code in brackets; the
    // refused call has no such answer, so only the prefix of its line is checked.
    EXPECT_TRUE(error_lines()[0].starts_with("Error: Store not found (StoreNotFound 1072"))
        << error_lines()[0];
    EXPECT_TRUE(error_lines()[1].starts_with("Error: ")) << error_lines()[1];
    EXPECT_TRUE(info_lines().empty());
}

TEST_F(EconomyFacade, OtherFailuresAreOnlyLogged) {
    // Each method gets a message with its own name, so a line in the log can be tied to the call
    // that caused it. The list has the same order as the calls below, which lets lines[0] and
    // lines[12] stand for the first and last of 13.
    for (const char* method :
         {"GetUserInventory", "ConsumeItem", "UnlockContainerInstance", "PurchaseItem",
          "StartPurchase", "PayForPurchase", "ConfirmPurchase", "AddUserVirtualCurrency",
          "SubtractUserVirtualCurrency", "RegisterForIOSPushNotification",
          "AndroidDevicePushNotificationRegistration", "GetTitleNews", "GetContentDownloadUrl"}) {
        http.answer_error(method, 400, "InvalidParams", 1000, std::string(method) + " refused");
    }
    // None of these calls passes an error callback; the success callbacks given raise results,
    // which must stay at the login's 1.
    Items::GetInventory([&](const std::vector<ItemInstance>&) { ++results; });
    Items::ConsumeItem("I1", 9);
    Items::OpenItemsContainer("Main", "C1");
    Purchase::Purchase("Main", "Gems", "gems_1", 1, "GM");
    Purchase::MultiplePurchase("Main", "Gems", {}, [&](const std::string&) { ++results; });
    Purchase::DefinePaymentCurrency("O1", "GM");
    Purchase::FinishPurchase("O1");
    Currency::AddVirtualCurrency("GM", 1, [&](std::int32_t) { ++results; });
    Currency::SubtractVirtualCurrency("GM", 1, [&](std::int32_t) { ++results; });
    Push::RegisterIOSPushNotification();
    Push::RegisterAndroidPushNotification();
    Content::GetNews([&](const std::vector<TitleNewsItem>&) { ++results; });
    Content::GetContentURL(
        "k", [&](const std::string&) { ++results; }, false);
    deliver();
    EXPECT_EQ(results, 1);
    const std::vector<std::string> lines = error_lines();
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_TRUE(lines[0].starts_with("Error: GetUserInventory refused")) << lines[0];
    EXPECT_TRUE(lines[12].starts_with("Error: GetContentDownloadUrl refused")) << lines[12];
}

TEST_F(EconomyFacade, WritesAndPurchaseStepsLogTheirLinesAndPassTheNewBalance) {
    http.answer_data("ConsumeItem", {{"ItemInstanceId", "I1"}, {"RemainingUses", 0}});
    Items::ConsumeItem("I1", 1);
    http.answer_data("UnlockContainerInstance", {{"GrantedItems", json::array()}});
    Items::OpenItemsContainer("Main", "C1", "K1");
    http.answer_data("PurchaseItem", {{"Items", json::array()}});
    Purchase::Purchase("Main", "Gems", "gems_1", 120, "GM");
    http.answer_data("StartPurchase", {{"OrderId", "O7"}});
    // Receives the order id, which a caller would hand to the payment and confirm steps; here
    // those steps are given the same O7 literally.
    std::string order;
    Purchase::MultiplePurchase("Main", "Gems", {{"gems_1", 1, "", {}}},
                               [&](const std::string& id) { order = id; });
    http.answer_data("PayForPurchase", {{"OrderId", "O7"}, {"Status", "Init"}});
    Purchase::DefinePaymentCurrency("O7", "GM");
    http.answer_data("ConfirmPurchase", {{"OrderId", "O7"}});
    Purchase::FinishPurchase("O7");
    // The balance after the change, not the amount: 100 + 50 and 150 - 30.
    http.answer_data("AddUserVirtualCurrency",
                     {{"VirtualCurrency", "GM"}, {"BalanceChange", 50}, {"Balance", 150}});
    http.answer_data("SubtractUserVirtualCurrency",
                     {{"VirtualCurrency", "GM"}, {"BalanceChange", -30}, {"Balance", 120}});
    // Both currency calls append here, so the vector checks the values and also that the
    // addition's callback runs before the subtraction's.
    std::vector<std::int32_t> balances;
    Currency::AddVirtualCurrency("GM", 50, [&](std::int32_t b) { balances.push_back(b); });
    Currency::SubtractVirtualCurrency("GM", 30, [&](std::int32_t b) { balances.push_back(b); });
    http.answer_data("RegisterForIOSPushNotification", json::object());
    Push::RegisterIOSPushNotification("Hi");
    http.answer_data("AndroidDevicePushNotificationRegistration", json::object());
    Push::RegisterAndroidPushNotification("Hi"); // no line of its own
    deliver();
    EXPECT_EQ(order, "O7");
    EXPECT_EQ(balances, (std::vector<std::int32_t>{150, 120}));
    // Ten calls give nine lines, in the order of the calls, as the Android registration adds none.
    // Comparing the whole vector also catches a line written twice.
    EXPECT_EQ(info_lines(),
              (std::vector<std::string>{
                  "Item Consumed", "Items Container Opened", "Purchased Made", "Purchased Started",
                  "Purchased Payment Defined", "Purchased Finished", "Added virtual currency",
                  "Subtracted virtual currency", "Registered iOS Notification"}));
    EXPECT_TRUE(error_lines().empty());
}

TEST_F(EconomyFacade, TheCallerPurchaseStepsRunExactlyOneCallbackEach) {
    // The callbacks of all four calls write to this one list, so comparing it whole catches a
    // missing callback, a second one, or both outcomes of one call running.
    std::vector<std::string> order;
    http.answer_data("StartPurchase", {{"OrderId", "O8"}});
    Purchase::MultiplePurchase(
        "Main", "Gems", {{"gems_1", 1, "", {}}},
        [&](const std::string& id) { order.push_back("started " + id); },
        [&] { order.push_back("start failed"); });
    // The payment is refused, yet the confirm step below is sent and succeeds: each step's
    // callbacks follow its own answer, not the result of the step before.
    http.answer_error("PayForPurchase", 400, "PurchaseInitializationFailure", 1078, "Not started");
    Purchase::DefinePaymentCurrency(
        "O8", "RM", "Sandbox", [&] { order.push_back("paid"); },
        [&] { order.push_back("payment failed"); });
    http.answer_data(
        "ConfirmPurchase",
        {{"OrderId", "O8"}, {"Items", {{{"ItemId", "gems_1"}, {"ItemInstanceId", "I9"}}}}});
    Purchase::FinishPurchase(
        "O8",
        [&](const std::vector<ItemInstance>& granted) {
            // at throws on an empty list, so a lost grant shows as a test failure instead of an
            // undefined read.
            order.push_back("granted " + granted.at(0).ItemInstanceId);
        },
        [&] { order.push_back("confirm failed"); });
    // Scripted after the first StartPurchase was made, so the first call keeps its O8 answer and
    // only the second is refused.
    http.refuse("StartPurchase");
    Purchase::MultiplePurchase(
        "Main", "Gems", {}, [&](const std::string&) { order.push_back("started"); },
        [&] { order.push_back("start failed"); });
    deliver();
    EXPECT_EQ(order, (std::vector<std::string>{"started O8", "payment failed", "granted I9",
                                               "start failed"}));
    ASSERT_EQ(error_lines().size(), 2u);
    EXPECT_TRUE(error_lines()[0].starts_with("Error: Not started")) << error_lines()[0];
}

TEST_F(EconomyFacade, CloudScriptHandsOnTextOnlyAndShowsFailuresOnTheConsole) {
    // An empty optional means that the script ran but returned no text, which differs from a
    // failure, where this callback does not run at all.
    std::vector<std::optional<std::string>> answers;
    const auto keep = [&](const std::optional<std::string>& result) { answers.push_back(result); };
    http.answer_data("ExecuteCloudScript", {{"FunctionName", "hello"}, {"FunctionResult", "hi"}});
    Cloud::ClouScript("hello", "", keep, on_error());
    // A number is not turned into text: 42 arrives as an empty optional, the same as the answer
    // below that has no FunctionResult.
    http.answer_data("ExecuteCloudScript", {{"FunctionName", "count"}, {"FunctionResult", 42}});
    Cloud::ClouScript("count", "", keep, on_error());
    http.answer_data("ExecuteCloudScript", {{"FunctionName", "none"}});
    Cloud::ClouScript("none", "", keep, on_error());
    http.answer_error("ExecuteCloudScript", 400, "CloudScriptNotFound", 1341,
                      "No function named nope");
    Cloud::ClouScript("nope", "", keep, on_error());
    // This answer is scripted as data and not as a service error, but its Error object reports
    // that the script failed while running. That counts as a failure, so keep must not be called
    // and the message is shown.
    http.answer_data("ExecuteCloudScript",
                     {{"FunctionName", "boom"},
                      {"Error", {{"Error", "JavascriptException"}, {"Message", "boom failed"}}}});
    Cloud::ClouScript("boom", "", keep); // no error callback: no fault
    deliver();
    // Three entries for five calls: the text, the number and the absent result. errors is 1
    // because, of the two failing calls, only the first passed on_error.
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"hi", std::nullopt, std::nullopt}));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(info_lines().empty());
    // The console shows the bare message, without the "Error: " prefix that the error lines of the
    // other groups have in the log.
    EXPECT_EQ(console.texts(),
              (std::vector<std::string>{"0. No function named nope", "1. boom failed"}));
}

} // namespace
