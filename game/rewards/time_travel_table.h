// The time-travel cards as authored in assets/content/time_travel.json: for each card the hours
// of earnings it sells and its price in gems, in screen order. The loader rejects the whole file
// on the first fault, naming file, field and value; two cards may not sell the same hours.
#pragma once

#include "engine/content/json_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the authored cards live, under the assets folder.
inline constexpr std::string_view kTimeTravelFile = "content/time_travel.json";

struct TimeTravelCard {
    int hours = 1;
    int gems = 1;
};

// The most cards the screen has room for.
inline constexpr std::size_t kMostTimeTravelCards = 4;

// Reads and validates a cards file; on failure returns nothing and sets `error`.
std::optional<std::vector<TimeTravelCard>> LoadTimeTravelCards(const std::filesystem::path& path,
                                                               std::string& error);
// The same validation on content already read.
std::optional<std::vector<TimeTravelCard>> ParseTimeTravelCards(const engine::JsonFile& file,
                                                                std::string& error);
