// The facade's account and friends group against a scripted HTTP client: what each operation
// sends, its log lines and which callbacks run.
#include "tests/game/backend/facade_fixture.h"

namespace {

using namespace facade_testing;
using engine::LogLevel;
namespace User = VelmoraServer::User::Client;

// The constructor logs in, so each test starts with a session and with one result already counted.
// The two helpers split the log by level, so the tests can check successes and failures
// separately.
struct UserFacade : Facade {
    UserFacade() { log_in(); }
    std::vector<std::string> info_lines() const { return t.log.texts(LogLevel::Info); }
    std::vector<std::string> error_lines() const { return t.log.texts(LogLevel::Error); }
};

// As in the login table, whole bodies are compared and nothing is delivered. Fields a caller did
// not supply must be absent, not sent as empty strings.
TEST_F(UserFacade, EveryOperationSendsExactlyItsFields) {
    // A profile request spells out every flag, 14 off and 3 on, and does not leave the false ones
    // to the server's defaults. A flag added to the request has to be added here as well.
    json constraints = json::object();
    for (const char* off : {"ShowAvatarUrl", "ShowBannedUntil", "ShowCampaignAttributions",
                            "ShowContactEmailAddresses", "ShowCreated", "ShowExperimentVariants",
                            "ShowLinkedAccounts", "ShowMemberships", "ShowOrigination",
                            "ShowPushNotificationRegistrations", "ShowStatistics", "ShowTags",
                            "ShowTotalValueToDateInUsd", "ShowValuesToDate"}) {
        constraints[off] = false;
    }
    for (const char* on : {"ShowDisplayName", "ShowLastLogin", "ShowLocations"}) {
        constraints[on] = true;
    }
    struct Case {
        std::function<void()> call;
        std::string method;
        json body;
    };
    // The single-field lookups and friend calls send just their own field, while the combined
    // forms send all three. The display name keeps its outer spaces, and an event without data
    // still carries an empty Body object.
    const std::vector<Case> cases = {
        {[] { User::UpdateDisplayName(" Rose "); },
         "UpdateUserTitleDisplayName",
         {{"DisplayName", " Rose "}}},
        {[] { User::GetAccountInfo([](const UserAccountInfo&) {}); }, "GetAccountInfo",
         json::object()},
        {[] { User::GetAccountInfo("P1", "a@b.org", "ana", {}); },
         "GetAccountInfo",
         {{"PlayFabId", "P1"}, {"Email", "a@b.org"}, {"Username", "ana"}}},
        {[] { User::GetAccountInfoByPlayFabID("P1", {}); },
         "GetAccountInfo",
         {{"PlayFabId", "P1"}}},
        {[] { User::GetAccountInfoByEmail("a@b.org", {}); },
         "GetAccountInfo",
         {{"Email", "a@b.org"}}},
        {[] { User::GetAccountInfoByUsername("ana", {}); },
         "GetAccountInfo",
         {{"Username", "ana"}}},
        {[] { User::GetProfile("P1", {}); },
         "GetPlayerProfile",
         {{"PlayFabId", "P1"}, {"ProfileConstraints", constraints}}},
        {[] {
             User::GetPlayFabIDsFromFacebookIDs({"f1", "f2"}, {});
         },
         "GetPlayFabIDsFromFacebookIDs",
         {{"FacebookIDs", {"f1", "f2"}}}},
        {[] { User::AddPassword("ana", "pw-123456", "a@b.org"); },
         "AddUsernamePassword",
         {{"Username", "ana"}, {"Password", "pw-123456"}, {"Email", "a@b.org"}}},
        {[] { User::AddOrUpdateEmail("a@b.org"); },
         "AddOrUpdateContactEmail",
         {{"EmailAddress", "a@b.org"}}},
        {[] { User::RemoveEmail(); }, "RemoveContactEmail", json::object()},
        {[] { User::AddFriend("P2", "b@c.org", "ben"); },
         "AddFriend",
         {{"FriendPlayFabId", "P2"}, {"FriendEmail", "b@c.org"}, {"FriendUsername", "ben"}}},
        {[] { User::AddFriendByPlayFabID("P2"); }, "AddFriend", {{"FriendPlayFabId", "P2"}}},
        {[] { User::AddFriendByEmail("b@c.org"); }, "AddFriend", {{"FriendEmail", "b@c.org"}}},
        {[] { User::AddFriendByUsername("ben"); }, "AddFriend", {{"FriendUsername", "ben"}}},
        {[] { User::RemoveFriend("P2"); }, "RemoveFriend", {{"FriendPlayFabId", "P2"}}},
        {[] { User::SetFriendTags("P2", {"guild"}); },
         "SetFriendTags",
         {{"FriendPlayFabId", "P2"}, {"Tags", {"guild"}}}},
        {[] { User::GetFriends(true, false, {}); },
         "GetFriendsList",
         {{"IncludeSteamFriends", true}, {"IncludeFacebookFriends", false}}},
        {[] {
             // Event values keep their JSON types, 4 as a number and "cell:3" as a string, and sit
             // under Body, apart from the event name.
             User::UserEvent("merged", {{"level", 4}, {"where", "cell:3"}});
         },
         "WritePlayerEvent",
         {{"EventName", "merged"}, {"Body", {{"level", 4}, {"where", "cell:3"}}}}},
        {[] { User::UserEvent("opened", {}); },
         "WritePlayerEvent",
         {{"EventName", "opened"}, {"Body", json::object()}}},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(method_of_last(), c.method);
        EXPECT_EQ(http.last_body(), c.body) << c.method;
        // The ticket comes from the login in the constructor. Each operation has to send it,
        // including those whose body is empty.
        EXPECT_EQ(http.header(http.requests().back(), "X-Authorization"), "A1B2C3-secret-ticket");
    }
}

// The steps share one vector, so the listener, the result callback and the error callback can be
// checked for order as well as for having run.
TEST_F(UserFacade, ANewDisplayNameIsLoggedAsReturnedAndHandedOnBeforeTheCallback) {
    std::vector<std::string> order;
    // The listener receives a string_view and copies it into a std::string, because the viewed
    // text need not outlast the call.
    const engine::Connection profile = client.onDisplayNameChanged.connect(
        [&](std::string_view name) { order.push_back("name:" + std::string(name)); });
    http.answer_data("UpdateUserTitleDisplayName", {{"DisplayName", "  Rose  "}});
    User::UpdateDisplayName(
        "  Rose  ", [&] { order.push_back("result"); }, on_error());
    deliver();
    EXPECT_EQ(order, (std::vector<std::string>{"name:  Rose  ", "result"}));
    // Three spaces stand before Rose: one from the sentence and two from the name, which is logged
    // without trimming.
    EXPECT_EQ(info_lines(), std::vector<std::string>{"The player's display name is now:   Rose  "});
    EXPECT_EQ(console.texts(),
              std::vector<std::string>{"0. The player's display name is now:   Rose  "});

    // A refused name is an error line and the error callback; the profile hears nothing.
    order.clear();
    http.answer_error("UpdateUserTitleDisplayName", 400, "NameNotAvailable", 1058,
                      "Name not available");
    // The error callback appends to the vector, so the check below also proves that the name
    // listener stayed silent.
    User::UpdateDisplayName("Lily", on_result(), [&] { order.push_back("error"); });
    deliver();
    EXPECT_EQ(order, std::vector<std::string>{"error"});
    ASSERT_EQ(error_lines().size(), 1u);
    EXPECT_TRUE(error_lines()[0].starts_with("Name not available (NameNotAvailable 1058"))
        << error_lines()[0];

    // Without callbacks both outcomes run to the end.
    http.answer_data("UpdateUserTitleDisplayName", {{"DisplayName", "Iris"}});
    // The listener is still connected, so it hears the new name even though the caller passed no
    // callback.
    User::UpdateDisplayName("Iris");
    http.refuse("UpdateUserTitleDisplayName");
    User::UpdateDisplayName("Iris");
    deliver();
    // The vector was not cleared after the refused Lily, so "error" is still its first entry. The
    // accepted Iris adds one entry and the refused one adds nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"error", "name:Iris"}));
}

// The answers are partial on purpose, to show that nested objects, lists and times are read and
// that absent members stay unset.
TEST_F(UserFacade, AccountInfoAndProfilesAreReadIntoTheirRecords) {
    http.answer_data(
        "GetAccountInfo",
        {{"AccountInfo",
          {{"PlayFabId", "A1B2C3"},
           {"Username", "ana"},
           {"Created", "2024-05-01T12:00:00.000Z"},
           {"TitleInfo", {{"DisplayName", "Ana G"}, {"LastLogin", "2024-05-02T08:00:00Z"}}},
           {"PrivateInfo", {{"Email", "ana@example.org"}}}}}});
    // The record lives outside the lambda because the callback runs later, inside deliver(), and
    // the checks come after that.
    UserAccountInfo info;
    User::GetAccountInfo([&](const UserAccountInfo& read) { info = read; }, on_error());
    http.answer_data("GetPlayerProfile",
                     {{"PlayerProfile",
                       {{"PlayerId", "P9"},
                        {"DisplayName", "Ben"},
                        {"Locations", {{{"CountryCode", "ES"}, {"City", "Vigo"}}}}}}});
    PlayerProfileModel profile;
    User::GetProfile("P9", [&](const PlayerProfileModel& read) { profile = read; });
    deliver();

    EXPECT_EQ(info.PlayFabId, "A1B2C3");
    EXPECT_EQ(info.Username, "ana");
    EXPECT_EQ(info.TitleInfo.DisplayName, "Ana G");
    EXPECT_EQ(info.PrivateInfo.Email, "ana@example.org");
    // The answer's time has a fraction of .000 and the expected text has none, yet both must give
    // the same instant.
    EXPECT_EQ(info.Created, parse_utc_time("2024-05-01T12:00:00Z"));
    EXPECT_EQ(info.TitleInfo.LastLogin, parse_utc_time("2024-05-02T08:00:00Z"));
    // TitleInfo came without Created, so the optional stays empty. The Created value of the
    // enclosing account must not leak into it.
    EXPECT_FALSE(info.TitleInfo.Created.has_value());
    EXPECT_EQ(profile.PlayerId, "P9");
    ASSERT_EQ(profile.Locations.size(), 1u);
    EXPECT_EQ(profile.Locations[0].City, "Vigo");
    // The account line is a fixed text, while the profile line ends with the display name taken
    // from the answer.
    EXPECT_EQ(info_lines(),
              (std::vector<std::string>{"Info retrived.",
                                        "The player's DisplayName profile data is: Ben"}));
    EXPECT_EQ(errors, 0);
}

// Each operation is called twice, once with an error callback and once without, to separate the
// callback from the log line.
TEST_F(UserFacade, OnlyTheTwoCallbackAccountReadAndTheFacebookLookupReportFailures) {
    // Both account reads use the same method name, so one error answer is queued for each.
    for (int i = 0; i < 2; ++i) {
        http.answer_error("GetAccountInfo", 400, "AccountNotFound", 1001, "User not found");
    }
    User::GetAccountInfo([&](const UserAccountInfo&) { ++results; }, on_error());
    User::GetAccountInfoByUsername("nobody", [&](const UserAccountInfo&) { ++results; });
    http.refuse("GetPlayFabIDsFromFacebookIDs");
    User::GetPlayFabIDsFromFacebookIDs({"f1"}, {}, on_error());
    http.refuse("GetPlayFabIDsFromFacebookIDs");
    User::GetPlayFabIDsFromFacebookIDs({"f1"}, {}); // no error callback: no fault
    deliver();
    // One error comes from the account read with two callbacks and one from the first Facebook
    // lookup.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(results, 1); // the login's only
    // Two report lines for the account reads, none for the silent lookup.
    ASSERT_EQ(error_lines().size(), 2u);
    EXPECT_TRUE(error_lines()[0].starts_with("User not found (AccountNotFound 1001"));
    EXPECT_TRUE(info_lines().empty());

    http.answer_data("GetPlayFabIDsFromFacebookIDs",
                     {{"Data", {{{"FacebookId", "f1"}, {"PlayFabId", "P1"}}}}});
    std::vector<FacebookPlayFabIdPair> pairs;
    // A successful lookup is as quiet in the log as a failed one; the pairs reach the caller
    // through the callback alone.
    User::GetPlayFabIDsFromFacebookIDs(
        {"f1"}, [&](const std::vector<FacebookPlayFabIdPair>& read) { pairs = read; });
    deliver();
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].PlayFabId, "P1");
    EXPECT_TRUE(info_lines().empty());
}

