// The "Achievements" panel: one card per achievement milestone (in the order the milestones first
// appear in the authored goals) and one per daily quest (in authored order), made from the two
// card templates when the panel first starts; they live as long as the panel.
//
// It also lays the list out: the sections (the quests' heading and cards, then the
// achievements') stacked from the top of the viewport and moved by the scroll view; a row that
// does not fit wholly inside the viewport is hidden until it is scrolled into view.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class RectTransform;
class ScrollView;
} // namespace engine::ui

class AchievementUI;
class QuestUI;

class AchievementsMenuUI : public engine::Component {
public:
    static constexpr std::string_view kPanel = "Achievements";
    // How the cards and their claim buttons are named: the prefix and the goal's type
    // ("Achievement_LVL_4", "ClaimQuest_MERGE").
    static constexpr std::string_view kAchievementCard = "Achievement_";
    static constexpr std::string_view kQuestCard = "Quest_";
    static constexpr std::string_view kAchievementClaim = "ClaimAchievement_";
    static constexpr std::string_view kQuestClaim = "ClaimQuest_";
    // The gap between two rows of the list, in canvas units.
    static constexpr float kRowGap = 18.0f;

    engine::Node* achievementsContainer = nullptr;
    engine::Node* questsContainer = nullptr;
    engine::Template achievementTemplate;
    engine::Template questTemplate;
    // The list's layout: the rows in order (a container's rows are its cards), the viewport
    // they are shown in and its scroll view.
    std::vector<engine::Node*> sections;
    engine::ui::RectTransform* viewport = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;

    const std::vector<AchievementUI*>& achievementCards() const { return achievementCards_; }
    const std::vector<QuestUI*>& questCards() const { return questCards_; }

protected:
    void on_started() override;
    void on_late_step(double dt) override;

private:
    void CreateCards();
    void LayOut();

    std::vector<AchievementUI*> achievementCards_;
    std::vector<QuestUI*> questCards_;
};
