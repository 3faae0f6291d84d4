// The ad unit settings authored with the game (assets/content/ads.json): the publisher id and
// the rewarded video's id, from which the rewarded ad unit id is built. Configuration, not
// secrets, but never written into the code.
#pragma once

#include "engine/content/json_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the authored settings live, under the assets folder.
inline constexpr std::string_view kAdsFile = "content/ads.json";

struct AdSettings {
    std::string publisherId;
    std::string videoAndroidId;

    // Reads and validates a settings file; on failure returns nothing and sets `error`.
    static std::optional<AdSettings> Load(const std::filesystem::path& path, std::string& error);
    // The same validation on content already read: both ids are required strings of digits.
    static std::optional<AdSettings> Parse(const engine::JsonFile& file, std::string& error);
};
