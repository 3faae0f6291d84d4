// The backend facade against a scripted HTTP client: what each operation sends, its log lines
// (engine log and on-screen console), and which callbacks run.
#include "game/core/coins.h"
#include "tests/game/backend/facade_fixture.h"

namespace {

using namespace facade_testing;
using engine::LogLevel;
using testing_support::LogLine;
namespace Login = VelmoraServer::Login;
namespace Data = VelmoraServer::Data::Client;
namespace Statistics = VelmoraServer::Statistics::Client;
namespace Leaderboard = VelmoraServer::Leaderboard::Client;

// Each row makes one call and compares the whole JSON body, so an extra field fails the test just
// as a missing one does. No answer is scripted and deliver() is not called, so this covers the
// sending side alone and the callbacks stay idle.
TEST_F(Facade, LoginRoutesSendExactlyTheirFields) {
    struct Case {
        std::function<void()> call;
        std::string method;
        json body;
    };
    // The rows also pin defaults and edge values. Android without a flag sends CreateAccount true,
    // while an explicit false is passed through. An empty password still goes out as "" instead of
    // being dropped, and linking Facebook sends an empty object, not a null body.
    const std::vector<Case> cases = {
        {[] { Login::Android([] {}, [] {}); },
         "LoginWithAndroidDeviceID",
         {{"TitleId", "F10B0"}, {"AndroidDeviceId", "device-42"}, {"CreateAccount", true}}},
        {[] { Login::Android(false, {}, {}); },
         "LoginWithAndroidDeviceID",
         {{"TitleId", "F10B0"}, {"AndroidDeviceId", "device-42"}, {"CreateAccount", false}}},
        {[] { Login::Anonymous({}, {}); },
         "LoginWithCustomID",
         {{"TitleId", "F10B0"}, {"CreateAccount", true}, {"CustomId", "GuestProbe Sandboxes"}}},
        {[] { Login::Email("ana@example.com", "", {}, {}); },
         "LoginWithEmailAddress",
         {{"Email", "ana@example.com"}, {"Password", ""}, {"TitleId", "F10B0"}}},
        {[] { Login::PlayFab("ana", "pw", {}, {}); },
         "LoginWithPlayFab",
         {{"TitleId", "F10B0"}, {"Username", "ana"}, {"Password", "pw"}}},
        {[] { Login::LinkDeviceAccount({}, {}); },
         "LinkAndroidDeviceID",
         {{"AndroidDeviceId", "device-42"}}},
        {[] { Login::UnlinkDevice({}, {}); },
         "UnlinkAndroidDeviceID",
         {{"AndroidDeviceId", "device-42"}}},
        {[] { Login::LinkFacebookAccount({}, {}); }, "LinkFacebookAccount", json::object()},
    };
    // The requests are kept in order and each check reads the newest one, so it has to run before
    // the next call. Rows can share a method name, as the two Android logins do.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(method_of_last(), c.method);
        EXPECT_EQ(http.last_body(), c.body) << c.method;
        EXPECT_EQ(http.header(http.requests().back(), "Content-Type"), "application/json");
    }
}

