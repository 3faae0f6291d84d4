// The backend debug console against a scripted HTTP client: its numeric-field rule, its
// navigation, the facade call behind each button, results replacing what is shown and a failed
// call leaving it. The console draws into the engine's recording debug window, which presses
// its buttons and types into its fields as a developer would.
#include "game/backend/numeric_field.h"
#include "game/backend/velmora_server_gui.h"
#include "tests/game/backend/facade_fixture.h"

namespace {

using namespace facade_testing;
using engine::RecordingDebugGui;
using Kind = engine::RecordingDebugGui::Kind;
using Screen = VelmoraServerGUI::GUIType;

// Drives the backend debug console the way a developer would and checks what it sends and shows.
// The DebugConsole fixture places the console in a scene; press and type queue an action on the
// recording window and run frames so that it is carried out and redrawn, and the tests then read
// the widgets, the console's own fields and results, and the last HTTP request. Answers have to be
// scripted before the press that needs them, and further frames let them reach the screen. The
// first test covers the number parsing on its own.
TEST(NumericField, KeepsLettersDigitsAndBlanksAndReadsA32BitInteger) {
    struct Case {
        const char* typed;
        std::int32_t expected;
    };
    // Differs from every number that the readable texts give, so a result of 77 can only mean that
    // the old value was kept.
    constexpr std::int32_t kOld = 77;
    const std::vector<Case> cases = {
        {"42", 42},
        {"007", 7},
        {"12a3", kOld},  // letters stay and make it unreadable
        {"1,234", 1234}, // punctuation is dropped
        {"-5", 5},       // so is the sign
        {" 15 ", 15},    // blanks around the number are allowed
        {"1 5", kOld},   // a blank inside is not
        {"", kOld},      // nothing to read
        {"   ", kOld},
        {"2147483647", 2147483647},
        {"2147483648", kOld}, // overflow keeps the old number
        {"99999999999", kOld},
        {"4\xc3\xa9", kOld}, // a letter beyond ASCII stays too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumericFieldValue(c.typed, kOld), c.expected) << '"' << c.typed << '"';
    }
}

struct DebugConsole : Facade {
    RecordingDebugGui& gui = t.engine.recording_debug_gui();
    // Hides the test console of the same name in Facade: in this struct and its tests, console is
    // the component under test, while log_in, written in Facade, still clears the text console.
    // The component belongs to its node, so this pointer is valid only as long as the node lives.
    VelmoraServerGUI* console = nullptr;

