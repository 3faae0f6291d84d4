// The friend list over the service: adding by each identity, the refusals, tags, removal, and
// that a list is its owner's alone.
#include "tests/server/api/api_fixture.h"

namespace {

using namespace api_testing;

class Friends : public ApiFixture {
protected:
    json list(const Player& of) {
        const Answer answer =
            call("Client/GetFriendsList",
                 {{"IncludeSteamFriends", true}, {"IncludeFacebookFriends", false}}, of.ticket);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.data()["Friends"];
    }
    Player registered(const std::string& name) {
        const Answer answer = call("Client/RegisterPlayFabUser", {{"Username", name},
                                                                  {"Email", name + "@example.org"},
                                                                  {"Password", "secret-pw"},
                                                                  {"DisplayName", name + " G"}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return {answer.data().value("SessionTicket", ""), answer.data().value("PlayFabId", "")};
    }
};

TEST_F(Friends, AreAddedByIdUsernameEmailOrDisplayNameToThePlayersListAlone) {
    const Player me = login("me");
    const std::vector<Player> others = {registered("ana"), registered("ben"), registered("cyd"),
                                        registered("dee")};
    const std::vector<json> requests = {{{"FriendPlayFabId", others[0].playfab_id}},
                                        {{"FriendUsername", "BEN"}},
                                        {{"FriendEmail", "cyd@example.org"}},
                                        {{"FriendTitleDisplayName", "dee g"}}};
    for (const json& request : requests) {
        const Answer added = call("Client/AddFriend", request, me.ticket);
        ASSERT_EQ(added.status, 200) << request.dump() << added.body.dump();
        EXPECT_EQ(added.data(), (json{{"Created", true}}));
    }
    const json friends = list(me);
    ASSERT_EQ(friends.size(), 4u);
    for (std::size_t i = 0; i < others.size(); ++i) {
        EXPECT_EQ(friends[i]["FriendPlayFabId"], others[i].playfab_id);
    }
    EXPECT_EQ(friends[1], (json{{"FriendPlayFabId", others[1].playfab_id},
                                {"Username", "ben"},
                                {"TitleDisplayName", "ben G"},
                                {"Tags", json::array()}}));
    EXPECT_TRUE(list(others[0]).empty());
}

TEST_F(Friends, RefuseWhatCannotBeAFriend) {
    const Player me = login("me");
    const Player ana = registered("ana");
    ASSERT_EQ(call("Client/AddFriend", {{"FriendPlayFabId", ana.playfab_id}}, me.ticket).status,
              200);
    const Answer twice = call("Client/AddFriend", {{"FriendUsername", "ana"}}, me.ticket);
    expect_error(twice, "UsersAlreadyFriends");
    EXPECT_EQ(twice.error_code(), 1183);

    // Blank identifiers count as not given.
    for (const json& none :
         {json::object(),
          json{{"FriendPlayFabId", ""}, {"FriendEmail", ""}, {"FriendUsername", ""}}}) {
        expect_error(call("Client/AddFriend", none, me.ticket), "InvalidParams");
    }
    EXPECT_EQ(call("Client/AddFriend",
                   {{"FriendPlayFabId", ""}, {"FriendEmail", ""}, {"FriendUsername", "nobody"}},
                   me.ticket)
                  .error(),
              "AccountNotFound");
    expect_error(call("Client/AddFriend",
                      {{"FriendPlayFabId", ana.playfab_id}, {"FriendUsername", "ana"}}, me.ticket),
                 "InvalidParams");
    expect_error(call("Client/AddFriend", {{"FriendPlayFabId", me.playfab_id}}, me.ticket),
                 "InvalidParams");
    for (const json& unknown :
         {json{{"FriendPlayFabId", "0000000000000000"}}, json{{"FriendUsername", "nobody"}},
          json{{"FriendEmail", "nobody@example.org"}},
          json{{"FriendTitleDisplayName", "Nobody"}}}) {
        SCOPED_TRACE(unknown.dump());
        expect_error(call("Client/AddFriend", unknown, me.ticket), "AccountNotFound");
    }
    EXPECT_EQ(list(me).size(), 1u);
}

TEST_F(Friends, CarryThePlayersTagsAndCanBeRemoved) {
    const Player me = login("me");
    const Player ana = registered("ana");
    const Player stranger = login("stranger");
    ASSERT_EQ(call("Client/AddFriend", {{"FriendPlayFabId", ana.playfab_id}}, me.ticket).status,
              200);
    const auto tag = [&](const std::string& id, const json& tags) {
        return call("Client/SetFriendTags", {{"FriendPlayFabId", id}, {"Tags", tags}}, me.ticket);
    };
    ASSERT_EQ(tag(ana.playfab_id, {"guild", "rival"}).status, 200);
    EXPECT_EQ(list(me)[0]["Tags"], (json{"guild", "rival"}));
    ASSERT_EQ(tag(ana.playfab_id, json::array()).status, 200);
    EXPECT_EQ(list(me)[0]["Tags"], json::array());

    expect_error(tag(stranger.playfab_id, {"x"}), "AccountNotFound"); // not on the list
    expect_error(tag("0000000000000000", {"x"}), "AccountNotFound");
    expect_error(tag(ana.playfab_id, std::vector<std::string>(11, "t")), "InvalidParams");
    expect_error(tag(ana.playfab_id, {std::string(65, 't')}), "InvalidParams");
    expect_error(tag(ana.playfab_id, {""}), "InvalidParams");

    EXPECT_EQ(call("Client/RemoveFriend", {{"FriendPlayFabId", ana.playfab_id}}, me.ticket).status,
              200);
    EXPECT_TRUE(list(me).empty());
    expect_error(call("Client/RemoveFriend", {{"FriendPlayFabId", ana.playfab_id}}, me.ticket),
                 "AccountNotFound");
    expect_error(call("Client/RemoveFriend", json::object(), me.ticket), "InvalidParams");
}

} // namespace
