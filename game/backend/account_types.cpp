// Reading the backend's account records out of its answers.
#include "game/backend/account_types.h"

#include "game/backend/backend_types.h"

namespace {

// Returns a reference into data, or to a shared empty object when the member is missing or is not
// an object. The result can be passed straight back in for a nested member, and find on a value
// that is not an object simply finds nothing. The caller must keep data alive as long as the
// reference is used.
const nlohmann::json& object_of(const nlohmann::json& data, const char* member) {
    static const nlohmann::json none = nlohmann::json::object();
    const auto it = data.find(member);
    return it != data.end() && it->is_object() ? *it : none;
}

} // namespace

UserAccountInfo account_info_of(const nlohmann::json& data) {
    const nlohmann::json& info = object_of(data, "AccountInfo");
    // Without "AccountInfo", info is the empty object, so this lookup falls back to it as well and
    // the title fields read as absent.
    const nlohmann::json& title = object_of(info, "TitleInfo");
    UserAccountInfo account;
    account.PlayFabId = text_or_empty(info, "PlayFabId");
    account.Created = time_of(info, "Created");
    account.Username = text_or_empty(info, "Username");
    // Filled by position: the order must match the fields of UserTitleInfo, whose three dates
    // share one type and could be swapped without a compile error.
    account.TitleInfo = {text_or_empty(title, "DisplayName"), time_of(title, "Created"),
                         time_of(title, "LastLogin"), time_of(title, "FirstLogin")};
    account.PrivateInfo.Email = text_or_empty(object_of(info, "PrivateInfo"), "Email");
    return account;
}

// Builds the public profile by position, so the order of the values follows the declaration of
// PlayerProfileModel. Each entry of "Locations" is converted by the lambda.
PlayerProfileModel profile_of(const nlohmann::json& data) {
    const nlohmann::json& profile = object_of(data, "PlayerProfile");
    return PlayerProfileModel{text_or_empty(profile, "PlayerId"),
                              text_or_empty(profile, "TitleId"),
                              text_or_empty(profile, "DisplayName"),
                              time_of(profile, "Created"),
                              time_of(profile, "LastLogin"),
                              list_of(profile, "Locations", [](const nlohmann::json& item) {
                                  return LocationModel{text_or_empty(item, "ContinentCode"),
                                                       text_or_empty(item, "CountryCode"),
                                                       text_or_empty(item, "City")};
                              })};
}

// Maps each entry of "Friends" to a record; the service's "FriendPlayFabId" and "TitleDisplayName"
// keep their names in the struct.
std::vector<FriendInfo> friends_of(const nlohmann::json& data) {
    return list_of(data, "Friends", [](const nlohmann::json& item) {
        return FriendInfo{text_or_empty(item, "FriendPlayFabId"), text_or_empty(item, "Username"),
                          text_or_empty(item, "TitleDisplayName"), texts_of(item, "Tags")};
    });
}

// The pairs sit in a member itself called "Data", inside the data object the client hands over.
std::vector<FacebookPlayFabIdPair> facebook_pairs_of(const nlohmann::json& data) {
    return list_of(data, "Data", [](const nlohmann::json& item) {
        return FacebookPlayFabIdPair{text_or_empty(item, "FacebookId"),
                                     text_or_empty(item, "PlayFabId")};
    });
}
