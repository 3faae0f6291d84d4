// Requests the service refuses before changing anything: bodies that are not JSON objects,
// missing or mistyped fields, unknown methods. Each is answered with the error wrapper.
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;

// Sends a table of malformed requests through call_text, which passes the body on as raw text so
// that even broken JSON reaches the service. Every refusal is checked for its wrapper and code,
// and afterwards the stored data, statistics and accounts are read back to show that nothing was
// written. Two shorter tests cover unknown routes and empty bodies.
class BadRequests : public ApiFixture {};

// One row of the table. An empty field means that errorDetails is not checked, as for bodies
// refused before their fields are looked at.
struct BadRequest {
    std::string route;
    std::string body;
    std::string error;
    std::string field; // the errorDetails entry an InvalidParams answer names
};

TEST_F(BadRequests, AreRefusedWithTheWrapperAndStoreNothing) {
    // Lets players post statistics, so that those cases are judged on their fields and not on the
    // title's permission.
    allow_client_statistics();
    const Player alice = login("alice");
    // Forty nested arrays are valid JSON, yet expect InvalidRequest, whereas the flat array given
    // for Data further down expects InvalidParams. Nesting is therefore limited before any field
    // is examined.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // Values are not converted: the number 12 is no CustomId and the text "10" is no count. Fields
    // within lists are named with their index, such as Statistics[1].StatisticName. The last
    // version, 4294967296, is one more than an unsigned 32-bit integer can hold.
    const std::vector<BadRequest> cases = {
        {"Client/LoginWithCustomID", "{\"CustomId\": ", "InvalidRequest", ""},
        {"Client/LoginWithCustomID", "[\"CustomId\"]", "InvalidRequest", ""},
        {"Client/LoginWithCustomID", "\"text\"", "InvalidRequest", ""},
        {"Client/UpdateUserData", "{\"Data\": " + deep + "}", "InvalidRequest", ""},
        {"Client/LoginWithCustomID", R"({"CreateAccount": true})", "InvalidParams", "CustomId"},
        {"Client/LoginWithCustomID", R"({"CustomId": "", "CreateAccount": true})", "InvalidParams",
         "CustomId"},
        {"Client/LoginWithCustomID", R"({"CustomId": 12, "CreateAccount": true})", "InvalidParams",
         "CustomId"},
        {"Client/LoginWithCustomID", R"({"CustomId": "new", "CreateAccount": "yes"})",
         "InvalidParams", "CreateAccount"},
        {"Client/LoginWithAndroidDeviceID", R"({"CreateAccount": true})", "InvalidParams",
         "AndroidDeviceId"},
        {"Client/LoginWithEmailAddress", R"({"Email": "a@b.org"})", "InvalidParams", "Password"},
        {"Client/UpdateUserData", R"({"Data": ["A", "B"]})", "InvalidParams", "Data"},
        {"Client/UpdateUserData", R"({"Data": {"A": 5}})", "InvalidParams", "Data"},
        {"Client/UpdateUserData", R"({"Data": {"A": "a"}, "KeysToRemove": [1]})", "InvalidParams",
         "KeysToRemove"},
        {"Client/UpdateUserData", R"({"Data": {"A": "a"}, "Permission": "Secret"})",
         "InvalidParams", "Permission"},
        {"Client/GetUserData", R"({"Keys": "A"})", "InvalidParams", "Keys"},
        {"Client/GetUserData", R"({"IfChangedFromDataVersion": -1})", "InvalidParams",
         "IfChangedFromDataVersion"},
        {"Client/UpdatePlayerStatistics", R"({})", "InvalidParams", "Statistics"},
        {"Client/UpdatePlayerStatistics", R"({"Statistics": {"StatisticName": "S"}})",
         "InvalidParams", "Statistics"},
        {"Client/UpdatePlayerStatistics", R"({"Statistics": [{"StatisticName": "S"}]})",
         "InvalidParams", "Statistics[0].Value"},
        {"Client/UpdatePlayerStatistics",
         R"({"Statistics": [{"StatisticName": "S", "Value": 1}, {"Value": 2}]})", "InvalidParams",
         "Statistics[1].StatisticName"},
        {"Client/UpdatePlayerStatistics",
         R"({"Statistics": [{"StatisticName": "S", "Value": 1, "Version": -1}]})", "InvalidParams",
         "Statistics[0].Version"},
        {"Client/GetLeaderboard", R"({"StartPosition": 0})", "InvalidParams", "StatisticName"},
        {"Client/GetLeaderboard", R"({"StatisticName": "S", "StartPosition": -1})", "InvalidParams",
         "StartPosition"},
        {"Client/GetLeaderboardAroundPlayer", R"({"StatisticName": "S", "MaxResultsCount": "10"})",
         "InvalidParams", "MaxResultsCount"},
        {"Client/GetLeaderboard", R"({"StatisticName": "S", "Version": 4294967296})",
         "InvalidParams", "Version"},
    };
    for (const BadRequest& c : cases) {
        SCOPED_TRACE(c.route + " " + c.body);
        // Login routes need no ticket, but sending one to every route lets a single loop serve the
        // whole table.
        const Answer answer = call_text(c.route, c.body, alice.ticket);
        expect_error(answer, c.error);
        EXPECT_EQ(answer.error_code(), c.error == "InvalidParams" ? 1000 : 1071);
        EXPECT_FALSE(answer.body["errorMessage"].get<std::string>().empty());
        if (!c.field.empty()) {
            EXPECT_TRUE(answer.body["errorDetails"].contains(c.field)) << answer.body.dump();
        }
    }

    // Some refused updates carried a valid "A": "a" beside a bad KeysToRemove or Permission.
    // Version 0 and empty data show that the good part was not saved either.
    const Answer stored = admin("Admin/GetUserData", {{"PlayFabId", alice.playfab_id}});
    EXPECT_EQ(stored.data()["DataVersion"], 0);
    EXPECT_TRUE(stored.data()["Data"].empty());
    // One batch held a valid entry for S before a bad one, so an empty list means that the whole
    // batch is checked before any of it is written.
    EXPECT_TRUE(call("Client/GetPlayerStatistics", json::object(), alice.ticket)
                    .data()["Statistics"]
                    .empty());
    // Both ids come from refused logins that asked for an account, 12 there being a number.
    // Without CreateAccount a login only finds existing accounts, so AccountNotFound proves that
    // none was made.
    for (const std::string id : {"new", "12"}) {
        expect_error(call("Client/LoginWithCustomID", {{"CustomId", id}}), "AccountNotFound");
    }
}

TEST_F(BadRequests, AnUnknownMethodIsNotFound) {
    // GetUserData exists under Client and Admin but not under Server, so the prefix is part of the
    // match. No ticket or key is sent, and the answer is still 404 and not a refusal for lack of
    // one.
    for (const std::string route :
         {"Client/NoSuchMethod", "Server/GetUserData", "Admin/Nope", ""}) {
        SCOPED_TRACE(route);
        expect_error(call(route, json::object()), "APINotFound", 404);
    }
}

TEST_F(BadRequests, AnEmptyBodyAsksNothing) {
    const Player alice = login("alice");
    // Empty text counts as an object without fields: enough for a route whose fields are all
    // optional, while the login below fails on its missing CustomId and not on its JSON.
    EXPECT_EQ(call_text("Client/GetUserData", "", alice.ticket).status, 200);
    expect_error(call_text("Client/LoginWithCustomID", ""), "InvalidParams");
}

} // namespace
