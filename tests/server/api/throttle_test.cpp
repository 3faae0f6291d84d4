// Throttled logins and registrations, per client address and per account, and the cap on a
// player's live sessions. The fixture's clock stands still unless a test moves it.
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;

// Exercises the login limits with small numbers so that a few calls reach them. Each test chooses
// the sender through client_address, spends an allowance with failed logins or new accounts, and
// then expects a refusal even for a request that would otherwise succeed. Room comes back
// gradually as the fixture's clock moves: 60 seconds divided by the limit for each further
// attempt.
class Throttle : public ApiFixture {
protected:
    Throttle() {
        // Over the 60 second window, 3 failures per address give back one attempt every 20
        // seconds, and 5 per account one every 12.
        settings.throttle.failed_logins_per_address = 3;
        settings.throttle.failed_logins_per_account = 5;
        settings.throttle.accounts_per_address = 2;
        settings.throttle.window = std::chrono::seconds(60);
    }

    void register_alice() {
        ASSERT_EQ(call("Client/RegisterPlayFabUser", {{"Username", "alice"},
                                                      {"Email", "alice@example.org"},
                                                      {"Password", "correct horse"}})
                      .status,
                  200);
    }

    Answer login_alice(const std::string& password, const std::string& from) {
        // The address stays set after the call, so later calls in the same test come from it too.
        client_address = from;
        return call("Client/LoginWithPlayFab", {{"Username", "alice"}, {"Password", password}});
    }

    static void expect_throttled(const Answer& answer) {
        expect_error(answer, "APIClientRequestRateLimitExceeded", 429);
        EXPECT_EQ(answer.error_code(), 1199);
        // The default of 0 makes an answer without the field fail.
        EXPECT_GT(answer.body.value("retryAfterSeconds", 0), 0) << answer.body.dump();
    }
};

TEST_F(Throttle, AGuessingAddressIsRefusedWhileTheOwnerLogsInFromAnother) {
    register_alice();
    // These use up the address's 3 failures but only 3 of the account's 5, which is why the owner
    // still gets in from elsewhere below.
    for (int i = 0; i < 3; ++i) {
        expect_error(login_alice("guess", "127.0.0.2"), "InvalidUsernameOrPassword");
    }
    // The right password is refused as well, so a throttled guesser cannot learn from the answer
    // that a guess was correct.
    const Answer refused = login_alice("correct horse", "127.0.0.2");
    expect_throttled(refused);
    EXPECT_EQ(refused.body["retryAfterSeconds"], 20); // room for one more every 60 s / 3
    client_address = "127.0.0.2";
    // Another route and another identity, same refusal: this limit belongs to the address.
    expect_throttled(call("Client/LoginWithCustomID", {{"CustomId", "x"}}));

    EXPECT_EQ(login_alice("correct horse", "203.0.113.7").status, 200);
    // Twenty seconds make room for one failure. The first guess is judged and found wrong, which
    // spends it, and the second is throttled.
    now += std::chrono::seconds(20);
    expect_error(login_alice("guess", "127.0.0.2"), "InvalidUsernameOrPassword");
    expect_throttled(login_alice("guess", "127.0.0.2"));
}

TEST_F(Throttle, UnknownIdentitiesCountAsFailuresAndSuccessesDoNot) {
    register_alice();
    client_address = "192.0.2.1";
    // Five successes exceed the limit of 3 failures per address, so counting them would refuse the
    // fourth.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(login_alice("correct horse", "192.0.2.1").status, 200) << i;
    }
    // Three unknown identities on three different routes add up to one count for the address.
    expect_error(call("Client/LoginWithCustomID", {{"CustomId", "nobody"}}), "AccountNotFound");
    expect_error(
        call("Client/LoginWithEmailAddress", {{"Email", "x@example.org"}, {"Password", "secret1"}}),
        "AccountNotFound");
    expect_error(call("Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", "nobody"}}),
                 "AccountNotFound");
    expect_throttled(login_alice("correct horse", "192.0.2.1"));
}