// None of these calls takes a callback, so the log lines are their whole visible result. The first
// half covers success, the second failure.
TEST_F(UserFacade, CredentialFriendAndEventOperationsOnlyLog) {
    http.answer_data("AddUsernamePassword", {{"Username", "ana"}});
    User::AddPassword("ana", "pw-secret-1", "a@b.org");
    http.answer_data("AddOrUpdateContactEmail", json::object());
    User::AddOrUpdateEmail("a@b.org");
    http.answer_data("RemoveContactEmail", json::object());
    User::RemoveEmail();
    http.answer_data("AddFriend", {{"Created", true}});
    User::AddFriendByUsername("ben");
    // Created false is still a successful answer. It gives an info line ending in False, not an
    // error.
    http.answer_data("AddFriend", {{"Created", false}});
    User::AddFriendByEmail("b@c.org");
    http.answer_data("RemoveFriend", json::object());
    User::RemoveFriend("P2");
    http.answer_data("SetFriendTags", json::object());
    // An empty tag list is accepted and logged like any other.
    User::SetFriendTags("P2", {});
    http.answer_data("WritePlayerEvent", {{"EventId", "e1"}});
    User::UserEvent("merged", {});
    deliver();
    // Eight operations leave seven lines, because a recorded event writes none.
    EXPECT_EQ(info_lines(),
              (std::vector<std::string>{"The player's password added. User: ana",
                                        "The player's email updated.", "Email removed.",
                                        "Friend added: True", "Friend added: False",
                                        "Friend removed.", "Friend tagged"}));
    for (const std::string& line : t.log.texts(LogLevel::Info)) {
        // The password line names the user, so this makes sure the password sent with that name
        // did not follow it into the log.
        EXPECT_EQ(line.find("pw-secret-1"), std::string::npos);
    }

    // Every failure is the report alone as an error line, except the event's: nothing at all.
    http.answer_error("AddFriend", 400, "InvalidParams", 1000, "Invalid input parameters");
    // Empty strings are not rejected on the client side: the request goes out, and the error
    // answer produces the line.
    User::AddFriend("", "", "");
    http.answer_error("SetFriendTags", 400, "AccountNotFound", 1001, "Not on the friend list");
    User::SetFriendTags("P3", {"x"});
    http.refuse("WritePlayerEvent");
    User::UserEvent("merged", {});
    // Clearing here, after the sends and before the delivery, drops the lines of the first half,
    // so the counts below belong to the three failures alone.
    t.log.clear();
    deliver();
    ASSERT_EQ(error_lines().size(), 2u);
    EXPECT_TRUE(error_lines()[0].starts_with("Invalid input parameters (InvalidParams 1000"));
    EXPECT_TRUE(error_lines()[1].starts_with("Not on the friend list (AccountNotFound 1001"));
    EXPECT_TRUE(info_lines().empty());
}

