// The ranking panel ("Ranking"): the three best players, then the hundred around the player,
// each under its heading, in a list that scrolls. Each showing rebuilds the rows when the
// leaderboard manager's cool-down allows it; otherwise the rows of the last build stay. Without
// a login it says "Server Connection Error"; while the rows are read it says "Loading"; a
// backend error leaves the list empty.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/ranking/leaderboard_manager.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {
class ScrollView;
class Text;
} // namespace engine::ui

class RankMenuUI : public engine::Component {
public:
    static constexpr std::string_view kPanel = "Ranking";
    static constexpr std::string_view kLeaderboard = "Gold Earned";
    static constexpr int kTopAmount = 3;
    static constexpr int kAroundAmount = 100;
    // Row heights in reference units: players' rows and the two headings.
    static constexpr float kRowHeight = 120.0f;
    static constexpr float kHeadingHeight = 110.0f;

    // Set when the panel is built.
    const engine::Template* rankTemplate = nullptr; // a row carrying a RankItemUI
    engine::Node* rankHighestContainer = nullptr;   // the parent of every row
    engine::ui::ScrollView* view = nullptr;         // scrolls the container
    engine::ui::Text* loadingText = nullptr;        // the status text
    std::string statusId; // the text id the status shows ("Loading"), in the player's language
    const engine::Template* topTextTemplate = nullptr;
    const engine::Template* rankingTextTemplate = nullptr;
    bool creatingLeadeboard = false;

    // Rebuilds the rows, or says why it cannot.
    void ShowLeaderboard();

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_late_step(double dt) override;
    void on_destroyed() override;

private:
    // Each showing: a build when the leaderboard manager's cool-down allows one.
    void Shown();
    void SetStatus(std::string_view textId);
    void HideStatus();
    void BuildRows();
    void AddRows(const LeaderboardManager::Rows& top, const LeaderboardManager::Rows& around);
    void BuildFailed();

    // Answers that come after the panel is gone find this false.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool showing_ = false; // shown since the last late step
};
