// The player's account over the service: the display name's rules, account information and
// the public profile (private parts for their owner only), a username with a password, the
// contact email, Facebook id lookups and player events.
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;

// Drives the account routes through a BackendApi that googletest builds anew for each test, so no
// name, email or login carries over from one test to the next. Within a test the steps share one
// database and are order-dependent: a player logs in or registers, changes the account with the
// returned ticket, and a later read shows what was stored. Accounts made by login have no username
// or email, while those made by registered have both. Refusals go through expect_error, which also
// demands that the answer holds no data.
class Accounts : public ApiFixture {
protected:
    // Takes the name as json so that a case can send a number, and hands back the raw answer
    // because callers expect refusals as well as successes.
    Answer rename(const Player& player, const json& name) {
        return call("Client/UpdateUserTitleDisplayName", {{"DisplayName", name}}, player.ticket);
    }
    // Checks the status with EXPECT_EQ because ASSERT_EQ cannot be used in a function that returns
    // a value. After a refusal data() throws, since the error wrapper has no data member.
    Player registered(const std::string& username, const std::string& email) {
        const Answer answer =
            call("Client/RegisterPlayFabUser",
                 {{"Username", username}, {"Email", email}, {"Password", "secret-pw"}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return {answer.data().value("SessionTicket", ""), answer.data().value("PlayFabId", "")};
    }
};

TEST_F(Accounts, DisplayNamesAreThreeToTwentyFiveCharactersWithoutTheBlanksAround) {
    const Player alice = login("alice");
    struct Case {
        json name;
        std::string kept; // empty: refused with InvalidParams
    };
    // Length counts characters after trimming, not bytes: three four-byte flowers are 12 bytes and
    // pass as three, while "   ab   " is eight bytes but trims to two and is refused. The runs of
    // 25 and 26 x's stand on either side of the upper limit.
    const std::vector<Case> cases = {
        {"Bob", "Bob"},
        {"  Rose Garden \t", "Rose Garden"},
        {std::string(25, 'x'), std::string(25, 'x')},
        {"\xC3\x85\xC3\x84\xC3\x96", "\xC3\x85\xC3\x84\xC3\x96"}, // three letters in six bytes
        {"\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xBB\xF0\x9F\x8C\xBC",
         "\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xBB\xF0\x9F\x8C\xBC"},
        {"ab", ""},
        {"   ab   ", ""},
        {"     ", ""},
        {std::string(26, 'x'), ""},
        {"Bo\nb", ""},
        {"Ro\xC2\x85se", ""}, // a control character beyond ASCII
        {42, ""},
    };
    // One player goes through all the cases, so each accepted name replaces the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.dump());
        const Answer answer = rename(alice, c.name);
        if (c.kept.empty()) {
            expect_error(answer, "InvalidParams");
            EXPECT_TRUE(answer.body["errorDetails"].contains("DisplayName"));
            continue;
        }
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        // The trimmed name must appear both in the reply and in a later read; trimming the reply
        // alone would fail the second check.
        EXPECT_EQ(answer.data(), (json{{"DisplayName", c.kept}}));
        EXPECT_EQ(call("Client/GetAccountInfo", json::object(), alice.ticket)
                      .data()["AccountInfo"]["TitleInfo"]["DisplayName"],
                  c.kept);
    }
    // A missing name is refused just as a mistyped one is.
    expect_error(call("Client/UpdateUserTitleDisplayName", json::object(), alice.ticket),
                 "InvalidParams");
}

TEST_F(Accounts, ADisplayNameBelongsToOnePlayerInAnyLetterCase) {
    const Player alice = login("alice");
    const Player bob = login("bob");
    ASSERT_EQ(rename(alice, "Rose").status, 200);
    // Differs from "Rose" in case and by a trailing blank, so names must be trimmed and
    // case-folded before they are compared.
    const Answer taken = rename(bob, "rOSE ");
    expect_error(taken, "NameNotAvailable");
    EXPECT_EQ(taken.error_code(), 1058);
    // Bob had no name before, so the missing key shows that the refused rename stored nothing.
    EXPECT_FALSE(call("Client/GetAccountInfo", json::object(), bob.ticket)
                     .data()["AccountInfo"]["TitleInfo"]
                     .contains("DisplayName"));
    EXPECT_EQ(rename(alice, "ROSE").status, 200); // the owner may change its letter case
    // Registration must apply the same uniqueness rule as renaming. Carol's username and email are
    // unused, which leaves "rose" against Alice's current "ROSE" as the only clash.
    expect_error(call("Client/RegisterPlayFabUser", {{"Username", "carol"},
                                                     {"Email", "carol@example.org"},
                                                     {"Password", "secret-pw"},
                                                     {"DisplayName", "rose"}}),
                 "NameNotAvailable");
    // Once given up, the name is free again.
    ASSERT_EQ(rename(alice, "Lily").status, 200);
    EXPECT_EQ(rename(bob, "Rose").status, 200);
}

TEST_F(Accounts, AccountInfoFindsAPlayerByEachIdentityAndShowsPrivatePartsToTheOwnerOnly) {
    const Player alice = registered("alice", "alice@example.org");
    ASSERT_EQ(rename(alice, "Alice G").status, 200);
    const Player bob = login("bob");

    // Has to be a copy: data() returns a reference into a temporary Answer that is gone after this
    // statement, and info then refers into the copy.
    const json own = call("Client/GetAccountInfo", json::object(), alice.ticket).data();
    const json& info = own["AccountInfo"];
    EXPECT_EQ(info["PlayFabId"], alice.playfab_id);
    EXPECT_EQ(info["Username"], "alice");
    // The fixture's clock starts at this moment and nothing in this test moves it.
    EXPECT_EQ(info["Created"], "2024-05-01T12:00:00.000Z");
    EXPECT_EQ(info["PrivateInfo"]["Email"], "alice@example.org");
    EXPECT_EQ(info["TitleInfo"]["DisplayName"], "Alice G");
    EXPECT_EQ(info["TitleInfo"]["TitlePlayerAccount"]["Type"], "title_player_account");

    // Bob looks Alice up by each identity in turn. Username and display name are sent in another
    // letter case than they were stored in and must still match.
    for (const json& lookup :
         {json{{"PlayFabId", alice.playfab_id}}, json{{"Username", "ALICE"}},
          json{{"Email", "alice@example.org"}}, json{{"TitleDisplayName", "alice g"}}}) {
        SCOPED_TRACE(lookup.dump());
        const Answer answer = call("Client/GetAccountInfo", lookup, bob.ticket);
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        EXPECT_EQ(answer.data()["AccountInfo"]["PlayFabId"], alice.playfab_id);
        EXPECT_EQ(answer.data()["AccountInfo"]["TitleInfo"]["DisplayName"], "Alice G");
        EXPECT_FALSE(answer.data()["AccountInfo"].contains("PrivateInfo"));
        // Searches the whole reply text, so the address would be caught under any key, even when
        // Bob supplied it himself as the lookup.
        EXPECT_EQ(answer.body.dump().find("alice@example.org"), std::string::npos);
    }
    for (const json& lookup :
         {json{{"PlayFabId", "0000000000000000"}}, json{{"Username", "nobody"}},
          json{{"Email", "nobody@example.org"}}, json{{"TitleDisplayName", "Nobody"}}}) {
        SCOPED_TRACE(lookup.dump());
        expect_error(call("Client/GetAccountInfo", lookup, bob.ticket), "AccountNotFound");
    }
}

TEST_F(Accounts, AProfileShowsWhatItsConstraintsAskFor) {
    const Player alice = login("alice");
    ASSERT_EQ(rename(alice, "Alice G").status, 200);
    ASSERT_EQ(
        call("Client/AddOrUpdateContactEmail", {{"EmailAddress", "a@example.org"}}, alice.ticket)
            .status,
        200);
    const Player bob = login("bob");
    // Leaves ProfileConstraints out when given null, which is how the default profile is
    // requested. The lambda returns the profile by value, so it outlives the local answer.
    const auto profile = [&](const Player& as, const json& constraints) {
        json body = {{"PlayFabId", alice.playfab_id}};
        if (!constraints.is_null()) {
            body["ProfileConstraints"] = constraints;
        }
        const Answer answer = call("Client/GetPlayerProfile", body, as.ticket);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.data()["PlayerProfile"];
    };
    // Compares the whole object: without constraints exactly these three fields come back, and an
    // extra one would fail.
    EXPECT_EQ(profile(bob, nullptr), (json{{"PlayerId", alice.playfab_id},
                                           {"TitleId", settings.title_id},
                                           {"DisplayName", "Alice G"}}));
    // A flag set to false acts like an absent one. Asking for another player's contact addresses
    // is no error; they are just left out. Locations, when asked for, come back as an empty array
    // and not as a missing key.
    const json chosen = profile(bob, {{"ShowDisplayName", true},
                                      {"ShowLastLogin", true},
                                      {"ShowLocations", true},
                                      {"ShowCreated", false},
                                      {"ShowContactEmailAddresses", true}});
    EXPECT_EQ(chosen["DisplayName"], "Alice G");
    EXPECT_EQ(chosen["LastLogin"], "2024-05-01T12:00:00.000Z");
    EXPECT_EQ(chosen["Locations"], json::array());
    EXPECT_FALSE(chosen.contains("Created"));
    EXPECT_FALSE(chosen.contains("ContactEmailAddresses")); // another player's
    EXPECT_EQ(profile(alice, {{"ShowContactEmailAddresses",
                               true}})["ContactEmailAddresses"][0]["EmailAddress"],
              "a@example.org");
    // Constraints replace the default selection instead of adding to it, so the display name
    // disappears unless it is asked for.
    EXPECT_FALSE(profile(bob, {{"ShowLastLogin", true}}).contains("DisplayName"));

    expect_error(call("Client/GetPlayerProfile", {{"PlayFabId", "0000000000000000"}}, bob.ticket),
                 "AccountNotFound");
    // Nested fields are reported by their dotted path from the top of the body.
    const Answer mistyped =
        call("Client/GetPlayerProfile", {{"ProfileConstraints", {{"ShowDisplayName", "yes"}}}},
             bob.ticket);
    expect_error(mistyped, "InvalidParams");
    EXPECT_TRUE(mistyped.body["errorDetails"].contains("ProfileConstraints.ShowDisplayName"));
}

TEST_F(Accounts, AUsernameAndPasswordAreAddedOnceAndLogTheAccountIn) {
    const Player alice = login("alice");
    const Answer added =
        call("Client/AddUsernamePassword",
             {{"Username", "alice"}, {"Email", "alice@example.org"}, {"Password", "correct horse"}},
             alice.ticket);
    ASSERT_EQ(added.status, 200) << added.body.dump();
    EXPECT_EQ(added.data(), (json{{"Username", "alice"}}));
    // Logging in without a ticket must lead to the same PlayFabId, which proves that the
    // credentials joined the existing account and did not open a second one.
    EXPECT_EQ(
        call("Client/LoginWithPlayFab", {{"Username", "alice"}, {"Password", "correct horse"}})
            .data()["PlayFabId"],
        alice.playfab_id);
    EXPECT_EQ(call("Client/LoginWithEmailAddress",
                   {{"Email", "alice@example.org"}, {"Password", "correct horse"}})
                  .data()["PlayFabId"],
              alice.playfab_id);
    // Runs after the password has been set and used for two logins, and covers the write-ahead log
    // too, so plain text written at any of those steps would be found.
    EXPECT_EQ(database_bytes().find("correct horse"), std::string::npos);

    // Username and email are both new here, so the refusal can only come from Alice already having
    // credentials.
    const Answer again = call(
        "Client/AddUsernamePassword",
        {{"Username", "alice2"}, {"Email", "alice2@example.org"}, {"Password", "correct horse"}},
        alice.ticket);
    expect_error(again, "AccountAlreadyLinked");
    EXPECT_EQ(again.error_code(), 1011);

    const Player bob = login("bob");
    // Bob has no credentials yet, so these refusals depend on the values sent. The first two clash
    // with Alice's username and email in another letter case.
    const auto add = [&](const std::string& username, const std::string& email,
                         const std::string& password) {
        return call("Client/AddUsernamePassword",
                    {{"Username", username}, {"Email", email}, {"Password", password}}, bob.ticket);
    };
    expect_error(add("ALICE", "bob@example.org", "secret-pw"), "UsernameNotAvailable");
    expect_error(add("bob", "Alice@Example.org", "secret-pw"), "EmailAddressNotAvailable");
    // All four requests are sent while the list is built, before the first check runs. The last
    // one lacks both email and password, but only the password entry is checked.
    for (const auto& [answer, field] :
         {std::pair{add("b", "bob@example.org", "secret-pw"), "Username"},
          std::pair{add("bob", "bob-at-example.org", "secret-pw"), "Email"},
          std::pair{add("bob", "bob@example.org", "short"), "Password"},
          std::pair{call("Client/AddUsernamePassword", {{"Username", "bob"}}, bob.ticket),
                    "Password"}}) {
        SCOPED_TRACE(field);
        expect_error(answer, "InvalidParams");
        EXPECT_TRUE(answer.body["errorDetails"].contains(field)) << answer.body.dump();
    }
    // The same username and email appeared in refused requests above; success here shows that none
    // of those reserved them or left Bob half registered.
    EXPECT_EQ(add("bob", "bob@example.org", "secret-pw").status, 200);
}

TEST_F(Accounts, TheContactEmailIsValidatedReplacedAndRemoved) {
    const Player alice = login("alice");
    // Sends no PlayFabId, so the profile read is that of the ticket's owner.
    const auto emails = [&] {
        return call("Client/GetPlayerProfile",
                    {{"ProfileConstraints", {{"ShowContactEmailAddresses", true}}}}, alice.ticket)
            .data()["PlayerProfile"]["ContactEmailAddresses"];
    };
    // Covers an empty address, one without an at sign, a domain without a dot, a doubled at sign
    // and a blank inside.
    for (const std::string bad : {"", "no-at-sign", "a@b", "two@@example.org", "a b@example.org"}) {
        SCOPED_TRACE(bad);
        expect_error(call("Client/AddOrUpdateContactEmail", {{"EmailAddress", bad}}, alice.ticket),
                     "InvalidParams");
    }
    EXPECT_TRUE(emails().empty());
    for (const std::string email : {"first@example.org", "second@example.org"}) {
        ASSERT_EQ(
            call("Client/AddOrUpdateContactEmail", {{"EmailAddress", email}}, alice.ticket).status,
            200);
        // Still one after the second pass: a new address takes the place of the old one.
        ASSERT_EQ(emails().size(), 1u);
        EXPECT_EQ(emails()[0]["EmailAddress"], email);
    }
    // The second removal finds nothing to remove and must still succeed with the same empty data.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(call("Client/RemoveContactEmail", json::object(), alice.ticket).data(),
                  json::object());
        EXPECT_TRUE(emails().empty());
    }
}

