// Making the panel's cards and laying its list out.
#include "game/goals/achievements_menu_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/goals/achievement_manager.h"
#include "game/goals/achievement_ui.h"
#include "game/goals/quest_ui.h"

// Fills the goals panel with cards once, at the start, and places its rows again at each late
// step. The cards hang under two containers, and the layout walks the containers' present children
// rather than the stored card lists, so a card on its way out stops taking up room. Without the
// manager no cards are made, yet the layout still runs over the sections.
void AchievementsMenuUI::on_started() {
    CreateCards();
    LayOut();
}

void AchievementsMenuUI::on_late_step(double /*dt*/) {
    // Scrolling moves the rows and cards can go away, so positions from an earlier step can't be
    // kept.
    LayOut();
}

void AchievementsMenuUI::CreateCards() {
    AchievementManager* goals = AchievementManager::Instance();
    if (goals == nullptr) {
        return;
    }
    if (achievementsContainer != nullptr) {
        for (const auto& [type, list] : goals->achievementsDictionary) {
            engine::Node& node = engine::instantiate(achievementTemplate, *achievementsContainer);
            const std::string name(AchievementManager::AchievementTypeName(type));
            node.set_name(std::string(kAchievementCard) + name);
            auto* card = node.get_component<AchievementUI>();
            if (card == nullptr) {
                continue;
            }
            if (card->card.button != nullptr) {
                card->card.button->set_name(std::string(kAchievementClaim) + name);
            }
            card->SetAchievement(list);
            achievementCards_.push_back(card);
        }
    }
    if (questsContainer != nullptr) {
        for (const AchievementManager::Quest& quest : goals->quests) {
            engine::Node& node = engine::instantiate(questTemplate, *questsContainer);
            const std::string name(AchievementManager::QuestTypeName(quest.type));
            node.set_name(std::string(kQuestCard) + name);
            auto* card = node.get_component<QuestUI>();
            if (card == nullptr) {
                continue;
            }
            if (card->card.button != nullptr) {
                card->card.button->set_name(std::string(kQuestClaim) + name);
            }
            // The card stores the address of this element. The loop therefore has to go by
            // reference, and the quests vector must not reallocate while the cards are in use.
            card->SetQuest(quest);
            questCards_.push_back(card);
        }
    }
}

void AchievementsMenuUI::LayOut() {
    if (viewport == nullptr || scrollView == nullptr) {
        return;
    }
    // The rows in order: a section with children stands for its cards, any other for itself.
    std::vector<engine::Node*> rows;
    for (engine::Node* section : sections) {
        if (section == nullptr || section->is_destroy_pending()) {
            continue;
        }
        // A container adds only its live children, so one without cards adds no row of its own.
        if (section == achievementsContainer || section == questsContainer) {
            for (const auto& child : section->children()) {
                // A card destroys its node when its goal has no description; skipping the pending
                // node closes the gap at once.
                if (!child->is_destroy_pending()) {
                    rows.push_back(child.get());
                }
            }
        } else {
            rows.push_back(section);
        }
    }
    engine::ui::stack_rows(rows, *viewport, *scrollView, kRowGap);
}