    DebugConsole() {
        console = &t.scene().create_node("VelmoraServerGUI").add_component<VelmoraServerGUI>();
        // The first frame draws the console, so a test finds the main menu's widgets already
        // listed.
        frame();
    }
    void frame() { t.clock.run_frames(1); }
    // A press or typing acts in the frame the widget is listed; the next frame shows the outcome.
    void press(const std::string& label) {
        gui.press(label);
        frame();
        frame();
        // An action stays pending while no widget with that label has been drawn, so a wrong label
        // or screen is reported here instead of passing as a press without effect.
        EXPECT_FALSE(gui.pending()) << "no button \"" << label << "\" on the screen";
    }
    void type(const std::string& field, const std::string& text) {
        gui.type(field, text);
        frame();
        frame();
        EXPECT_FALSE(gui.pending()) << "no field \"" << field << "\" on the screen";
    }
    void open(const std::string& menuButton) {
        // The menu buttons belong to the main menu, so the console goes back there first and a
        // frame lists them before the press. This lets a test open a screen from any other.
        console->Show(Screen::None);
        frame();
        press(menuButton);
    }
    // Collects the table rows of the last drawn frame in the order they were listed; each is one
    // string with its cells joined by " | ".
    std::vector<std::string> rows() const {
        std::vector<std::string> rows;
        for (const auto& widget : gui.widgets()) {
            if (widget.kind == Kind::TableRow) {
                rows.push_back(widget.value);
            }
        }
        return rows;
    }
    // Includes the login's request once log_in has run, so a test that logs in compares it with an
    // earlier count.
    std::size_t sent() const { return http.requests().size(); }
};

TEST_F(DebugConsole, MainMenuOpensEachScreenAndBackReturns) {
    EXPECT_TRUE(gui.find(Kind::Window, "Velmora Server GUI"));
    const std::vector<std::pair<std::string, Screen>> menu = {{"Login", Screen::Login},
                                                              {"User/Friends", Screen::User},
                                                              {"Statistics", Screen::Statistic},
                                                              {"Player Data", Screen::Data},
                                                              {"Leaderboards", Screen::Leaderboard},
                                                              {"Purchase/Items", Screen::Items},
                                                              {"Content", Screen::Content}};
    for (const auto& [button, screen] : menu) {
        open(button);
        EXPECT_EQ(console->screen(), screen) << button;
        EXPECT_EQ(console->device(), VelmoraServerGUI::DeviceType::Android);
        EXPECT_TRUE(gui.find(Kind::Label, "Dev: Android")) << button;
        // ASSERT guards the next line, which follows the pointer.
        ASSERT_TRUE(gui.find(Kind::Toolbar, "api"));
        EXPECT_EQ(gui.find(Kind::Toolbar, "api")->value, "Client");
        press("Back");
        EXPECT_EQ(console->screen(), Screen::None);
        EXPECT_TRUE(gui.find(Kind::Label, "Options"));
        EXPECT_FALSE(gui.find(Kind::Button, "Back"));
    }
}

TEST_F(DebugConsole, HeaderOffersLoginUntilLoggedInThenShowsThePlayer) {
    open("Statistics");
    EXPECT_TRUE(gui.find(Kind::Label, "ClientID:"));
    // The part after ## tells this header button from the main menu's Login.
    press("Login##header");
    EXPECT_EQ(console->screen(), Screen::Login);
    // Logs in through the facade and not through the console's buttons, so the header has to
    // follow the shared login state by itself.
    log_in();
    frame();
    EXPECT_TRUE(gui.find(Kind::Label, "ClientID:A1B2C3"));
    EXPECT_FALSE(gui.find(Kind::Button, "Login##header"));
    // The full text of the screen in drawing order; the empty last entry is the tooltip line,
    // which has nothing to show while no button is under the pointer.
    EXPECT_EQ(gui.texts(), (std::vector<std::string>{"Login", "ClientID:A1B2C3", "Dev: Android",
                                                     "Already Logged in", ""}));
}

// A console fixture of its own for each case of a table.
struct FreshConsole : DebugConsole {
    // testing::Test leaves TestBody pure virtual, so without this empty override FreshConsole
    // could not be created as a plain object.
    void TestBody() override {}
};

TEST(DebugConsoleLogin, LoginButtonsSendTheFieldsAndLogSuccessThenTheScreenSaysLoggedIn) {
    struct Case {
        std::string button;
        std::string method;
        json fields;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"Anonymous",
         "LoginWithCustomID",
         {{"CustomId", "GuestProbe Sandboxes"}},
         "Anonymous Login: Succes"},
        {"Email",
         "LoginWithEmailAddress",
         {{"Email", "ana@example.com"}, {"Password", "pw-123456"}},
         "Email Login: Succes"},
        {"PlayFab",
         "LoginWithPlayFab",
         {{"Username", "ana"}, {"Password", "pw-123456"}},
         "PlayFab Login: Succes"},
        {"Android ID",
         "LoginWithAndroidDeviceID",
         {{"AndroidDeviceId", "device-42"}},
         "Android Login: Succes"},
    };
    for (const Case& c : cases) {
        // A login would carry over to the next case and replace its buttons with the logged-in
        // label, so each case needs an engine and client of its own.
        FreshConsole f;
        f.open("Login");
        // All three fields are filled for each button; the case's field list then tells which of
        // them that login has to send.
        f.type("login-user", "ana");
        f.type("login-email", "ana@example.com");
        f.type("login-password", "pw-123456");
        ASSERT_TRUE(f.gui.find(Kind::Field, "login-password")->secret);
        f.http.answer_data(c.method, kLoginResult);
        f.press(c.button);
        ASSERT_EQ(f.method_of_last(), c.method) << c.button;
        // Only the listed keys are compared, so the request may hold more fields than the table
        // names.
        for (const auto& [key, value] : c.fields.items()) {
            EXPECT_EQ(f.http.last_body()[key], value) << c.button << " " << key;
        }
        f.frame();
        EXPECT_THAT(f.t.log.texts(engine::LogLevel::Info), ::testing::Contains(c.line));
        f.frame();
        EXPECT_TRUE(f.gui.find(Kind::Label, "Already Logged in")) << c.button;
        EXPECT_FALSE(f.gui.find(Kind::Button, c.button)) << c.button;
    }
}

