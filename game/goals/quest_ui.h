// One card of the "Achievements" panel per daily quest: its title (prepared once), progress,
// reward and claim button. It follows the manager through onQuestUpdated, so a daily reset opens
// the card again at the next update.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/goals/achievement_manager.h"
#include "game/goals/goal_card.h"

#include <string>

class QuestUI : public engine::Component {
public:
    const AchievementManager::Quest* quest = nullptr;
    GoalCard card;
    std::string aTitle; // the prepared title

    void SetQuest(const AchievementManager::Quest& quest);
    // The claim button: claims the quest; on success refreshes and plays "Canjeo".
    void ClaimReward();

private:
    void FullRefresh();
    void ProgressRefresh(AchievementManager::QuestType updated);

    engine::Connections listening_;
};
