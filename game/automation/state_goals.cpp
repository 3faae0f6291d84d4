// The `state` sections of the achievements and daily quests: every goal with its counter, target,
// reward and whether it can be claimed, the counters behind them, and the main screen's marker.
#include "engine/text/culture_date.h"
#include "game/automation/state_writers.h"
#include "game/goals/achievement_manager.h"

#include <cstdio>

namespace {

// Serves achievements and quests alike, which must share these member names. The caller passes the
// function that names the goal's type, since the two kinds have different type enums.
template <typename Goal, typename Name>
nlohmann::ordered_json GoalState(const Goal& goal, Name typeName) {
    // A completed goal is never claimable, even while canBeCompleted still answers true for it.
    return {
        {"id", goal.id},
        {"type", typeName(goal.type)},
        {"counter", goal.currentValue},
        {"target", goal.maxValue},
        {"reward", goal.reward},
        {"completed", goal.completed},
        {"claimable", goal.canBeCompleted() && !goal.completed},
    };
}

} // namespace

void WriteGoalsState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const AchievementManager* goals = AchievementManager::Instance();
    // One manager holds both kinds of goal, so without it both sections are missing.
    if (goals == nullptr) {
        return;
    }
    nlohmann::ordered_json milestones = nlohmann::ordered_json::object();
    for (int index = 0; index < AchievementManager::kMilestoneCount; ++index) {
        // The milestone types count from 1 while the index counts from 0: index 0 asks for type 1,
        // and the last index for type kMilestoneCount. The enum value 0 is never asked for.
        const auto type = static_cast<AchievementManager::AchievementType>(index + 1);
        // The type's name is the key, so two types sharing a name would overwrite each other's
        // count.
        milestones[std::string(AchievementManager::AchievementTypeName(type))] =
            goals->MilestoneCount(type);
    }
    nlohmann::ordered_json achievements = nlohmann::ordered_json::array();
    for (const AchievementManager::Achievement& achievement : goals->achievements) {
        achievements.push_back(GoalState(achievement, AchievementManager::AchievementTypeName));
    }
    document["achievements"] = {
        {"loaded", goals->loaded()},
        {"toClaim", goals->IsAchivementToBeCompleted()},
        {"milestones", std::move(milestones)},
        {"goals", std::move(achievements)},
    };
    nlohmann::ordered_json quests = nlohmann::ordered_json::array();
    for (const AchievementManager::Quest& quest : goals->quests) {
        quests.push_back(GoalState(quest, AchievementManager::QuestTypeName));
    }
    const engine::LocalDateTime& day = goals->lastDay;
    // Exactly the 10 characters of "2024-05-01" and the terminator; snprintf cuts longer text
    // instead of writing past the end.
    char date[11];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.year, day.month, day.day);
    document["quests"] = {
        {"toClaim", goals->IsQuestToBeCompleted()},
        {"merges", goals->merges},
        {"videos", goals->videos},
        {"day", date},
        {"goals", std::move(quests)},
    };
}
