// The speed panel ("Speed"): buys one 150-second period of the speed boost for 3 gems or a
// rewarded video ("Speed Video"), and counts down the time the boost has left while the panel is
// shown. Neither way charges anything while the boost is at its cap.
//
// It sits on the panel's node; the buttons of the panel's layout call BuySpeedWithGems and
// BuySpeedWithVideo. One speed panel per run is live: a second one destroys its own object.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "game/core/owned_state.h"
#include "game/core/scene_singleton.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {
class Text;
}

class SpeedMenuUI : public SceneSingleton<SpeedMenuUI> {
    engine::Event<> speedGems_;
    engine::Event<> speedVideo_;

public:
    static constexpr std::string_view kPanel = "Speed";
    static constexpr int kGemsPrice = 3;
    static constexpr std::string_view kVideoTag = "Speed Video";
    static constexpr std::string_view kSound = "Rain";
    static constexpr std::string_view kRewardText = "150s";

    // The boost was bought with gems, or with a video.
    static constexpr OwnedEvent<SpeedMenuUI, &SpeedMenuUI::speedGems_> onSpeedGems{};
    static constexpr OwnedEvent<SpeedMenuUI, &SpeedMenuUI::speedVideo_> onSpeedVideo{};

    // Set when the screen is assembled: the price on the gems button, and the countdown.
    engine::ui::Text* gemsPrice = nullptr;
    engine::ui::Text* timeLeft = nullptr;

    void BuySpeedWithGems();
    void BuySpeedWithVideo();
    // Hides the panel, unless a tutorial runs (the back key and the close button).
    void Close();

    // "02:29": minutes and seconds, two digits each.
    static std::string FormatTimeLeft(int seconds);

protected:
    void on_started() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    void StartSpeed();
    void RefreshCountdown();
    engine::Routine Countdown();

    engine::Connections boostEvents_;
    engine::RoutineHandle countdown_;
    // Videos pay a frame or more later; they reach the panel through this, which expires with it.
    std::shared_ptr<SpeedMenuUI*> self_ = std::make_shared<SpeedMenuUI*>(this);
};