// The login result holds a session ticket that has to reach the next request's header but must
// stay out of the log, so the test checks both ends.
TEST_F(Facade, ASuccessfulLoginLogsTheResultWithoutSecretsThenKeepsTheSession) {
    EXPECT_FALSE(Login::isLogged());
    http.answer_data("LoginWithAndroidDeviceID", kLoginResult);
    // The flag is sampled inside the callback, because the session must already be in place when
    // the callback runs. A caller may start player requests from there without waiting for
    // anything else.
    bool logged_in_callback = false;
    Login::Android([&] { logged_in_callback = Login::isLogged(); }, on_error());
    EXPECT_FALSE(Login::isLogged()); // nothing happens before the answer is delivered
    deliver();

    EXPECT_TRUE(logged_in_callback);
    EXPECT_EQ(Login::playFabID(), "A1B2C3");
    // This is an ASSERT because the following lines index element 0. An EXPECT would carry on and
    // read from an empty vector.
    ASSERT_EQ(t.log.lines().size(), 1u);
    const std::string& line = t.log.lines()[0].text;
    EXPECT_EQ(t.log.lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(line.starts_with("Login: {")) << line;
    // The ticket itself starts with A1B2C3, so finding that text does not prove the ticket was
    // removed. The search for "secret" below is what proves it.
    EXPECT_NE(line.find("A1B2C3"), std::string::npos);
    EXPECT_NE(line.find("title_player_account"), std::string::npos);
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    // The console puts a running number, starting at 0, in front of the same text that went to the
    // engine log.
    EXPECT_EQ(console.texts(), std::vector<std::string>{"0. " + line});

    // This read is sent just to expose its header. It is not delivered, so its callback has no
    // part in the result.
    Data::GetUserData([](const UserDataMap&) {});
    EXPECT_EQ(http.header(http.requests().back(), "X-Authorization"), "A1B2C3-secret-ticket");
    EXPECT_EQ(errors, 0);
}

// A player is already logged in when two other login routes fail in different ways: one gets an
// error answer, the other gets no connection at all. Neither may disturb the player id from the
// first login.
TEST_F(Facade, AFailedLoginLogsTheReportAndKeepsThePlayerId) {
    log_in();
    // The last argument holds details per field. The report appends them after a semicolon, so
    // {"Password": ["wrong"]} ends the line as "; Password: wrong".
    http.answer_error("LoginWithPlayFab", 401, "InvalidUsernameOrPassword", 1142, "User not found",
                      {{"Password", json::array({"wrong"})}});
    Login::PlayFab("ana", "", on_result(), on_error());
    http.refuse("LoginWithEmailAddress");
    Login::Email("ana@example.com", "x", on_result()); // no error callback: no fault
    deliver();

    // Two logins fail, but just the first was given an error callback, so the count is 1.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(results, 1); // the earlier login only
    EXPECT_EQ(Login::playFabID(), "A1B2C3");
    // The lines come in call order and show two formats: an answered failure starts with "Login
    // Error:", while an unreachable server is reported with its address and the transport's own
    // message.
    EXPECT_EQ(t.log.texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Login Error: User not found (InvalidUsernameOrPassword 1142, HTTP 401 "
                  "BadRequest); Password: wrong",
                  "Backend: cannot reach http://backend.test: Failed to connect to 127.0.0.1 "
                  "port 9: Connection refused"}));
    // Both error lines reach the console too. The count holds only if the setup login leaves no
    // console line behind.
    EXPECT_EQ(console.texts().size(), 2u);
}

// This is the counterpart of the test above: with no earlier login to fall back on, a failure must
// leave the id as an empty string and the session closed.
TEST_F(Facade, AFailedFirstLoginLeavesNoPlayerAndNoSession) {
    http.answer_error("LoginWithAndroidDeviceID", 400, "AccountNotFound", 1001, "User not found");
    Login::Android(false, on_result(), on_error());
    deliver();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Login::playFabID(), "");
    EXPECT_FALSE(Login::isLogged());
}

// These calls are accepted but have no effect on the backend. A caller must not wait for either
// callback, since even the error callback is not run.
TEST_F(Facade, OtherPlatformsRoutesDoNothingAndFacebookOnlyWritesToTheConsole) {
    Login::iOS(on_result(), on_error());
    Login::iOS(true, on_result(), on_error());
    Login::GameCenter(on_result(), on_error());
    Login::GameCenter(false, on_result(), on_error());
    Login::GoogleAccount(on_result(), on_error());
    Login::GoogleAccount(true, on_result(), on_error());
    Login::LinkGoogleAccount(on_result(), on_error());
    Login::LinkGameCenterAccount(on_result(), on_error());
    Login::Facebook(on_result(), on_error());
    // Delivery runs although nothing should be pending, so that a stray request or a postponed
    // callback would show up in the checks below.
    deliver();
    EXPECT_TRUE(http.requests().empty());
    EXPECT_EQ(results + errors, 0);
    // The Facebook text goes to the console alone. The empty engine log checked next separates it
    // from the login lines, which go to both places.
    EXPECT_EQ(console.texts(), std::vector<std::string>{"0. Facebook Login"});
    EXPECT_TRUE(t.log.lines().empty());
}

