// The reward pop-up's entries as authored in assets/content/rewards.json: for each reward kind
// the caption's text id, the icon's sprite and its size factor. The loader rejects the whole file
// on the first fault, naming file, field and value, and insists on one entry for every kind.
#pragma once

#include "engine/content/json_file.h"
#include "game/economy/reward_menu_ui.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the authored entries live, under the assets folder.
inline constexpr std::string_view kRewardsFile = "content/rewards.json";

// Reads and validates an entries file; on failure returns nothing and sets `error`.
std::optional<std::vector<RewardMenuUI::Reward>> LoadRewards(const std::filesystem::path& path,
                                                             std::string& error);
// The same validation on content already read.
std::optional<std::vector<RewardMenuUI::Reward>> ParseRewards(const engine::JsonFile& file,
                                                              std::string& error);
