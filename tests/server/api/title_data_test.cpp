// Title and publisher data: set by the operator (or the seed), read by every player.
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;

// Writes through the operator routes and reads through the client routes, checking that removals
// and new values reach a player who logged in beforehand. Title data and publisher data are set by
// key and kept apart, while a user's publisher data belongs to one player and is read with the
// same answer shape as user data.
class TitleData : public ApiFixture {};

TEST_F(TitleData, TheOperatorSetsAndRemovesKeysThatPlayersRead) {
    const Player alice = login("alice");
    // Compares the whole answer, so an untouched title gives an empty Data object, not a missing
    // one.
    EXPECT_EQ(call("Client/GetTitleData", json::object(), alice.ticket).data(),
              (json{{"Data", json::object()}}));

    ASSERT_EQ(admin("Admin/SetTitleData", {{"Key", "Balance"}, {"Value", "{\"x\":1}"}}).status,
              200);
    ASSERT_EQ(admin("Admin/SetTitleData", {{"Key", "Other"}, {"Value", "2"}}).status, 200);
    ASSERT_EQ(admin("Admin/SetPublisherData", {{"Key", "Shared"}, {"Value", "p"}}).status, 200);

    EXPECT_EQ(call("Client/GetTitleData", json::object(), alice.ticket).data()["Data"],
              (json{{"Balance", "{\"x\":1}"}, {"Other", "2"}}));
    // A requested key that does not exist is left out of the answer; it is neither null nor an
    // error.
    EXPECT_EQ(
        call("Client/GetTitleData", {{"Keys", {"Other", "Missing"}}}, alice.ticket).data()["Data"],
        (json{{"Other", "2"}}));
    EXPECT_EQ(call("Client/GetPublisherData", {{"Keys", {"Shared"}}}, alice.ticket).data()["Data"],
              (json{{"Shared", "p"}}));
    // Title and publisher data are separate stores.
    EXPECT_TRUE(call("Client/GetPublisherData", {{"Keys", {"Balance"}}}, alice.ticket)
                    .data()["Data"]
                    .empty());

    // An explicit null and a missing Value both remove the key, as the empty read below confirms.
    ASSERT_EQ(admin("Admin/SetTitleData", {{"Key", "Other"}, {"Value", nullptr}}).status, 200);
    ASSERT_EQ(admin("Admin/SetTitleData", {{"Key", "Balance"}}).status, 200);
    EXPECT_TRUE(call("Client/GetTitleData", json::object(), alice.ticket).data()["Data"].empty());
}

TEST_F(TitleData, PublisherReadsNeedKeysAndOperatorWritesAValidKey) {
    const Player alice = login("alice");
    // Title data can be read without Keys and then returns everything; publisher data cannot, and
    // the error names the field.
    const Answer no_keys = call("Client/GetPublisherData", json::object(), alice.ticket);
    expect_error(no_keys, "InvalidParams");
    EXPECT_TRUE(no_keys.body["errorDetails"].contains("Keys"));
    expect_error(admin("Admin/SetTitleData", {{"Value", "v"}}), "InvalidParams");
    expect_error(admin("Admin/SetTitleData", {{"Key", "!x"}, {"Value", "v"}}), "InvalidParams");
    // A key of 257 characters is refused with its own error, unlike a missing or malformed key.
    expect_error(admin("Admin/SetTitleData", {{"Key", std::string(257, 'k')}, {"Value", "v"}}),
                 "KeyLengthExceeded");
}

TEST_F(TitleData, UserPublisherDataReadsLikeUserData) {
    const Player alice = login("alice");
    const Player bob = login("bob");
    const Answer own = call("Client/GetUserPublisherData", json::object(), alice.ticket);
    ASSERT_EQ(own.status, 200);
    // With no PlayFabId in the request the answer is about the caller, and a player who has
    // nothing stored is at version 0.
    EXPECT_EQ(
        own.data(),
        (json{{"PlayFabId", alice.playfab_id}, {"Data", json::object()}, {"DataVersion", 0}}));
    EXPECT_EQ(call("Client/GetUserPublisherData", {{"PlayFabId", bob.playfab_id}}, alice.ticket)
                  .data()["PlayFabId"],
              bob.playfab_id);
    // An unknown player is an error, so it can be told apart from a player with no data.
    expect_error(
        call("Client/GetUserPublisherData", {{"PlayFabId", "FFFFFFFFFFFFFFFF"}}, alice.ticket),
        "AccountNotFound");
}

} // namespace
