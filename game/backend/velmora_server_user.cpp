// The facade's account and friends group. Failures are the report alone as an error line.
#include "game/backend/facade_request.h"
#include "game/backend/velmora_server.h"

namespace VelmoraServer::User::Client {

namespace {

void Run(const Callback& callback) {
    if (callback) {
        callback();
    }
}

// Builds the error handler for a request instead of handling an error itself. It logs first and
// then runs the callback; with the default empty callback it only logs.
BackendClient::ErrorCallback LogFailure(Callback errorCallback = {}) {
    return [errorCallback](const BackendError& error) {
        LogErrorLine(error.report());
        Run(errorCallback);
    };
}

// An operation whose success is one log line and nothing else.
void SendAndLog(std::string_view method, const nlohmann::json& request, std::string line) {
    // The line is copied into the handler because the parameter is gone once this function
    // returns. It is written only on success; a failure writes the error report instead.
    Request::Send(
        method, request, [line](const nlohmann::json&) { LogLine(line); }, LogFailure());
}

// All the account lookups end here, differing only in the keys they send to identify the player.
void ReadAccount(const nlohmann::json& request, AccountInfoCallback resultCallback,
                 Callback errorCallback) {
    Request::Send(
        "GetAccountInfo", request,
        [resultCallback](const nlohmann::json& result) {
            LogLine("Info retrived.");
            // Conversion is left until a receiver is known, so a call without a callback only
            // logs.
            if (resultCallback) {
                resultCallback(account_info_of(result));
            }
        },
        LogFailure(std::move(errorCallback)));
}

// The profile parts GetProfile asks for: the display name, the last login and the locations.
nlohmann::json ProfileConstraints() {
    // Each part is sent explicitly, 14 as false and 3 as true, so the request does not lean on the
    // service's defaults. A new field read from the profile needs its part moved to the second
    // list, or the reply will lack it.
    nlohmann::json constraints = nlohmann::json::object();
    for (const char* part : {"ShowAvatarUrl", "ShowBannedUntil", "ShowCampaignAttributions",
                             "ShowContactEmailAddresses", "ShowCreated", "ShowExperimentVariants",
                             "ShowLinkedAccounts", "ShowMemberships", "ShowOrigination",
                             "ShowPushNotificationRegistrations", "ShowStatistics", "ShowTags",
                             "ShowTotalValueToDateInUsd", "ShowValuesToDate"}) {
        constraints[part] = false;
    }
    for (const char* part : {"ShowDisplayName", "ShowLastLogin", "ShowLocations"}) {
        constraints[part] = true;
    }
    return constraints;
}

void SendAddFriend(const nlohmann::json& request) {
    Request::Send(
        "AddFriend", request,
        [](const nlohmann::json& result) {
            // The three conditions run in this order for a reason: the iterator must be valid
            // before it is read, and get<bool> throws on a value that is not a boolean. A reply
            // without "Created" is therefore logged as "False".
            const auto created = result.find("Created");
            const bool yes =
                created != result.end() && created->is_boolean() && created->get<bool>();
            LogLine(std::string("Friend added: ") + (yes ? "True" : "False"));
        },
        LogFailure());
}

} // namespace

void UpdateDisplayName(const std::string& newUserName, Callback resultCallback,
                       Callback errorCallback) {
    Request::Send(
        "UpdateUserTitleDisplayName", {{"DisplayName", newUserName}},
        [newUserName, resultCallback](const nlohmann::json& result) {
            // The log shows the name the service sent back, while the event below publishes the
            // name that was asked for.
            LogLine("The player's display name is now: " + text_or_empty(result, "DisplayName"));
            // Listeners hear of the new name before the caller's callback runs, so the callback
            // can count on them having been told. Neither happens if the request fails.
            if (BackendClient* client = BackendClient::Instance()) {
                client->onDisplayNameChanged.publish(newUserName);
            }
            Run(resultCallback);
        },
        LogFailure(std::move(errorCallback)));
}

void GetAccountInfo(AccountInfoCallback resultCallback, Callback errorCallback) {
    // An empty request names nobody, which the service takes as the account of the logged-in
    // player.
    ReadAccount(nlohmann::json::object(), std::move(resultCallback), std::move(errorCallback));
}

void GetAccountInfo(const std::string& playFabID, const std::string& email,
                    const std::string& username, AccountInfoCallback resultCallback) {
    // All three keys are sent, even those whose strings are empty. The single-key forms below send
    // just the one they look up by.
    ReadAccount({{"PlayFabId", playFabID}, {"Email", email}, {"Username", username}},
                std::move(resultCallback), {});
}

void GetAccountInfoByPlayFabID(const std::string& playFabID, AccountInfoCallback resultCallback) {
    ReadAccount({{"PlayFabId", playFabID}}, std::move(resultCallback), {});
}

void GetAccountInfoByEmail(const std::string& email, AccountInfoCallback resultCallback) {
    ReadAccount({{"Email", email}}, std::move(resultCallback), {});
}

void GetAccountInfoByUsername(const std::string& username, AccountInfoCallback resultCallback) {
    ReadAccount({{"Username", username}}, std::move(resultCallback), {});
}

void GetProfile(const std::string& playFabID, ProfileCallback resultCallback) {
    // This form takes no error callback, so a failed read shows only in the log.
    Request::Send(
        "GetPlayerProfile",
        {{"PlayFabId", playFabID}, {"ProfileConstraints", ProfileConstraints()}},
        [resultCallback](const nlohmann::json& result) {
            // Converted before the callback check, unlike the other reads, because the log line
            // needs the display name too.
            const PlayerProfileModel profile = profile_of(result);
            LogLine("The player's DisplayName profile data is: " + profile.DisplayName);
            if (resultCallback) {
                resultCallback(profile);
            }
        },
        LogFailure());
}

void GetPlayFabIDsFromFacebookIDs(const std::vector<std::string>& facebookIds,
                                  FacebookIdsCallback resultCallback, Callback errorCallback) {
    Request::Send(
        "GetPlayFabIDsFromFacebookIDs", {{"FacebookIDs", facebookIds}},
        [resultCallback](const nlohmann::json& result) {
            // Nothing is logged for this lookup, neither on success nor on failure. A caller that
            // wants to know about a failure must pass errorCallback.
            if (resultCallback) {
                resultCallback(facebook_pairs_of(result));
            }
        },
        [errorCallback](const BackendError&) { Run(errorCallback); });
}

void AddPassword(const std::string& newUsername, const std::string& password,
                 const std::string& email) {
    // Adds a username, password and email login to the account that is already logged in. Only the
    // username from the reply goes to the log, never the password.
    Request::Send(
        "AddUsernamePassword",
        {{"Username", newUsername}, {"Password", password}, {"Email", email}},
        [](const nlohmann::json& result) {
            LogLine("The player's password added. User: " + text_or_empty(result, "Username"));
        },
        LogFailure());
}

void AddOrUpdateEmail(const std::string& email) {
    // This is the contact email, which the service keeps apart from the login email set through
    // AddPassword.
    SendAndLog("AddOrUpdateContactEmail", {{"EmailAddress", email}}, "The player's email updated.");
}

void RemoveEmail() {
    SendAndLog("RemoveContactEmail", nlohmann::json::object(), "Email removed.");
}

void AddFriend(const std::string& friendPlayFabId, const std::string& email,
               const std::string& username) {
    // Sends all three identifiers as given, empty ones included; the forms below each send a
    // single key.
    SendAddFriend({{"FriendPlayFabId", friendPlayFabId},
                   {"FriendEmail", email},
                   {"FriendUsername", username}});
}

void AddFriendByPlayFabID(const std::string& playFabID) {
    SendAddFriend({{"FriendPlayFabId", playFabID}});
}

void AddFriendByEmail(const std::string& email) {
    SendAddFriend({{"FriendEmail", email}});
}

void AddFriendByUsername(const std::string& username) {
    SendAddFriend({{"FriendUsername", username}});
}

void RemoveFriend(const std::string& friendPlayFabId) {
    // Both this and SetFriendTags know the friend by player ID alone; a friend added by email or
    // username must first be looked up, for example through GetFriends.
    SendAndLog("RemoveFriend", {{"FriendPlayFabId", friendPlayFabId}}, "Friend removed.");
}

void SetFriendTags(const std::string& friendPlayFabId, const std::vector<std::string>& newTags) {
    // The vector becomes a JSON array, so an empty list of tags is sent as an empty array and not
    // left out.
    SendAndLog("SetFriendTags", {{"FriendPlayFabId", friendPlayFabId}, {"Tags", newTags}},
               "Friend tagged");
}

void GetFriends(bool includeSteamFriends, bool includeFacebookFriends,
                FriendsCallback resultCallback) {
    // The flags are in the order Steam, Facebook, the reverse of GetFriendsLeaderboard. Both are
    // bool, so a swap compiles and asks for the wrong friends.
    Request::Send(
        "GetFriendsList",
        {{"IncludeSteamFriends", includeSteamFriends},
         {"IncludeFacebookFriends", includeFacebookFriends}},
        [resultCallback](const nlohmann::json& result) {
            LogLine("Friends gotten");
            if (resultCallback) {
                resultCallback(friends_of(result));
            }
        },
        LogFailure());
}

void UserEvent(const std::string& eventName,
               const std::map<std::string, nlohmann::json>& eventData) {
    // Both handlers are deliberately empty: the event is sent and its outcome is neither logged
    // nor reported, so game code cannot tell whether it arrived.
    Request::Send(
        "WritePlayerEvent", {{"EventName", eventName}, {"Body", eventData}},
        [](const nlohmann::json&) {}, [](const BackendError&) {});
}

} // namespace VelmoraServer::User::Client
