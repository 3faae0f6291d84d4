// A quest card: its title, refreshes and claim.
#include "game/goals/quest_ui.h"

#include "engine/scene/node.h"
#include "game/ui/audio_manager.h"

void QuestUI::SetQuest(const AchievementManager::Quest& newQuest) {
    listening_.clear();
    quest = &newQuest;
    AchievementManager* goals = AchievementManager::Instance();
    if (goals != nullptr) {
        listening_ += goals->onQuestUpdated.connect(
            [this](AchievementManager::QuestType updated) { ProgressRefresh(updated); });
    }
    const auto* description = goals != nullptr ? goals->GetQuestDescription(quest->type) : nullptr;
    if (description == nullptr) {
        node().destroy(); // no title to show: the quest has no card
        return;
    }
    aTitle = GoalCard::TitleFor(description->Title(engine()), quest->maxValue);
    FullRefresh();
}

void QuestUI::FullRefresh() {
    if (quest == nullptr) {
        return;
    }
    card.ShowTitle(aTitle);
    card.ShowReward(quest->reward, quest->completed);
    ProgressRefresh(quest->type);
}

void QuestUI::ProgressRefresh(AchievementManager::QuestType updated) {
    if (quest == nullptr || updated != quest->type) {
        return;
    }
    // A daily reset opens a claimed card again: its reward and button come back.
    card.ShowReward(quest->reward, quest->completed);
    card.ShowProgress(engine(), quest->currentValue, quest->maxValue, quest->completed);
}

void QuestUI::ClaimReward() {
    AchievementManager* goals = AchievementManager::Instance();
    if (goals == nullptr || quest == nullptr || !goals->CompleteQuest(*quest)) {
        return;
    }
    FullRefresh();
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->Play(AchievementManager::kClaimSound);
    }
}
