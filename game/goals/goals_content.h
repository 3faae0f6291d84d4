// The goals as authored in assets/content/goals.json: the achievement tiers of each milestone,
// the daily quests, and the title text id of each milestone and quest. The loader rejects the
// whole file on the first fault, naming file, field and value.
#pragma once

#include "engine/content/json_file.h"
#include "game/goals/achievement_manager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the authored goals live, under the assets folder.
inline constexpr std::string_view kGoalsFile = "content/goals.json";

struct GoalsContent {
    std::vector<AchievementManager::Achievement> achievements;
    std::vector<AchievementManager::Quest> quests;
    std::vector<AchievementManager::AchievementDescription> achievementDescriptions;
    std::vector<AchievementManager::QuestDescription> questDescriptions;
};

// Reads and validates a goals file; on failure returns nothing and sets `error`.
std::optional<GoalsContent> LoadGoals(const std::filesystem::path& path, std::string& error);
// The same validation on content already read.
std::optional<GoalsContent> ParseGoals(const engine::JsonFile& file, std::string& error);