// Three link operations are sent before any answer arrives, each with its own scripted outcome,
// and a failed unlink is expected to use the same line format as a failed login.
TEST_F(Facade, LinkingCallsBackAndFailsThroughTheLoginErrorLine) {
    log_in();
    http.answer_data("LinkFacebookAccount", json::object());
    http.answer_data("LinkAndroidDeviceID", json::object());
    http.answer_error("UnlinkAndroidDeviceID", 400, "AccountNotLinked", 1063, "Not linked");
    Login::LinkFacebookAccount(on_result(), on_error());
    Login::LinkDeviceAccount(on_result(), on_error());
    Login::UnlinkDevice(on_result(), on_error());
    deliver();
    // The setup login already counted one result, so 3 is that one plus the two successful links.
    EXPECT_EQ(results, 3);
    EXPECT_EQ(errors, 1);
    // Linking Facebook writes a success line while linking the device succeeds silently, so two
    // lines cover three operations. The texts are compared exactly, spelling included.
    EXPECT_EQ(t.log.texts(),
              (std::vector<std::string>{"Link Facebook Succes",
                                        "Login Error: Not linked (AccountNotLinked 1063, HTTP 400 "
                                        "BadRequest)"}));
}

// SetUserData is called without callbacks, so its outcome can be seen only in the log.
TEST_F(Facade, SetUserDataWritesOneRequestAndOnlyLogs) {
    log_in();
    http.answer_data("UpdateUserData", {{"DataVersion", 1}});
    // The record is stored under the key "Coins" as JSON text inside a string, not as a nested
    // object. Coins{3, 250, 1} becomes gems 3, gold 250 and tokens 1, and since the string is
    // compared character by character, key order and spacing count.
    Data::SetUserData(Coins{3, 250, 1});
    EXPECT_EQ(http.last_body(),
              (json{{"Data", {{"Coins", R"({"gems":3,"gold":250,"tokens":1})"}}}}));
    // The first update has not been delivered yet. Its success and this failure are handed out in
    // the order of the two calls, which the log lines below confirm.
    http.answer_error("UpdateUserData", 400, "InvalidParams", 1000, "Invalid input parameters");
    // An empty map still sends a request with an empty Data object; it is not skipped as having
    // nothing to write.
    Data::SetUserData(TextMap{});
    EXPECT_EQ(http.last_body(), (json{{"Data", json::object()}}));
    deliver();
    EXPECT_EQ(t.log.texts(),
              (std::vector<std::string>{
                  "Successfully updated user data",
                  "Error: Invalid input parameters (InvalidParams 1000, HTTP 400 BadRequest)"}));
    EXPECT_EQ(t.log.lines()[1].level, LogLevel::Error);
}

// Two reads share the method name and take the scripted answers in turn: the first with one entry,
// the second with no Data member at all.
TEST_F(Facade, GetUserDataHandsOverEntriesWithTheirTimesAndTakesNoMapAsEmpty) {
    log_in();
    http.answer_data("GetUserData", {{"Data",
                                      {{"GoldManager+UserData",
                                        {{"Value", "{}"},
                                         {"LastUpdated", "2026-12-30T01:06:39.5Z"},
                                         {"Permission", "Private"}}}}},
                                     {"DataVersion", 4}});
    // Without a Data member the read still counts as a success, so the callback runs with an empty
    // map and the error callback stays quiet.
    http.answer_data("GetUserData", {{"DataVersion", 0}});
    std::vector<UserDataMap> seen;
    Data::GetUserData([&](const UserDataMap& entries) { seen.push_back(entries); }, on_error());
    Data::GetUserData([&](const UserDataMap& entries) { seen.push_back(entries); }, on_error());
    deliver();
    ASSERT_EQ(seen.size(), 2u);
    const UserDataRecord& record = seen[0].at("GoldManager+UserData");
    EXPECT_EQ(record.Value, "{}");
    using namespace std::chrono;
    // The fraction .5 in the time text has to survive as 500 ms; cutting the time to whole seconds
    // would fail here.
    EXPECT_EQ(record.LastUpdated, sys_days{2026y / December / 30} + 1h + 6min + 39s + 500ms);
    EXPECT_TRUE(seen[1].empty());
    EXPECT_EQ(t.log.texts(), (std::vector<std::string>{"Completed!", "Completed!"}));
}