TEST(DebugConsoleLogin, EveryRouteOfTheDeviceSendsAndTheOthersAreRedAndSilent) {
    struct Case {
        std::string button;
        std::string method; // empty: nothing is sent
        // Whether the button is drawn as a warning, which marks a login that this device does not
        // offer.
        bool red;
    };
    const std::vector<Case> cases = {
        {"Anonymous", "LoginWithCustomID", false},
        {"Email", "LoginWithEmailAddress", false},
        {"PlayFab", "LoginWithPlayFab", false},
        {"Android ID", "LoginWithAndroidDeviceID", false},
        {"iOS ID", "", true},
        {"GameCenter", "", true},
        {"Google Account", "", false}, // the route of this device, which sends nothing here
    };
    for (const Case& c : cases) {
        FreshConsole fixture;
        fixture.open("Login");
        // The pointer refers to a widget of the current frame, so its warning flag is read before
        // the press, which draws new frames.
        const auto* button = fixture.gui.find(Kind::Button, c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->warning, c.red) << c.button;
        fixture.press(c.button);
        if (c.method.empty()) {
            // Nobody logs in here, so the count starts at 0 and any request comes from the button.
            EXPECT_EQ(fixture.sent(), 0u) << c.button;
        } else {
            ASSERT_EQ(fixture.sent(), 1u) << c.button;
            EXPECT_EQ(fixture.method_of_last(), c.method) << c.button;
        }
    }
}

TEST_F(DebugConsole, TooltipLineShowsTheCallOfTheButtonUnderThePointer) {
    open("Login");
    gui.hover("Anonymous");
    frame();
    EXPECT_EQ(console->tooltip(), "VelmoraServer.Login.Anonymous(succesCallback)");
    EXPECT_EQ(gui.texts().back(), "VelmoraServer.Login.Anonymous(succesCallback)");
    // An empty label takes the pointer off the button, and the tooltip has to clear with it in the
    // next frame.
    gui.hover("");
    frame();
    EXPECT_EQ(console->tooltip(), "");
}

TEST_F(DebugConsole, NumericFieldsFollowTheRuleAndShowTheNumberBack) {
    open("Statistics");
    type("statistic-version", "12");
    // The letter makes the text unreadable, so the value stays at its old number 0 and the field
    // shows 0 again, not what was typed. The overflowing text further down ends the same way.
    type("statistic-value", "12a3");
    EXPECT_EQ(console->fields().statisticVersion, 12);
    EXPECT_EQ(console->fields().statisticValue, 0);
    EXPECT_EQ(gui.find(Kind::Field, "statistic-value")->value, "0");
    type("statistic-value", "99999999999");
    EXPECT_EQ(console->fields().statisticValue, 0);
    type("statistic-value", " 250 ");
    EXPECT_EQ(gui.find(Kind::Field, "statistic-value")->value, "250");
    open("Leaderboards");
    // A result count of 1 is the starting value; nothing was typed into this field.
    EXPECT_EQ(gui.find(Kind::Field, "leaderboard-results")->value, "1");
}

