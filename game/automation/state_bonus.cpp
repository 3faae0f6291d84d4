// The `state` sections of the rewards around the board: the bonus pickup's timer and the daily
// video allowance.
#include "game/automation/state_writers.h"
#include "game/rewards/bonus_controller.h"
#include "game/rewards/bonus_menu_ui.h"
#include "game/rewards/daily_reward_manager.h"

#include <cstdio>
#include <string>

void WriteBonusState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    if (const BonusController* bonus = BonusController::Instance()) {
        // Both times go through StateFloat, so 0.1f reads as 0.1 and 2.0f as 2.
        nlohmann::ordered_json section = {
            {"phase", std::string(BonusController::PhaseName(bonus->phase()))},
            {"shown", bonus->isShown()},
            {"remaining", StateFloat(bonus->remaining())},
            {"delay", StateFloat(bonus->delay())},
        };
        // The panel adds to the controller's section and has none of its own: with a panel but no
        // controller nothing of it is written, and with a controller alone these three keys are
        // absent.
        if (const BonusMenuUI* panel = BonusMenuUI::Instance()) {
            section["offer"] = panel->isBonusSeeds ? "boxes" : "earnings";
            section["rewardGotten"] = panel->rewardGotten;
            section["free"] = static_cast<bool>(BonusMenuUI::isFree);
        }
        document["bonus"] = std::move(section);
    }
    // Independent of the bonus above; either section can appear without the other.
    if (const DailyRewardManager* daily = DailyRewardManager::Instance()) {
        const engine::LocalDateTime& last = daily->lastDay();
        char day[16];
        // A date such as "2024-05-01" takes 10 characters and the terminator. The document stores
        // its own copy of the text, so the local buffer may go out of scope afterwards.
        std::snprintf(day, sizeof day, "%04d-%02d-%02d", last.year, last.month, last.day);
        document["dailyVideos"] = {
            {"perDay", daily->videosPerDay()},
            {"watched", daily->videosWatched()},
            {"left", daily->videosLeft()},
            {"canWatch", daily->CanWatchVideoGems()},
            {"lastReset", day},
        };
    }
}
