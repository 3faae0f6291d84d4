// An achievement card: its tiers, plant, refreshes and claim.
#include "game/goals/achievement_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/board/items_manager.h"
#include "game/ui/audio_manager.h"

#include <algorithm>

// Drives one milestone's card from its tiers, sorted by target, with index as the shared choice of
// the tier on show. Setting it up renews the subscriptions, tints the plant and does a full
// refresh. The full refresh picks a tier, shows its reward and hands over to the progress refresh,
// which updates from the manager also reach directly. A successful claim runs the full refresh
// again, and so the card moves on. The card keeps pointers to the tiers, not copies, so the tiers
// must outlive it.
void AchievementUI::SetAchievement(const std::vector<AchievementManager::Achievement*>& list) {
    // Dropping the old connections first keeps a second call from leaving two handlers on the same
    // event.
    listening_.clear();
    achievements.assign(list.begin(), list.end());
    std::stable_sort(achievements.begin(), achievements.end(),
                     [](const auto* a, const auto* b) { return a->maxValue < b->maxValue; });
    index = 0;
    if (AchievementManager* goals = AchievementManager::Instance()) {
        listening_ += goals->onAchievementUpdated.connect(
            [this](AchievementManager::AchievementType updated) { ProgressRefresh(updated); });
    }
    ItemsManager* items = ItemsManager::Instance();
    if (items != nullptr) {
        listening_ += items->onMergeLevelIncresed.connect([this] { TintIcon(); });
    }
    if (icon != nullptr && items != nullptr) {
        if (const ItemsManager::Item* plant =
                items->getItem(AchievementManager::MilestoneLevel(type()))) {
            icon->set_sprite(plant->graphic.sprite);
        }
    }
    TintIcon();
    FullRefresh();
}

AchievementManager::AchievementType AchievementUI::type() const {
    // The first tier speaks for the whole list, which is expected to hold a single milestone.
    return achievements.empty() ? AchievementManager::AchievementType::NONE
                                : achievements.front()->type;
}

const AchievementManager::Achievement* AchievementUI::shown() const {
    // The range check also covers the empty list: index 0 is not below size 0, so the result is
    // null.
    return index < achievements.size() ? achievements[index] : nullptr;
}

void AchievementUI::TintIcon() {
    if (icon == nullptr) {
        return;
    }
    const ItemsManager* items = ItemsManager::Instance();
    const int reached = items != nullptr ? items->currMergeLevel : 1;
    const bool discovered = reached >= AchievementManager::MilestoneLevel(type());
    icon->set_color(discovered ? engine::Color::white() : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
}

void AchievementUI::FullRefresh() {
    if (achievements.empty()) {
        return;
    }
    // The ascending order makes the first open tier the lowest one. With targets 10, 50 and 100
    // and only the first completed, index becomes 1; with all completed it becomes 2, so the last
    // tier stays on show as done. The empty check above keeps size() - 1 from wrapping round.
    const auto open = std::find_if(achievements.begin(), achievements.end(),
                                   [](const auto* a) { return !a->completed; });
    index = open != achievements.end() ? static_cast<std::size_t>(open - achievements.begin())
                                       : achievements.size() - 1;
    card.ShowReward(shown()->reward, shown()->completed);
    ProgressRefresh(type());
}

void AchievementUI::ProgressRefresh(AchievementManager::AchievementType updated) {
    const AchievementManager::Achievement* tier = shown();
    // An update carries only a type, so each card drops those meant for other milestones.
    if (tier == nullptr || updated != tier->type) {
        return;
    }
    card.ShowProgress(engine(), tier->currentValue, tier->maxValue, tier->completed);
    const AchievementManager* goals = AchievementManager::Instance();
    const auto* description =
        goals != nullptr ? goals->GetAchievementDescription(tier->type) : nullptr;
    if (description == nullptr) {
        node().destroy(); // no title to show: the milestone has no card
        return;
    }
    card.ShowTitle(GoalCard::TitleFor(description->Title(engine()), tier->maxValue));
}

void AchievementUI::ClaimReward() {
    AchievementManager* goals = AchievementManager::Instance();
    const AchievementManager::Achievement* tier = shown();
    if (goals == nullptr || tier == nullptr || !goals->CompleteAchievement(*tier)) {
        return;
    }
    // Must follow the manager's call, because the search for the next tier reads the completed
    // flags.
    FullRefresh();
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->Play(AchievementManager::kClaimSound);
    }
}
