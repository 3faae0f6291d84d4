// The backend's account records as the facade hands them to the game: account information,
// the public profile, friends and Facebook id pairs, read from the service's answers.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using UtcTime = std::chrono::system_clock::time_point;

struct UserTitleInfo {
    std::string DisplayName; // empty when the player has none
    std::optional<UtcTime> Created;
    std::optional<UtcTime> LastLogin;
    std::optional<UtcTime> FirstLogin;
};

struct UserPrivateAccountInfo {
    std::string Email;
};

struct UserAccountInfo {
    std::string PlayFabId;
    std::optional<UtcTime> Created;
    std::string Username;
    UserTitleInfo TitleInfo;
    UserPrivateAccountInfo PrivateInfo; // the logged-in player's own only
};

struct LocationModel {
    std::string ContinentCode;
    std::string CountryCode;
    std::string City;
};

struct PlayerProfileModel {
    std::string PlayerId;
    std::string TitleId;
    std::string DisplayName;
    std::optional<UtcTime> Created;
    std::optional<UtcTime> LastLogin;
    std::vector<LocationModel> Locations;
};

struct FriendInfo {
    std::string FriendPlayFabId;
    std::string Username;
    std::string TitleDisplayName;
    std::vector<std::string> Tags;
};

struct FacebookPlayFabIdPair {
    std::string FacebookId;
    std::string PlayFabId; // empty when no player is linked to the id
};

// Members that are missing or of the wrong type read as empty, so an odd answer never throws.
UserAccountInfo account_info_of(const nlohmann::json& data);
PlayerProfileModel profile_of(const nlohmann::json& data);
std::vector<FriendInfo> friends_of(const nlohmann::json& data);
std::vector<FacebookPlayFabIdPair> facebook_pairs_of(const nlohmann::json& data);
