// Logging in: by custom id and device id (creating accounts on request), by email or username
// with a password, registration, account linking, and the title id check.
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;

class Login : public ApiFixture {};

TEST_F(Login, CustomIdCreatesTheAccountOnceAndLogsInToItAfterwards) {
    const Answer first =
        call("Client/LoginWithCustomID", {{"CustomId", "device-1"}, {"CreateAccount", true}});
    ASSERT_EQ(first.status, 200) << first.body.dump();
    const json& created = first.data();
    EXPECT_TRUE(created["NewlyCreated"].get<bool>());
    EXPECT_EQ(created["LastLoginTime"], "2024-05-01T12:00:00.000Z");
    EXPECT_GE(created["SessionTicket"].get<std::string>().size(), 32u);
    EXPECT_EQ(created["EntityToken"]["TokenExpiration"], "2024-05-02T12:00:00.000Z");
    EXPECT_EQ(created["EntityToken"]["Entity"]["Type"], "title_player_account");
    EXPECT_NE(created["EntityToken"]["Entity"]["Id"], created["PlayFabId"]);

    now += std::chrono::hours(1);
    const Answer again = call("Client/LoginWithCustomID", {{"CustomId", "device-1"}});
    ASSERT_EQ(again.status, 200);
    EXPECT_FALSE(again.data()["NewlyCreated"].get<bool>());
    EXPECT_EQ(again.data()["PlayFabId"], created["PlayFabId"]);
    EXPECT_EQ(again.data()["LastLoginTime"], "2024-05-01T12:00:00.000Z");
    EXPECT_NE(again.data()["SessionTicket"], created["SessionTicket"]);
}

TEST_F(Login, AnUnknownIdentityWithoutCreateAccountIsNotFound) {
    for (const auto& [route, field] :
         {std::pair{"Client/LoginWithCustomID", "CustomId"},
          std::pair{"Client/LoginWithAndroidDeviceID", "AndroidDeviceId"}}) {
        SCOPED_TRACE(route);
        const Answer answer = call(route, {{field, "unknown"}, {"CreateAccount", false}});
        expect_error(answer, "AccountNotFound");
        EXPECT_EQ(answer.error_code(), 1001);
    }
}

TEST_F(Login, EveryLoginRefusesAnotherTitleAndCreatesNothing) {
    const json other = "OTHER";
    const std::vector<std::pair<std::string, json>> logins = {
        {"Client/LoginWithCustomID", {{"CustomId", "c"}, {"CreateAccount", true}}},
        {"Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", "d"}, {"CreateAccount", true}}},
        {"Client/LoginWithEmailAddress", {{"Email", "a@b.org"}, {"Password", "secret1"}}},
        {"Client/LoginWithPlayFab", {{"Username", "alice"}, {"Password", "secret1"}}},
        {"Client/RegisterPlayFabUser",
         {{"Username", "alice"}, {"Email", "a@b.org"}, {"Password", "secret1"}}},
    };
    for (auto [route, body] : logins) {
        SCOPED_TRACE(route);
        body["TitleId"] = other;
        const Answer answer = call(route, body);
        expect_error(answer, "InvalidTitleId");
        EXPECT_EQ(answer.error_code(), 1004);
    }
    expect_error(call("Client/LoginWithCustomID", {{"CustomId", "c"}}), "AccountNotFound");
    expect_error(call("Client/LoginWithPlayFab", {{"Username", "alice"}, {"Password", "secret1"}}),
                 "AccountNotFound");
    EXPECT_EQ(call("Client/LoginWithCustomID", {{"CustomId", "c"}, {"TitleId", settings.title_id}})
                  .error(),
              "AccountNotFound");
}

TEST_F(Login, ARegisteredAccountLogsInByEmailOrUsernameWithItsPassword) {
    const Answer registered = call(
        "Client/RegisterPlayFabUser",
        {{"Username", "Alice"}, {"Email", "alice@example.org"}, {"Password", "correct horse"}});
    ASSERT_EQ(registered.status, 200) << registered.body.dump();
    EXPECT_EQ(registered.data()["Username"], "Alice");
    EXPECT_TRUE(registered.data().contains("SessionTicket"));
    const json id = registered.data()["PlayFabId"];

    const Answer by_email = call("Client/LoginWithEmailAddress",
                                 {{"Email", "alice@example.org"}, {"Password", "correct horse"}});
    ASSERT_EQ(by_email.status, 200);
    EXPECT_EQ(by_email.data()["PlayFabId"], id);
    EXPECT_FALSE(by_email.data()["NewlyCreated"].get<bool>());
    const Answer by_name =
        call("Client/LoginWithPlayFab", {{"Username", "alice"}, {"Password", "correct horse"}});
    ASSERT_EQ(by_name.status, 200);
    EXPECT_EQ(by_name.data()["PlayFabId"], id);

    const Answer wrong_email = call("Client/LoginWithEmailAddress",
                                    {{"Email", "alice@example.org"}, {"Password", "wrong one"}});
    expect_error(wrong_email, "InvalidEmailOrPassword");
    EXPECT_EQ(wrong_email.error_code(), 1142);
    const Answer wrong_name =
        call("Client/LoginWithPlayFab", {{"Username", "Alice"}, {"Password", "wrong one"}});
    expect_error(wrong_name, "InvalidUsernameOrPassword");
    EXPECT_EQ(wrong_name.error_code(), 1003);
    expect_error(call("Client/LoginWithEmailAddress",
                      {{"Email", "bob@example.org"}, {"Password", "correct horse"}}),
                 "AccountNotFound");
}

