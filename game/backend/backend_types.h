// The backend's records as the facade hands them to the game, read from the service's answers.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One entry of a player's data.
struct UserDataRecord {
    std::string Value;
    std::chrono::system_clock::time_point LastUpdated; // UTC, set by the service
    std::optional<std::string> Permission;
};

struct StatisticValue {
    std::string StatisticName;
    std::int32_t Value = 0;
    std::uint32_t Version = 0;
};

struct PlayerLeaderboardEntry {
    std::string DisplayName;
    std::string PlayFabId;
    int Position = 0; // 0 is the first place
    std::int32_t StatValue = 0;
};

using UserDataMap = std::map<std::string, UserDataRecord>;
using TextMap = std::map<std::string, std::string>;

// A text member of an answer's object; empty when it is absent or not text (members of the wrong
// type count as absent: an odd answer must not throw).
std::string text_or_empty(const nlohmann::json& object, const char* member);

// "2026-12-30T01:06:39.123Z" (fractions and the zone suffix optional); none when malformed.
std::optional<std::chrono::system_clock::time_point> parse_utc_time(const std::string& text);

// The members of a result as the game's types. Entries that are not of the expected shape are
// skipped; a member that is absent gives none (the result "carries no map"). A text map takes
// the `Value` of entries that are player records (publisher data of one player).
std::optional<UserDataMap> user_data_of(const nlohmann::json& data, const char* member);
std::optional<TextMap> text_map_of(const nlohmann::json& data, const char* member);
std::vector<StatisticValue> statistics_of(const nlohmann::json& data);
std::vector<PlayerLeaderboardEntry> leaderboard_of(const nlohmann::json& data);