// The first two reads are checked for what they send and have no scripted answer. The third is
// refused to show how a failure is reported.
TEST_F(Facade, PlayerDataReadsSendTheirKeysAndOnlyTheTwoCallbackFormReportsFailure) {
    log_in();
    // Two bare string literals in braces could also build a single std::string from a pair of
    // pointers. Naming the vector type rules that reading out.
    Data::GetUserData(std::vector<std::string>{"a", "b"}, [](const UserDataMap&) {});
    EXPECT_EQ(http.last_body(), (json{{"Keys", {"a", "b"}}}));
    // The leading argument goes out as PlayFabId and selects whose data is read. The form above
    // leaves the field out altogether.
    Data::GetUserData("OTHER", {"a"}, [](const UserDataMap&) {});
    EXPECT_EQ(http.last_body(), (json{{"Keys", {"a"}}, {"PlayFabId", "OTHER"}}));

    // The refusal has to reach the read sent after it, not the two already sent, because those
    // have no error callback and the count below would stay 0.
    http.refuse("GetUserData");
    Data::GetUserData([&](const UserDataMap&) { ++results; }, on_error());
    deliver();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(t.log.texts(LogLevel::Error).size(), 1u);
    // Comparing the start alone keeps the address and port out of the test. A refused read uses
    // the "Error:" prefix, unlike a refused login.
    EXPECT_TRUE(t.log.texts(LogLevel::Error)[0].starts_with("Error: Failed to connect"));
}

// Three identical reads take three answers in turn: one entry, an empty map and an error. An empty
// title map is treated as a failure for the caller, unlike an empty user data map, which is handed
// over.
TEST_F(Facade, TitleDataWithNoKeysOrAFailureRunsOnlyTheErrorCallback) {
    log_in();
    http.answer_data("GetTitleData", {{"Data", {{"ItemsManager+TitleData", "{}"}}}});
    http.answer_data("GetTitleData", {{"Data", json::object()}});
    http.answer_error("GetTitleData", 400, "InvalidParams", 1000, "Invalid input parameters");
    std::vector<TextMap> seen;
    for (int i = 0; i < 3; ++i) {
        Data::GetTitlesData([&](const TextMap& entries) { seen.push_back(entries); }, on_error());
    }
    deliver();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].at("ItemsManager+TitleData"), "{}");
    // One error comes from the empty map and one from the error answer. Only the log tells the two
    // apart, through "No keys" and the "Error titleData:" line.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(t.log.texts(),
              (std::vector<std::string>{
                  "TitlesData Loaded", "No keys",
                  "Error titleData: Invalid input parameters (InvalidParams 1000, HTTP 400 "
                  "BadRequest)"}));
}

// The typed reads look up the key "Coins" and parse its text into a record. If the key is absent,
// the user read calls back with nullopt, while the title read does not call back at all.
TEST_F(Facade, TypedReadsDifferOnAMissingKey) {
    log_in();
    // User data wraps the text in an object with a Value member, whereas title data holds the text
    // directly under the key, as the last two answers show.
    http.answer_data("GetUserData", {{"Data", {{"Coins", {{"Value", R"({"gems":7})"}}}}}});
    http.answer_data("GetUserData", {{"Data", json::object()}});
    http.answer_data("GetTitleData", {{"Data", {{"Other", "{}"}}}});
    http.answer_data("GetTitleData", {{"Data", {{"Coins", R"({"gold":5})"}}}});
    std::vector<std::optional<Coins>> user;
    std::vector<Coins> title;
    Data::GetUserData<Coins>([&](std::optional<Coins> coins) { user.push_back(coins); });
    Data::GetUserData<Coins>([&](std::optional<Coins> coins) { user.push_back(coins); });
    Data::GetTitleData<Coins>([&](Coins coins) { title.push_back(coins); });
    Data::GetTitleData<Coins>([&](Coins coins) { title.push_back(coins); });
    deliver();
    ASSERT_EQ(user.size(), 2u);
    // Members absent from the stored text become 0: {"gems":7} reads as Coins{7, 0, 0}, and
    // {"gold":5} below as Coins{0, 5, 0}.
    EXPECT_EQ(user[0], (Coins{7, 0, 0}));
    EXPECT_EQ(user[1], std::nullopt);
    // Two title reads were sent but one record arrives, because the first answer holds only the
    // key "Other".
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0], (Coins{0, 5, 0}));
    EXPECT_EQ(t.log.texts(), (std::vector<std::string>{"Data Loaded", "No Coins key",
                                                       "No Coins key", "TitleData Loaded"}));
}