TEST_F(DebugConsole, StatisticsScreenKeepsASearchListAndCallsTheFacade) {
    log_in();
    open("Statistics");
    type("statistic-name", "gold");
    press("Add##statistic");
    press("Add##statistic"); // already there
    type("statistic-name", "Gold");
    press("Add##statistic"); // another name: the comparison is exact
    EXPECT_EQ(console->fields().statisticsToSearch, (std::vector<std::string>{"gold", "Gold"}));
    press("Remove##statistic:Gold");
    EXPECT_EQ(console->fields().statisticsToSearch, (std::vector<std::string>{"gold"}));

    // The field was last set to Gold, so the name is typed again before Update, which sends the
    // field and not the search list.
    type("statistic-name", "gold");
    type("statistic-version", "3");
    type("statistic-value", "1500");
    press("Update");
    EXPECT_EQ(method_of_last(), "UpdatePlayerStatistics");
    EXPECT_EQ(
        http.last_body(),
        json({{"Statistics", {{{"StatisticName", "gold"}, {"Value", 1500}, {"Version", 3}}}}}));

    http.answer_data(
        "GetPlayerStatistics",
        {{"Statistics", {{{"StatisticName", "gold"}, {"Value", 1500}, {"Version", 3}}}}});
    press("Search Statistics");
    EXPECT_EQ(method_of_last(), "GetPlayerStatistics");
    // The request takes its names from the search list, where gold alone is left after the
    // removal.
    EXPECT_EQ(http.last_body(), json({{"StatisticNames", {"gold"}}}));
    frame();
    frame();
    EXPECT_EQ(rows(), (std::vector<std::string>{"gold | 1500 | 3"}));

    // A failed search must leave the rows of the last good answer on the screen.
    http.answer_error("GetPlayerStatistics", 400, "InvalidParams", 1000, "bad");
    press("Search Statistics");
    frame();
    frame();
    EXPECT_EQ(rows(), (std::vector<std::string>{"gold | 1500 | 3"}));
}

TEST_F(DebugConsole, PlayerDataScreenWritesAndReadsTheExampleRecords) {
    log_in();
    open("Player Data");
    type("user-gems", "5");
    type("user-gold", "60");
    type("user-tokens", "7");
    press("Set User Data");
    EXPECT_EQ(method_of_last(), "UpdateUserData");
    // The record is sent as a string, so the three numbers travel as JSON text inside the JSON
    // body, under a key made of the class and record names.
    EXPECT_EQ(http.last_body(),
              json({{"Data", {{"VelmoraServerGUI+Coins", R"({"gems":5,"gold":60,"tokens":7})"}}}}));

    http.answer_data("GetUserData", {{"Data",
                                      {{"VelmoraServerGUI+Coins",
                                        {{"Value", R"({"gems":1,"gold":2,"tokens":3})"},
                                         {"LastUpdated", "2026-12-30T01:06:39Z"}}}}}});
    press("Get User Data");
    frame();
    frame();
    EXPECT_EQ(console->results().userExample, (VelmoraServerGUI::Coins{1, 2, 3}));
    // The answer replaces what was typed: the gold field held 60 and now shows 2.
    EXPECT_EQ(gui.find(Kind::Field, "user-gold")->value, "2");

    // The stored text has gems only; the members it leaves out read as 0, giving 9, 0, 0.
    http.answer_data("GetTitleData", {{"Data", {{"VelmoraServerGUI+Coins", R"({"gems":9})"}}}});
    press("Get Title Data");
    frame();
    frame();
    EXPECT_EQ(console->results().titleExample, (VelmoraServerGUI::Coins{9, 0, 0}));
    EXPECT_TRUE(gui.find(Kind::Label, "gems: 9"));

    http.refuse("GetTitleData");
    press("Get Title Data");
    frame();
    frame();
    EXPECT_EQ(console->results().titleExample, (VelmoraServerGUI::Coins{9, 0, 0}));
}

