// Filling one ranking row.
#include "game/ranking/rank_item_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/magnitudes.h"
#include "game/ranking/gold_statistic.h"

#include <string>

// Copies one leaderboard entry into the row's widgets, skipping those that are not set. The value
// goes through gold_statistic::Decode when Magnitudes exists and is printed as the raw number
// otherwise. Only the player's own row is recoloured.
void RankItemUI::SetRank(const LeaderboardManager::UserInfo& info) {
    isCurrentUser_ = info.isCurrentUser;
    if (rankName != nullptr) {
        rankName->set_text(info.name);
    }
    if (position != nullptr) {
        // Widened before the addition, so the largest 32-bit position cannot overflow.
        position->set_text(std::to_string(static_cast<long long>(info.position) + 1));
    }
    if (value != nullptr) {
        const Magnitudes* magnitudes = Magnitudes::Instance();
        value->set_text(magnitudes != nullptr ? gold_statistic::Decode(info.value, *magnitudes)
                                              : std::to_string(info.value));
    }
    // Nothing here puts the colours back, so a coloured row must not be refilled for another
    // player.
    if (!info.isCurrentUser) {
        return;
    }
    if (background != nullptr) {
        background->set_color(userColor);
    }
    for (engine::ui::Text* text : {rankName, value, position}) {
        if (text != nullptr) {
            text->set_color(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
        }
    }
}
