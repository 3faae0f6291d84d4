// One card of the "Achievements" panel per milestone: the milestone's plant, the tier now shown
// (tiers one at a time, lowest target first, the next after each claim), its progress and reward,
// and the claim button. It follows the manager through onAchievementUpdated and the catalogue
// through onMergeLevelIncresed: the plant stays a black silhouette until the player has reached
// its level.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/goals/achievement_manager.h"
#include "game/goals/goal_card.h"

#include <cstddef>
#include <vector>

class AchievementUI : public engine::Component {
public:
    // The milestone's tiers, by target ascending (ties in authored order).
    std::vector<const AchievementManager::Achievement*> achievements;
    std::size_t index = 0; // the tier shown
    GoalCard card;
    engine::ui::Image* icon = nullptr;

    // Sets the card up for one milestone's tiers.
    void SetAchievement(const std::vector<AchievementManager::Achievement*>& list);
    // The claim button: claims the tier shown; on success refreshes and plays "Canjeo".
    void ClaimReward();

    AchievementManager::AchievementType type() const;
    const AchievementManager::Achievement* shown() const;

private:
    void FullRefresh();
    void ProgressRefresh(AchievementManager::AchievementType updated);
    void TintIcon();

    engine::Connections listening_;
};
