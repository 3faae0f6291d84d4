// The bonus pickup's four delays authored with the game (assets/content/bonus.json), in seconds:
// before the first appearance, the range of the delay after a bonus was taken, and the delay
// after one was missed or declined.
#pragma once

#include "engine/content/json_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kBonusFile = "content/bonus.json";

struct BonusDelays {
    float startDuration = 60.0f;
    float minDuration = 120.0f;
    float maxDuration = 240.0f;
    float defaultDuration = 90.0f;

    // The longest delay accepted: a day.
    static constexpr double kLongest = 86400.0;

    // Reads and validates a delays file; on failure returns nothing and sets `error`.
    static std::optional<BonusDelays> Load(const std::filesystem::path& path, std::string& error);
    // Each delay from 1 second to a day, and `minDuration` not above `maxDuration`.
    static std::optional<BonusDelays> Parse(const engine::JsonFile& file, std::string& error);
};
