// One row of the ranking panel: the place, the nickname and the gold total of one player. The
// player's own row is drawn in `userColor` with black texts.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "game/ranking/leaderboard_manager.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class RankItemUI : public engine::Component {
public:
    // Set when the row is built.
    engine::ui::Text* rankName = nullptr;
    engine::ui::Text* value = nullptr;
    engine::ui::Text* position = nullptr;
    engine::ui::Image* background = nullptr;
    engine::Color userColor{1.0f, 0.82f, 0.36f, 1.0f};

    // Fills the row: place (from 1), name, and the total the posted value stands for.
    void SetRank(const LeaderboardManager::UserInfo& info);
    // Whether the row is the player's own.
    bool IsCurrentUser() const { return isCurrentUser_; }

private:
    bool isCurrentUser_ = false;
};