TEST_F(DebugConsole, UserScreenButtonsSendTheirRequests) {
    log_in();
    open("User/Friends");
    type("display-name", "Rose");
    type("contact-email", "rose@example.com");
    type("account-password", "pw-654321");
    type("account-username", "rose");
    type("account-email", "login@example.com");
    type("friend-id", "P2");
    type("friend-email", "ben@example.com");
    type("friend-username", "ben");
    EXPECT_TRUE(gui.find(Kind::Field, "account-password")->secret);
    struct Case {
        std::string button;
        std::string method;
        json body;
    };
    // The friend fields are all filled beforehand, so the three single Add buttons have to send
    // just their own field and only "Add using all" may send the three together. The account
    // request uses the id from the login, as no field supplies it.
    const std::vector<Case> cases = {
        {"Update Account Info", "GetAccountInfo", {{"PlayFabId", "A1B2C3"}}},
        {"Update##display-name", "UpdateUserTitleDisplayName", {{"DisplayName", "Rose"}}},
        {"Update##contact-email",
         "AddOrUpdateContactEmail",
         {{"EmailAddress", "rose@example.com"}}},
        {"Remove##contact-email", "RemoveContactEmail", json::object()},
        {"Save",
         "AddUsernamePassword",
         {{"Username", "rose"}, {"Password", "pw-654321"}, {"Email", "login@example.com"}}},
        {"Add##friend-id", "AddFriend", {{"FriendPlayFabId", "P2"}}},
        {"Add##friend-email", "AddFriend", {{"FriendEmail", "ben@example.com"}}},
        {"Add##friend-username", "AddFriend", {{"FriendUsername", "ben"}}},
        {"Add using all",
         "AddFriend",
         {{"FriendPlayFabId", "P2"},
          {"FriendEmail", "ben@example.com"},
          {"FriendUsername", "ben"}}},
        {"Remove friend", "RemoveFriend", {{"FriendPlayFabId", "P2"}}},
        {"Search Friends",
         "GetFriendsList",
         {{"IncludeSteamFriends", false}, {"IncludeFacebookFriends", false}}},
    };
    for (const Case& c : cases) {
        // The count is taken before each press because the button must send exactly one request,
        // and the last request alone would not show a second one or none.
        const std::size_t before = sent();
        press(c.button);
        ASSERT_EQ(sent(), before + 1) << c.button;
        EXPECT_EQ(method_of_last(), c.method) << c.button;
        EXPECT_EQ(http.last_body(), c.body) << c.button;
    }
    // Stands outside the table because only its player id is checked, while the table compares
    // whole bodies.
    press("Update Profile Model");
    EXPECT_EQ(method_of_last(), "GetPlayerProfile");
    EXPECT_EQ(http.last_body()["PlayFabId"], "A1B2C3");
}