// Two kinds of bad content are covered: text that is not JSON, and valid JSON whose gold member is
// a string where an integer is needed.
TEST_F(Facade, AnUnreadableStoredRecordIsAnErrorLineNotACrash) {
    log_in();
    http.answer_data("GetUserData", {{"Data", {{"Coins", {{"Value", "{not json"}}}}}});
    http.answer_data("GetTitleData", {{"Data", {{"Coins", R"({"gold":"many"})"}}}});
    std::vector<std::optional<Coins>> user;
    int title_calls = 0;
    Data::GetUserData<Coins>([&](std::optional<Coins> coins) { user.push_back(coins); });
    Data::GetTitleData<Coins>([&](Coins) { ++title_calls; });
    deliver();
    // For the user read, unreadable content looks the same to the caller as an absent key: one
    // call with nullopt. The error line is what tells them apart.
    EXPECT_EQ(user, (std::vector<std::optional<Coins>>{std::nullopt}));
    EXPECT_EQ(title_calls, 0);
    // The first text includes the JSON parser's own message, so a change in that wording breaks
    // this check. The parser takes the n of "{not json" as the start of a literal and stops at the
    // o, which is column 3.
    EXPECT_EQ(t.log.texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Coins: the stored record cannot be read (not valid JSON: parse error at line "
                  "1, column 3: syntax error while parsing object key - invalid literal; last "
                  "read: '{no'; expected string literal)",
                  "Coins: the stored record cannot be read (gold: expected an integer in "
                  "range, got \"many\")"}));
}

// Both reads hand over a flat text map, although the user form receives each entry wrapped in an
// object with a Value member.
TEST_F(Facade, PublisherDataReadsLogAndHandOverTheirMaps) {
    log_in();
    http.answer_data("GetPublisherData", {{"Data", {{"news", "hello"}}}});
    http.answer_data("GetUserPublisherData", {{"Data", {{"vip", {{"Value", "yes"}}}}}});
    std::vector<TextMap> seen;
    VelmoraServer::PublishData::Client::GetPublishData(
        {"news"}, [&](const TextMap& data) { seen.push_back(data); });
    EXPECT_EQ(http.last_body(), (json{{"Keys", {"news"}}}));
    VelmoraServer::PublishData::Client::GetUserPublisherData(
        "P9", {"vip"}, [&](const TextMap& data) { seen.push_back(data); });
    EXPECT_EQ(http.last_body(), (json{{"Keys", {"vip"}}, {"PlayFabId", "P9"}}));
    deliver();
    // The wrapped {"vip": {"Value": "yes"}} arrives as plain vip = yes, in the same shape as the
    // unwrapped news entry.
    EXPECT_EQ(seen, (std::vector<TextMap>{{{"news", "hello"}}, {{"vip", "yes"}}}));
    EXPECT_EQ(t.log.texts(),
              (std::vector<std::string>{"Gotten Publish Data", "Gotten Publish Data"}));
}

