// Player data: writes, removals, versions, permissions and the limits of one update.
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;

// Writes and reads one player's entries through the update and read helpers, which act as alice,
// logged in anew before each test. Every accepted update raises a single per-player version by
// one, whatever it contains, and a refused one leaves both version and entries alone; several
// tests use the version to prove that nothing was written. Other players and the operator come in
// only to check who sees which entries.
class UserData : public ApiFixture {
protected:
    Player alice;
    void SetUp() override { alice = login("alice"); }

    Answer update(const json& body) { return call("Client/UpdateUserData", body, alice.ticket); }
    json read(const json& body = json::object()) {
        const Answer answer = call("Client/GetUserData", body, alice.ticket);
        // A failed read is reported here, with the body, before the caller's own checks fail on
        // missing fields.
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.data();
    }
};

TEST_F(UserData, WritesAreReadBackWithTheirTimeAndPermissionAndEachWriteBumpsTheVersion) {
    const Answer written =
        update({{"Data", {{"GoldManager+UserData", "{\"gold\":5}"}, {"B", "2"}}}});
    ASSERT_EQ(written.status, 200) << written.body.dump();
    EXPECT_EQ(written.data()["DataVersion"], 1);

    const json data = read();
    EXPECT_EQ(data["PlayFabId"], alice.playfab_id);
    EXPECT_EQ(data["DataVersion"], 1);
    // The clock stands still between moves, so the time can be compared exactly. No permission was
    // sent, so the entry is Private.
    EXPECT_EQ(data["Data"]["GoldManager+UserData"],
              (json{{"Value", "{\"gold\":5}"},
                    {"LastUpdated", "2024-05-01T12:00:00.000Z"},
                    {"Permission", "Private"}}));

    now += std::chrono::minutes(2);
    // An empty write still counts; null and KeysToRemove both remove.
    EXPECT_EQ(update({{"Data", json::object()}}).data()["DataVersion"], 2);
    // Removes B, adds C and removes the first key in one request, which raises the version once,
    // from 2 to 3, and leaves only C.
    EXPECT_EQ(
        update({{"Data", {{"B", nullptr}, {"C", "3"}}}, {"KeysToRemove", {"GoldManager+UserData"}}})
            .data()["DataVersion"],
        3);
    const json after = read();
    EXPECT_EQ(after["Data"].size(), 1u);
    EXPECT_EQ(after["Data"]["C"]["LastUpdated"], "2024-05-01T12:02:00.000Z");

    EXPECT_EQ(read({{"Keys", {"C", "missing"}}})["Data"].size(), 1u);
    // The current version is 3: a reader who already has 3 gets no entries, one who has 2 gets C.
    EXPECT_TRUE(read({{"IfChangedFromDataVersion", 3}})["Data"].empty());
    EXPECT_EQ(read({{"IfChangedFromDataVersion", 2}})["Data"].size(), 1u);
}

TEST_F(UserData, AnotherPlayerSeesOnlyPublicEntries) {
    ASSERT_EQ(update({{"Data", {{"Secret", "s"}}}}).status, 200);
    // The permission applies to the entries written by this request; Secret stays private.
    ASSERT_EQ(update({{"Data", {{"Shown", "p"}}}, {"Permission", "Public"}}).status, 200);
    const Player bob = login("bob");
    const Answer seen = call("Client/GetUserData", {{"PlayFabId", alice.playfab_id}}, bob.ticket);
    ASSERT_EQ(seen.status, 200);
    EXPECT_EQ(seen.data()["Data"].size(), 1u);
    EXPECT_EQ(seen.data()["Data"]["Shown"]["Permission"], "Public");
    // The owner sees both, and the operator too.
    EXPECT_EQ(read()["Data"].size(), 2u);
    EXPECT_EQ(admin("Admin/GetUserData", {{"PlayFabId", alice.playfab_id}}).data()["Data"].size(),
              2u);
    expect_error(call("Client/GetUserData", {{"PlayFabId", "0000000000000000"}}, bob.ticket),
                 "AccountNotFound");
}

