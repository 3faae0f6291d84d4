// Time travel: a screen of cards (TimeTravelMenuUI, panel "TimeTravel" / "TimeTravelMenu"), each
// card (TimeTravelUI) selling a fixed number of hours of the board's full earnings for gems. The
// gold counts the combined earnings multiplier (upgrade and running boost), not the offline
// upgrade, and follows every change of it while the card exists.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/core/coin.h"
#include "game/economy/bono_manager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Text;
}

class TimeTravelUI : public engine::Component {
public:
    static constexpr std::string_view kHoursText = "Hours";
    static constexpr std::string_view kInfoText = "ProfitInfo";
    static constexpr std::string_view kHoursWord = "*hours*";
    static constexpr std::string_view kGoldPrefix = "Get<color=#F1FF07>";
    // The inline gem icon (icon 0 of the interface's set is gold).
    static constexpr std::string_view kGemIcon = "<sprite=1>";

    // Set when the screen is assembled: the hours sold, the price in gems, and the captions.
    int hours = 1;
    int gems = 1;
    engine::ui::Text* duration = nullptr;
    engine::ui::Text* gold = nullptr;
    engine::ui::Text* price = nullptr;
    engine::ui::Text* info = nullptr;

    // goldPerSecond × (hours × 3600 × earningsMultiplier), the factor in single precision.
    static Coin TimeTravelGold(Coin goldPerSecond, int hours, float earningsMultiplier);
    // The gold this card sells now: 0 without a board.
    Coin Gold() const;

    // Refreshes the gold caption after a change of the earnings multiplier; other kinds are
    // ignored.
    void UpdateUI(BonoManager::UpgradeType type);
    // Spends the gems; when paid, credits the gold (on top) and announces "x<hours>h".
    void Buy();

protected:
    void on_started() override;
    void on_enabled() override;
    void on_destroyed() override;

private:
    void WriteCaptions();
    bool started_ = false;
    engine::Connections listening_;
};

// The screen that holds the cards. The back key closes it through the panel's frame, like every
// screen registered to close on the key; its close button hides "TimeTravelMenu".
class TimeTravelMenuUI : public engine::Component {
public:
    // The name its button opens it by, and the one it closes by (one screen, two names).
    static constexpr std::string_view kOpenName = "TimeTravel";
    static constexpr std::string_view kPanel = "TimeTravelMenu";

    // Set when the screen is assembled.
    std::vector<TimeTravelUI*> cards;

    void Close();
};
