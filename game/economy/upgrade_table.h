// The authored upgrades of assets/content/upgrades.json: for each of the four upgrade types its
// card title and, for every level, the factor and the plants that lead to the next level. The
// loader rejects the whole file on the first fault, naming file, field and value.
#pragma once

#include "engine/content/json_file.h"
#include "game/economy/bono_manager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the authored upgrades live, under the assets folder.
inline constexpr std::string_view kUpgradesFile = "content/upgrades.json";

// The highest merge level a plant can have, which every required level must respect.
inline constexpr int kHighestMergeLevel = 50;

// Reads and validates an upgrades file; on failure returns nothing and sets `error`.
std::optional<std::vector<BonoManager::Upgrade>> LoadUpgrades(const std::filesystem::path& path,
                                                              std::string& error);
// The same validation on content already read.
std::optional<std::vector<BonoManager::Upgrade>> ParseUpgrades(const engine::JsonFile& file,
                                                               std::string& error);