TEST_F(UserData, OneUpdateIsLimitedInKeysKeyLengthAndValueSize) {
    json eleven = json::object();
    for (int i = 0; i < 11; ++i) {
        eleven["K" + std::to_string(i)] = "v";
    }
    // Ten writes plus one removal make eleven: removals count towards the limit of ten keys.
    json ten_and_a_removal = eleven;
    ten_and_a_removal.erase("K10");
    const std::string longest_key(256, 'k');
    const std::string largest_value(300'000, 'v');
    struct Case {
        json body;
        std::string error;
    };
    // The size cases go over by one: 11 keys, a key of 257 characters, a value of 300,001. The key
    // of three spaces is blank once trimmed.
    const std::vector<Case> refused = {
        {{{"Data", eleven}}, "TooManyKeys"},
        {{{"Data", ten_and_a_removal}, {"KeysToRemove", {"Old"}}}, "TooManyKeys"},
        {{{"Data", {{longest_key + "k", "v"}}}}, "KeyLengthExceeded"},
        {{{"Data", {{"K", largest_value + "v"}}}}, "DataLengthExceeded"},
        {{{"Data", {{"!Reserved", "v"}}}}, "InvalidParams"},
        {{{"Data", {{"   ", "v"}}}}, "InvalidParams"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.error);
        expect_error(update(c.body), c.error);
    }
    // Version 0 shows that the refused updates neither stored nor counted anything.
    EXPECT_EQ(read()["DataVersion"], 0);
    EXPECT_TRUE(read()["Data"].empty());

    // Eleven keys, less K10, plus the longest key, less K1, make exactly ten. Key count, key
    // length and value size are all at their limits here, and the update is accepted.
    eleven.erase("K10");
    eleven["K0"] = largest_value;
    eleven[longest_key] = "v";
    eleven.erase("K1");
    ASSERT_EQ(update({{"Data", eleven}}).status, 200);
    EXPECT_EQ(read()["Data"].size(), 10u);
}

TEST_F(UserData, TheVersionIsNeverReadAsAnEntry) {
    ASSERT_EQ(update({{"Data", {{"A", "a"}}}}).status, 200);
    // The data version lives beside the entries; no key, the empty one included, reaches it.
    for (const json& keys : {json{""}, json{"", "A"}, json{" "}}) {
        SCOPED_TRACE(keys.dump());
        // The lists are [""], ["", "A"] and [" "]. Only the second names a real entry, hence at
        // most one result.
        const json data = read({{"Keys", keys}});
        EXPECT_FALSE(data["Data"].contains("")) << data.dump();
        EXPECT_LE(data["Data"].size(), 1u);
    }
    EXPECT_EQ(read()["Data"].size(), 1u);
    EXPECT_EQ(read()["DataVersion"], 1);
}

TEST_F(UserData, AWrongTicketIsRefusedBeforeTheBodyIsJudged) {
    ASSERT_EQ(update({{"Data", {{"A", "a"}}}}).status, 200);
    // Each body is invalid in its own way: a number as value, an array for the object, an unknown
    // permission. Getting NotAuthenticated instead of a complaint about the body shows which check
    // comes first.
    for (const std::string body : {R"({"Data": {"A": 5}})", R"({"Data": ["A"]})",
                                   R"({"Data": {"B": "b"}, "Permission": "Secret"})"}) {
        SCOPED_TRACE(body);
        expect_error(call_text("Client/UpdateUserData", body, "not-a-ticket"), "NotAuthenticated",
                     401);
    }
    // Still the version of the first write, so the refused requests changed nothing.
    EXPECT_EQ(read()["DataVersion"], 1);
    EXPECT_EQ(read()["Data"].size(), 1u);
}

TEST_F(UserData, KeysAreTrimmedOfSurroundingWhitespace) {
    // Leading spaces and a trailing tab both go; the entry is stored under the bare name.
    ASSERT_EQ(update({{"Data", {{"  Padded\t", "v"}}}}).status, 200);
    EXPECT_TRUE(read()["Data"].contains("Padded"));
}

} // namespace