TEST_F(Accounts, FacebookIdsFindNoPlayerSinceNoneCanLinkFacebook) {
    const Player alice = login("alice");
    // Unknown ids are no error; they are simply missing from the list.
    EXPECT_EQ(call("Client/GetPlayFabIDsFromFacebookIDs", {{"FacebookIDs", {"10001", "10002"}}},
                   alice.ticket)
                  .data(),
              (json{{"Data", json::array()}}));
    expect_error(call("Client/GetPlayFabIDsFromFacebookIDs", json::object(), alice.ticket),
                 "InvalidParams");
    // The list's length is limited, and repeated ids count: all 101 entries are the same.
    expect_error(call("Client/GetPlayFabIDsFromFacebookIDs",
                      {{"FacebookIDs", std::vector<std::string>(101, "1")}}, alice.ticket),
                 "InvalidParams");
}

TEST_F(Accounts, PlayerEventsNeedAPlainNameAndABoundedBody) {
    const Player alice = login("alice");
    const Answer written =
        call("Client/WritePlayerEvent",
             {{"EventName", "player_merged_plant"}, {"Body", {{"level", 4}}}}, alice.ticket);
    ASSERT_EQ(written.status, 200) << written.body.dump();
    EXPECT_EQ(written.data()["EventId"].get<std::string>().size(), 32u);
    // The body may be left out, but when present it must be an object, as the "text" case below
    // shows.
    EXPECT_EQ(call("Client/WritePlayerEvent", {{"EventName", "no_body"}}, alice.ticket).status,
              200);

    // The names fail for a blank, for being 65 characters long and for being absent.
    for (const json& body :
         {json{{"EventName", "has space"}}, json{{"EventName", std::string(65, 'e')}},
          json::object(), json{{"EventName", "ok"}, {"Body", "text"}}}) {
        SCOPED_TRACE(body.dump());
        expect_error(call("Client/WritePlayerEvent", body, alice.ticket), "InvalidParams");
    }
    // Name and body are well formed here, so size alone is at fault and gets an error of its own.
    expect_error(call("Client/WritePlayerEvent",
                      {{"EventName", "big"}, {"Body", {{"text", std::string(8200, 'x')}}}},
                      alice.ticket),
                 "DataLengthExceeded");
}

} // namespace
