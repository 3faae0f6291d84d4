// Who may call what: session tickets (and their expiry), the operator key, secrets kept out of
// the database, and players confined to their own data.
#include "tests/server/api/api_fixture.h"

#include "server/api/route_table.h"

namespace {

using namespace api_testing;

// Sends requests with missing, unknown, expired or misplaced credentials and compares the
// refusals: NotAuthenticated for tickets, NotAuthorized for the operator key, both with status
// 401. Expiry is reached by moving the fixture's clock, now, and the storage test searches the raw
// database bytes. The operator test changes the settings and then calls reopen, so that the
// service runs with the changed key.
class Security : public ApiFixture {};

TEST_F(Security, EveryPlayerRouteRefusesAMissingOrUnknownTicket) {
    // With one live session present, an unknown ticket must be refused for not matching it, not
    // because there are no sessions.
    login("someone");
    // Walking the table covers a new Player route without editing this test. Each gets an empty
    // body, so the ticket has to be judged before any required field.
    for (const backend_service::Route& route : backend_service::route_table()) {
        if (route.access != backend_service::RouteAccess::Player) {
            continue;
        }
        for (const std::string ticket : {"", "0123456789abcdef0123456789abcdef"}) {
            SCOPED_TRACE(std::string(route.path) + " with ticket '" + ticket + "'");
            const Answer answer = call(std::string(route.path), json::object(), ticket);
            expect_error(answer, "NotAuthenticated", 401);
            EXPECT_EQ(answer.error_code(), 1074);
        }
    }
}

TEST_F(Security, TicketsExpireAfterTheirLifetime) {
    const Player alice = login("alice");
    // The ticket works at 23:59:59 and is refused one second later, at exactly 24 hours. The
    // successful read in between does not prolong it.
    now += std::chrono::hours(24) - std::chrono::seconds(1);
    EXPECT_EQ(call("Client/GetUserData", json::object(), alice.ticket).status, 200);
    now += std::chrono::seconds(1);
    expect_error(call("Client/GetUserData", json::object(), alice.ticket), "NotAuthenticated", 401);
    // A new login gives a new ticket that works again.
    EXPECT_EQ(call("Client/GetUserData", json::object(), login("alice").ticket).status, 200);
}

TEST_F(Security, SecretsNeverReachTheDatabaseInTheClear) {
    const Answer registered = call(
        "Client/RegisterPlayFabUser",
        {{"Username", "alice"}, {"Email", "alice@example.org"}, {"Password", "hunter2-secret"}});
    ASSERT_EQ(registered.status, 200);
    const Player bob = login("bob");
    const std::string bytes = database_bytes();
    ASSERT_NE(bytes.find("alice@example.org"), std::string::npos); // the search does see the file
    EXPECT_EQ(bytes.find("hunter2-secret"), std::string::npos);
    // This prefix opens an encoded Argon2id hash, so the password was stored, but only in hashed
    // form.
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
    // Covers the secrets handed out by registration and by a plain login. A missing token makes
    // get throw, so it cannot pass as "not found".
    for (const std::string& secret :
         {registered.data()["SessionTicket"].get<std::string>(),
          registered.data()["EntityToken"]["EntityToken"].get<std::string>(), bob.ticket}) {
        EXPECT_EQ(bytes.find(secret), std::string::npos);
    }
}

TEST_F(Security, OperatorRoutesNeedTheKeyAndAreOffWithoutOne) {
    const json body = {{"Key", "k"}, {"Value", "v"}};
    expect_error(call_text("Admin/SetTitleData", body.dump(), "", ""), "NotAuthorized", 401);
    expect_error(call_text("Admin/SetTitleData", body.dump(), "", "wrong-key"), "NotAuthorized",
                 401);
    // A player's ticket is no operator key.
    expect_error(call_text("Admin/SetTitleData", body.dump(), login("alice").ticket, ""),
                 "NotAuthorized", 401);
    // The same body succeeds with the right key, so the refusals above were about the key alone.
    EXPECT_EQ(admin("Admin/SetTitleData", body).status, 200);

    // With no key configured, the empty key sent below equals the setting. A plain comparison
    // would accept it, so an empty setting has to switch the routes off.
    settings.secret_key.clear();
    reopen();
    expect_error(call_text("Admin/SetTitleData", body.dump(), "", ""), "NotAuthorized", 401);
    expect_error(admin("Admin/SetTitleData", body), "NotAuthorized", 401);
}

TEST_F(Security, APlayerCannotWriteAnotherPlayersDataOrStatistics) {
    // Without the switch the statistics post would be refused for that reason and prove nothing
    // about whose data it touches.
    allow_client_statistics();
    const Player alice = login("alice");
    const Player bob = login("bob");
    // Naming another player in a write changes nothing of theirs: writes go to the caller.
    ASSERT_EQ(call("Client/UpdateUserData",
                   {{"PlayFabId", bob.playfab_id}, {"Data", {{"Coins", "999"}}}}, alice.ticket)
                  .status,
              200);
    ASSERT_EQ(call("Client/UpdatePlayerStatistics",
                   {{"PlayFabId", bob.playfab_id},
                    {"Statistics", {{{"StatisticName", "Gold Earned"}, {"Value", 7}}}}},
                   alice.ticket)
                  .status,
              200);
    // Version 0 shows that no write ever reached bob's data, not even one that was later emptied.
    const Answer bobs = admin("Admin/GetUserData", {{"PlayFabId", bob.playfab_id}});
    EXPECT_TRUE(bobs.data()["Data"].empty());
    EXPECT_EQ(bobs.data()["DataVersion"], 0);
    EXPECT_TRUE(call("Client/GetPlayerStatistics", json::object(), bob.ticket)
                    .data()["Statistics"]
                    .empty());
    EXPECT_EQ(admin("Admin/GetUserData", {{"PlayFabId", alice.playfab_id}})
                  .data()["Data"]["Coins"]["Value"],
              "999");
}

} // namespace