TEST_F(Login, RegistrationRefusesTakenNamesAndInvalidFields) {
    ASSERT_EQ(call("Client/RegisterPlayFabUser",
                   {{"Username", "alice"}, {"Email", "alice@example.org"}, {"Password", "secret1"}})
                  .status,
              200);
    expect_error(
        call("Client/RegisterPlayFabUser",
             {{"Username", "ALICE"}, {"Email", "other@example.org"}, {"Password", "secret1"}}),
        "UsernameNotAvailable");
    expect_error(
        call("Client/RegisterPlayFabUser",
             {{"Username", "bob"}, {"Email", "Alice@Example.org"}, {"Password", "secret1"}}),
        "EmailAddressNotAvailable");

    const std::vector<std::pair<json, std::string>> invalid = {
        {{{"Username", "bob"}, {"Email", "bob@example.org"}, {"Password", "short"}}, "Password"},
        {{{"Username", "b"}, {"Email", "bob@example.org"}, {"Password", "secret1"}}, "Username"},
        {{{"Username", "bob smith"}, {"Email", "bob@example.org"}, {"Password", "secret1"}},
         "Username"},
        {{{"Username", "bob"}, {"Email", "not-an-email"}, {"Password", "secret1"}}, "Email"},
        {{{"Username", "bob"}, {"Password", "secret1"}}, "Email"},
    };
    for (const auto& [body, field] : invalid) {
        SCOPED_TRACE(body.dump());
        const Answer answer = call("Client/RegisterPlayFabUser", body);
        expect_error(answer, "InvalidParams");
        EXPECT_TRUE(answer.body["errorDetails"].contains(field)) << answer.body.dump();
    }
    EXPECT_EQ(call("Client/RegisterPlayFabUser", {{"Email", "carol@example.org"},
                                                  {"Password", "secret1"},
                                                  {"RequireBothUsernameAndEmail", false}})
                  .status,
              200);
}

TEST_F(Login, AndroidDevicesLinkToOnePlayerAndMoveOnlyWithForceLink) {
    const Player alice = login("alice");
    const Player bob = login("bob");
    ASSERT_EQ(
        call("Client/LinkAndroidDeviceID", {{"AndroidDeviceId", "phone"}}, alice.ticket).status,
        200);
    EXPECT_EQ(
        call("Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone"}}).data()["PlayFabId"],
        alice.playfab_id);

    const Answer claimed =
        call("Client/LinkAndroidDeviceID", {{"AndroidDeviceId", "phone"}}, bob.ticket);
    expect_error(claimed, "LinkedDeviceAlreadyClaimed");
    EXPECT_EQ(claimed.error_code(), 1118);
    ASSERT_EQ(call("Client/LinkAndroidDeviceID",
                   {{"AndroidDeviceId", "phone"}, {"ForceLink", true}}, bob.ticket)
                  .status,
              200);
    EXPECT_EQ(
        call("Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone"}}).data()["PlayFabId"],
        bob.playfab_id);

    expect_error(call("Client/UnlinkAndroidDeviceID", {{"AndroidDeviceId", "phone"}}, alice.ticket),
                 "AccountNotLinked");
    // Without an id the device used last is unlinked.
    ASSERT_EQ(call("Client/UnlinkAndroidDeviceID", json::object(), bob.ticket).status, 200);
    expect_error(call("Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone"}}),
                 "AccountNotFound");
    expect_error(call("Client/UnlinkAndroidDeviceID", json::object(), bob.ticket),
                 "AccountNotLinked");
}

TEST_F(Login, FacebookLinksNeedATokenAndAreRefusedAsUnverifiable) {
    const Player alice = login("alice");
    const Answer missing = call("Client/LinkFacebookAccount", json::object(), alice.ticket);
    expect_error(missing, "InvalidParams");
    EXPECT_TRUE(missing.body["errorDetails"].contains("AccessToken"));
    const Answer refused =
        call("Client/LinkFacebookAccount", {{"AccessToken", "EAAB..."}}, alice.ticket);
    expect_error(refused, "InvalidFacebookToken");
    EXPECT_EQ(refused.error_code(), 1013);
}

} // namespace