// The two friends carry different optional fields, so the test also shows what a record holds when
// a field was not sent.
TEST_F(UserFacade, FriendsAreLoggedThenHandedOver) {
    http.answer_data("GetFriendsList",
                     {{"Friends",
                       {{{"FriendPlayFabId", "P2"}, {"Username", "ben"}, {"Tags", {"guild"}}},
                        {{"FriendPlayFabId", "P3"}, {"TitleDisplayName", "Cy"}}}}});
    std::vector<FriendInfo> friends;
    bool logged_first = false;
    User::GetFriends(false, true, [&](const std::vector<FriendInfo>& read) {
        friends = read;
        // The log is read inside the callback and must already hold exactly this one line, so the
        // list is logged before it is handed over.
        logged_first = info_lines() == std::vector<std::string>{"Friends gotten"};
    });
    deliver();
    EXPECT_TRUE(logged_first);
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0].Tags, std::vector<std::string>{"guild"});
    EXPECT_EQ(friends[1].TitleDisplayName, "Cy");
    // The second friend came without Tags, which reads as an empty list and not as a failure.
    EXPECT_TRUE(friends[1].Tags.empty());

    http.answer_error("GetFriendsList", 401, "NotAuthenticated", 1074, "Log in again");
    // This form takes no error callback, so a failed read leaves the caller without any call and
    // shows up as one error line.
    User::GetFriends(true, true, [&](const std::vector<FriendInfo>&) { ++results; });
    deliver();
    EXPECT_EQ(results, 1); // the login's only
    EXPECT_EQ(error_lines().size(), 1u);
}

} // namespace