TEST_F(Throttle, AnAccountGuessedFromManyAddressesIsRefusedEvenWithItsPassword) {
    register_alice();
    // Each address fails once, well under its own limit, so only the account's count reaches 5.
    for (int i = 0; i < 5; ++i) {
        expect_error(login_alice("guess", "198.51.100." + std::to_string(i)),
                     "InvalidUsernameOrPassword");
    }
    expect_throttled(login_alice("correct horse", "198.51.100.99"));
    // Loopback is exempt from the address limit only; the account's limit still holds there.
    expect_throttled(login_alice("correct horse", "127.0.0.1")); // this machine too
    client_address = "198.51.100.99";
    // Logging in by email reaches the same count, which follows the account and not the name
    // typed.
    expect_throttled(call("Client/LoginWithEmailAddress",
                          {{"Email", "alice@example.org"}, {"Password", "correct horse"}}));
    // 60 s / 5 = 12 s, enough for one more attempt.
    now += std::chrono::seconds(12);
    EXPECT_EQ(login_alice("correct horse", "198.51.100.99").status, 200);
}

TEST_F(Throttle, AnAddressCreatesOnlySoManyAccountsCountingOnlyThoseCreated) {
    client_address = "192.0.2.1";
    ASSERT_EQ(call("Client/RegisterPlayFabUser",
                   {{"Username", "alice"}, {"Email", "alice@example.org"}, {"Password", "secret1"}})
                  .status,
              200);
    // The duplicate name creates nothing. If it counted, it would be the second of 2 and the phone
    // account below would be refused.
    expect_error(
        call("Client/RegisterPlayFabUser",
             {{"Username", "alice"}, {"Email", "other@example.org"}, {"Password", "secret1"}}),
        "UsernameNotAvailable");
    ASSERT_EQ(
        call("Client/LoginWithCustomID", {{"CustomId", "phone"}, {"CreateAccount", true}}).status,
        200);
    EXPECT_EQ(call("Client/LoginWithCustomID", {{"CustomId", "phone"}}).status, 200)
        << "logging in to an account made earlier creates nothing";
    // Alice and phone have used up both creations. Login with CreateAccount and registration draw
    // on the same allowance, so both are refused.
    expect_throttled(
        call("Client/LoginWithCustomID", {{"CustomId", "tablet"}, {"CreateAccount", true}}));
    expect_throttled(
        call("Client/RegisterPlayFabUser",
             {{"Username", "bob"}, {"Email", "bob@example.org"}, {"Password", "secret1"}}));
    client_address = "127.0.0.1"; // the refused creation made no account
    expect_error(call("Client/LoginWithCustomID", {{"CustomId", "tablet"}}), "AccountNotFound");
}

TEST_F(Throttle, ThisMachineIsNotLimitedPerAddressUnlessTheSettingsSaySo) {
    // Ten failures and ten new accounts, past the limits of 3 and 2, with the clock standing
    // still.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        expect_error(call("Client/LoginWithCustomID", {{"CustomId", "nobody"}}), "AccountNotFound");
        EXPECT_EQ(call("Client/LoginWithCustomID",
                       {{"CustomId", "p" + std::to_string(i)}, {"CreateAccount", true}})
                      .status,
                  200);
    }
    client_address = "::1";
    expect_error(call("Client/LoginWithCustomID", {{"CustomId", "nobody"}}), "AccountNotFound");

    // With the exemptions emptied, loopback is limited like other addresses. The three failures
    // allowed after reopen show that the ten before it are not counted.
    settings.throttle.unthrottled_addresses.clear();
    reopen();
    client_address = "127.0.0.1";
    for (int i = 0; i < 3; ++i) {
        expect_error(call("Client/LoginWithCustomID", {{"CustomId", "nobody"}}), "AccountNotFound");
    }
    // The account p0 was created in the first loop, so without the throttle this login would
    // succeed.
    expect_throttled(call("Client/LoginWithCustomID", {{"CustomId", "p0"}}));
}

TEST_F(Throttle, ALoginPastTheSessionCapEndsTheOldestSession) {
    // Set before the test's first request; tests that change a setting after requests call reopen.
    settings.sessions_per_player = 2;
    std::vector<Player> sessions;
    for (int i = 0; i < 3; ++i) {
        sessions.push_back(login("alice"));
        // Gives each login its own time, so that which session is oldest is never a tie. With a
        // cap of 2, the third login ends sessions[0] and leaves the other two.
        now += std::chrono::seconds(1);
    }
    expect_error(call("Client/GetUserData", json::object(), sessions[0].ticket), "NotAuthenticated",
                 401);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(call("Client/GetUserData", json::object(), sessions[i].ticket).status, 200) << i;
    }
    EXPECT_EQ(call("Client/GetUserData", json::object(), login("bob").ticket).status, 200)
        << "another player's sessions are their own";
    // Bob's login came in between. A cap counted across players would have ended this session.
    EXPECT_EQ(call("Client/GetUserData", json::object(), sessions[1].ticket).status, 200);
}

} // namespace