TEST_F(Facade, StatisticsSendOneVersionedUpdateAndLogFailuresAsPlainReports) {
    log_in();
    // The vector records that the callback ran and whether the log already had a line at that
    // moment, which fixes their relative order.
    std::vector<std::string> order;
    http.answer_data("UpdatePlayerStatistics", json::object());
    Statistics::UpdateStatistic("Gold Earned", 0, 1000042, [&] {
        order.push_back("callback");
        order.push_back(t.log.texts().empty() ? "no line yet" : "line first");
    });
    // The innermost braces form one object inside an array, so a single statistic still goes out
    // as a list. Version 0 is sent explicitly and not treated as unset.
    EXPECT_EQ(http.last_body(),
              (json{{"Statistics",
                     {{{"StatisticName", "Gold Earned"}, {"Value", 1000042}, {"Version", 0}}}}}));
    http.answer_error("UpdatePlayerStatistics", 400, "StatisticVersionClosedForWrites", 1271,
                      "closed");
    // This update has a negative value and no callback, so its failure shows up in the log alone.
    Statistics::UpdateStatistic("Gold Earned", 3, -5);
    http.answer_data(
        "GetPlayerStatistics",
        {{"Statistics", {{{"StatisticName", "Gold Earned"}, {"Value", 9}, {"Version", 2}}}}});
    std::vector<StatisticValue> values;
    Statistics::GetStatistics({"Gold Earned"},
                              [&](const std::vector<StatisticValue>& got) { values = got; });
    EXPECT_EQ(http.last_body(), (json{{"StatisticNames", {"Gold Earned"}}}));
    deliver();

    // Here the callback runs before the success line is written, the reverse of the leaderboard
    // reads. Code in the callback must not count on finding that line.
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "no line yet"}));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].Value, 9);
    EXPECT_EQ(values[0].Version, 2u);
    // Levels are compared along with the texts. The failed update is logged as Info, as the bare
    // report with no "Error:" prefix, so a filter on the Error level would not find it.
    EXPECT_EQ(t.log.lines(),
              (std::vector<LogLine>{{LogLevel::Info, "Player statistic(Gold Earned) updated"},
                                    {LogLevel::Info,
                                     "closed (StatisticVersionClosedForWrites 1271, HTTP 400 "
                                     "BadRequest)"},
                                    {LogLevel::Info, "Complete"}}));
}

TEST_F(Facade, LeaderboardOverloadsSendTheirFieldsAndLogTheirLabel) {
    log_in();
    // Each row takes the callback as a parameter, so the loop can pass the same recording lambda
    // to every overload.
    struct Case {
        std::function<void(Leaderboard::LeaderboardCallback)> call;
        std::string method;
        json body;
        std::string line;
    };
    // The order of the numbers changes between overloads, and distinct values make a swap visible.
    // GetLeaderboard("G", 2, 5, 10) means version 2, start 5, count 10, while the longest friends
    // form takes 7, 1, 2 as count 7, version 1, start 2. Fields that an overload does not take are
    // absent from the body, except that the short GetLeaderboard sends StartPosition 0.
    const std::vector<Case> cases = {
        {[](auto cb) { Leaderboard::GetLeaderboard("G", 10, cb, {}); },
         "GetLeaderboard",
         {{"StatisticName", "G"}, {"MaxResultsCount", 10}, {"StartPosition", 0}},
         "Leaderboard(G) gotten"},
        {[](auto cb) { Leaderboard::GetLeaderboard("G", 2, 5, 10, cb); },
         "GetLeaderboard",
         {{"StatisticName", "G"}, {"MaxResultsCount", 10}, {"StartPosition", 5}, {"Version", 2}},
         "Leaderboard(G) gotten"},
        {[](auto cb) { Leaderboard::GetLeaderboardAroundPlayer("G", 1, cb, {}); },
         "GetLeaderboardAroundPlayer",
         {{"StatisticName", "G"}, {"MaxResultsCount", 1}},
         "LeaderboardAroundPlayer(G) gotten"},
        {[](auto cb) { Leaderboard::GetLeaderboardAroundPlayer("P9", "G", 3, cb); },
         "GetLeaderboardAroundPlayer",
         {{"StatisticName", "G"}, {"MaxResultsCount", 3}, {"PlayFabId", "P9"}},
         "LeaderboardAroundPlayer(G) gotten"},
        {[](auto cb) { Leaderboard::GetLeaderboardAroundPlayer("P9", "G", 4, 3, cb); },
         "GetLeaderboardAroundPlayer",
         {{"StatisticName", "G"}, {"MaxResultsCount", 3}, {"PlayFabId", "P9"}, {"Version", 4}},
         "LeaderboardAroundPlayer(G) gotten"},
        {[](auto cb) { Leaderboard::GetFriendsLeaderboard("G", 7, cb); },
         "GetFriendLeaderboard",
         {{"StatisticName", "G"}, {"MaxResultsCount", 7}},
         "FriendLeaderboard(G) gotten"},
        {[](auto cb) { Leaderboard::GetFriendsLeaderboard("G", 1, 2, 7, cb); },
         "GetFriendLeaderboard",
         {{"StatisticName", "G"}, {"MaxResultsCount", 7}, {"Version", 1}, {"StartPosition", 2}},
         "FriendLeaderboard(G) gotten"},
        {[](auto cb) { Leaderboard::GetFriendsLeaderboard("G", 7, true, false, cb); },
         "GetFriendLeaderboard",
         {{"StatisticName", "G"},
          {"MaxResultsCount", 7},
          {"IncludeFacebookFriends", true},
          {"IncludeSteamFriends", false}},
         "FriendLeaderboard(G) gotten"},
        {[](auto cb) { Leaderboard::GetFriendsLeaderboard("G", 7, 1, 2, false, true, cb); },
         "GetFriendLeaderboard",
         {{"StatisticName", "G"},
          {"MaxResultsCount", 7},
          {"Version", 1},
          {"StartPosition", 2},
          {"IncludeFacebookFriends", false},
          {"IncludeSteamFriends", true}},
         "FriendLeaderboard(G) gotten"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each row, since the comparison below expects exactly one line.
        t.log.clear();
        http.answer_data(c.method, {{"Leaderboard",
                                     {{{"DisplayName", "Ana"},
                                       {"PlayFabId", "P9"},
                                       {"Position", 0},
                                       {"StatValue", 1000042}}}}});
        std::vector<PlayerLeaderboardEntry> entries;
        std::vector<std::string> lines_at_callback;
        // The log is copied inside the callback to prove that the label line is written before the
        // entries are handed over. Reading it after deliver() could not show that order.
        c.call([&](const std::vector<PlayerLeaderboardEntry>& got) {
            entries = got;
            lines_at_callback = t.log.texts();
        });
        EXPECT_EQ(method_of_last(), c.method);
        EXPECT_EQ(http.last_body(), c.body) << c.line;
        deliver();
        EXPECT_EQ(lines_at_callback, std::vector<std::string>{c.line});
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].DisplayName, "Ana");
        EXPECT_EQ(entries[0].StatValue, 1000042);
    }
}