TEST_F(DebugConsole, UserScreenShowsAccountProfileAndFriendsAnswers) {
    log_in();
    open("User/Friends");
    http.answer_data("GetAccountInfo",
                     {{"AccountInfo", {{"PlayFabId", "A1B2C3"}, {"Username", "rose"}}}});
    http.answer_data("GetPlayerProfile",
                     {{"PlayerProfile",
                       {{"PlayerId", "A1B2C3"},
                        {"DisplayName", "Rose"},
                        {"LastLogin", "2026-12-30T01:06:39Z"},
                        {"Locations", {{{"City", "Lyon"}, {"CountryCode", "FR"}}}}}}});
    http.answer_data(
        "GetFriendsList",
        {{"Friends",
          {{{"FriendPlayFabId", "P2"}, {"Username", "ben"}, {"TitleDisplayName", "Ben"}}}}});
    press("Update Account Info");
    press("Update Profile Model");
    press("Search Friends");
    frame();
    frame();
    // The labels and the friend row show the answers reshaped: the UTC timestamp as date and time,
    // city and country code joined, and the friend as display name, user name and id.
    EXPECT_TRUE(gui.find(Kind::Label, "Username: rose"));
    EXPECT_TRUE(gui.find(Kind::Label, "Display Name: Rose"));
    EXPECT_TRUE(gui.find(Kind::Label, "Last Login: 2026-12-30 01:06:39 UTC"));
    EXPECT_TRUE(gui.find(Kind::Label, "Location: Lyon, FR"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Ben | ben | P2"}));
}

TEST_F(DebugConsole, LeaderboardButtonsSendNameCountAndPlayerAndShowTheRanks) {
    log_in();
    open("Leaderboards");
    type("leaderboard-name", "TotalGold");
    type("leaderboard-results", "5");
    type("leaderboard-player", "P7");
    // Positions count from 0 but the ranks shown from 1, so position 0 becomes rank 1. The second
    // entry has no DisplayName, and its row falls back to the id P8.
    const json entries = {
        {"Leaderboard",
         {{{"PlayFabId", "P7"}, {"DisplayName", "Ana"}, {"Position", 0}, {"StatValue", 900}},
          {{"PlayFabId", "P8"}, {"Position", 1}, {"StatValue", 800}}}}};
    struct Case {
        std::string button;
        std::string method;
        json fields;
    };
    const std::vector<Case> cases = {
        {"Search Leaderboard",
         "GetLeaderboard",
         {{"StatisticName", "TotalGold"}, {"MaxResultsCount", 5}}},
        {"Search Friends Leaderboard",
         "GetFriendLeaderboard",
         {{"StatisticName", "TotalGold"}, {"MaxResultsCount", 5}}},
        {"Search Around Player Leaderboard",
         "GetLeaderboardAroundPlayer",
         {{"StatisticName", "TotalGold"}, {"MaxResultsCount", 5}, {"PlayFabId", "P7"}}},
    };
    for (const Case& c : cases) {
        http.answer_data(c.method, entries);
        press(c.button);
        ASSERT_EQ(method_of_last(), c.method) << c.button;
        for (const auto& [key, value] : c.fields.items()) {
            EXPECT_EQ(http.last_body()[key], value) << c.button << " " << key;
        }
        frame();
        frame();
        EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Ana | 900", "2 | P8 | 800"})) << c.button;
    }
    // After this failure the two rows of the last good search have to stay.
    http.answer_error("GetLeaderboard", 400, "StatisticNotFound", 1142, "none");
    press("Search Leaderboard");
    frame();
    frame();
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(DebugConsole, PurchaseScreenMovesGemsAndShowsTheNewBalance) {
    log_in();
    open("Purchase/Items");
    // No balance is known until an answer brings one, so the label has no number yet.
    EXPECT_TRUE(gui.find(Kind::Label, "Gems: "));
    type("currency-amount", "25");
    http.answer_data("AddUserVirtualCurrency", {{"VirtualCurrency", "GM"}, {"Balance", 125}});
    press("Add##currency");
    EXPECT_EQ(method_of_last(), "AddUserVirtualCurrency");
    EXPECT_EQ(http.last_body(), json({{"VirtualCurrency", "GM"}, {"Amount", 25}}));
    frame();
    EXPECT_TRUE(gui.find(Kind::Label, "Gems: 125"));

    // Scripted as 125 - 25 = 100; the gems shown have to match the Balance of the answer.
    http.answer_data("SubtractUserVirtualCurrency", {{"VirtualCurrency", "GM"}, {"Balance", 100}});
    press("Subtract");
    EXPECT_EQ(method_of_last(), "SubtractUserVirtualCurrency");
    frame();
    EXPECT_EQ(console->results().gems, 100);

    // A refused subtraction must leave 100 on the screen.
    http.answer_error("SubtractUserVirtualCurrency", 400, "InsufficientFunds", 1059, "no");
    press("Subtract");
    frame();
    EXPECT_TRUE(gui.find(Kind::Label, "Gems: 100"));
}

TEST_F(DebugConsole, StoreItemsAreListedWithABuyButtonPerPriceAndTheInventoryBeside) {
    log_in();
    open("Purchase/Items");
    type("catalog-name", "Main");
    type("store-name", "Gems");
    // bundle1 has two prices and so gets a Buy button for each; gems1 has none but must still be
    // listed.
    http.answer_data(
        "GetStoreItems",
        {{"Store",
          {{{"ItemId", "bundle1"}, {"VirtualCurrencyPrices", {{"GM", 40}, {"GO", 900}}}},
           {{"ItemId", "gems1"}, {"VirtualCurrencyPrices", json::object()}}}}});
    press("Get Store Items");
    EXPECT_EQ(method_of_last(), "GetStoreItems");
    EXPECT_EQ(http.last_body(), json({{"CatalogVersion", "Main"}, {"StoreId", "Gems"}}));
    frame();
    EXPECT_TRUE(gui.find(Kind::Label, "  GM: 40"));
    EXPECT_TRUE(gui.find(Kind::Label, "  GO: 900"));
    EXPECT_TRUE(gui.find(Kind::Label, "gems1"));

    // The button's label names item and currency, and the Price sent, 900, is the one listed for
    // GO, not the 40 for GM.
    press("Buy##bundle1:GO");
    EXPECT_EQ(method_of_last(), "PurchaseItem");
    EXPECT_EQ(http.last_body(), json({{"CatalogVersion", "Main"},
                                      {"StoreId", "Gems"},
                                      {"ItemId", "bundle1"},
                                      {"Price", 900},
                                      {"VirtualCurrency", "GO"}}));

    http.answer_data("GetUserInventory", {{"Inventory",
                                           {{{"ItemId", "bundle1"},
                                             {"ItemInstanceId", "I1"},
                                             {"DisplayName", "Bundle"},
                                             {"UnitPrice", 900},
                                             {"UnitCurrency", "GO"}}}},
                                          {"VirtualCurrency", {{"GM", 3}}}});
    press("Get Inventory Items");
    EXPECT_EQ(method_of_last(), "GetUserInventory");
    frame();
    EXPECT_EQ(rows(), (std::vector<std::string>{"bundle1 | Bundle | 900 GO"}));

    // The failed read must keep the two store items already held.
    http.answer_error("GetStoreItems", 400, "StoreNotFound", 1004, "none");
    press("Get Store Items");
    frame();
    EXPECT_EQ(console->results().storeItems.size(), 2u);
}

TEST_F(DebugConsole, ContentScreenShowsTheNewsAnswered) {
    log_in();
    open("Content");
    // The rows keep the order of the answer; the table shows title and body, not the timestamps.
    http.answer_data("GetTitleNews", {{"News",
                                       {{{"NewsId", "n2"},
                                         {"Title", "Spring"},
                                         {"Body", "Tulips"},
                                         {"Timestamp", "2026-12-30T01:06:39Z"}},
                                        {{"NewsId", "n1"},
                                         {"Title", "Hello"},
                                         {"Body", "Welcome"},
                                         {"Timestamp", "2026-12-01T00:00:00Z"}}}}});
    press("Search for News");
    EXPECT_EQ(method_of_last(), "GetTitleNews");
    frame();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Spring | Tulips", "Hello | Welcome"}));
    http.refuse("GetTitleNews");
    press("Search for News");
    frame();
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(DebugConsole, AnAnswerAfterTheConsoleIsGoneIsDropped) {
    log_in();
    open("Statistics");
    http.answer_data("GetPlayerStatistics", {{"Statistics", json::array()}});
    press("Search Statistics");
    // Destroying the node ends the component, so console must not be used after this; the final
    // check asks the scenes for it instead. The frames that follow let the removal and any
    // callbacks still due run before that check.
    console->node().destroy();
    frame();
    frame();
    EXPECT_TRUE(t.engine.scenes().find_components<VelmoraServerGUI>().empty());
}

} // namespace