TEST_F(Facade, LeaderboardFailuresCallBackOnlyInTheTwoCallbackForms) {
    log_in();
    // Two equal error answers are queued, one for each GetLeaderboard call below.
    http.answer_error("GetLeaderboard", 400, "StatisticNotFound", 1285, "no such statistic");
    http.answer_error("GetLeaderboard", 400, "StatisticNotFound", 1285, "no such statistic");
    http.answer_data("GetLeaderboardAroundPlayer", {{"Leaderboard", json::array()}});
    int empty_lists = 0;
    Leaderboard::GetLeaderboard(
        "G", 10, [&](const auto&) { ++results; }, on_error());
    Leaderboard::GetLeaderboard("G", 10, [&](const auto&) { ++results; }); // no error callback
    // An empty leaderboard is a success: the callback runs with no entries and the error callback
    // is not used.
    Leaderboard::GetLeaderboardAroundPlayer(
        "G", 1, [&](const auto& entries) { empty_lists += entries.empty() ? 1 : 0; }, on_error());
    deliver();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(empty_lists, 1);
    // Both failed reads write the same line, so the log reports a failure whether or not the
    // caller passed an error callback.
    EXPECT_EQ(t.log.texts(LogLevel::Error),
              std::vector<std::string>(2, "Error: no such statistic (StatisticNotFound 1285, "
                                          "HTTP 400 BadRequest)"));
}

// The errors are built directly, without the client, to check how the report text is put together
// when parts of the usual error answer are absent.
TEST(BackendError, AnAnswerThatIsNotTheWrapperStillReports) {
    EXPECT_EQ(BackendError::unreadable(502, "the answer is not JSON (HTTP 502)").report(),
              "the answer is not JSON (HTTP 502) (JsonParseError 3, HTTP 502 UnreadableAnswer)");
    // Valid JSON of the wrong shape, here an array, ends in the same JsonParseError 3 and
    // UnreadableAnswer form as text that is not JSON.
    EXPECT_EQ(BackendError::from_wrapper(500, json::array()).report(),
              "the answer is not a JSON object (JsonParseError 3, HTTP 500 UnreadableAnswer)");
    // With just the error name present, it also serves as the message, the code falls back to 0,
    // and no status word follows 403.
    EXPECT_EQ(BackendError::from_wrapper(403, {{"error", "NotAuthorized"}}).report(),
              "NotAuthorized (NotAuthorized 0, HTTP 403)");
}

} // namespace
