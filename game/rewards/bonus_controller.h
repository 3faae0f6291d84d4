// The flying bonus pickup of the "Game" scene: it flies in on a timer, stays 10 seconds, and a
// tap opens the bonus panel ("Bonus"), whose outcome picks the next delay: a random one between
// `minDuration` and `maxDuration` after a reward (CloseBonus), `defaultDuration` after the panel
// was closed without one or the bonus was left untouched (RestartTimer). The first appearance
// comes `startDuration` after the scene starts. The countdown pauses while a tutorial runs, and
// the bonus waits for every panel and the offline panel to close before it flies in.
//
// It sits on the pickup's node beside its Image, Button and the Animator of the "BonusPickup"
// controller (clips "Hidden", "Enter", "Flying", "Out"). One pickup per run is live: a second
// one destroys its own object.
#pragma once

#include "engine/routine/routine.h"
#include "game/core/scene_singleton.h"

#include <string_view>

namespace engine {
class Animator;
namespace ui {
class Button;
class Image;
} // namespace ui
} // namespace engine

class BonusController : public SceneSingleton<BonusController> {
public:
    // Where the timer stands.
    enum class Phase {
        Stopped,  // no timer runs: the panel is open, or a tutorial holds the bonus on screen
        Counting, // counting down the delay
        Waiting,  // the delay is over; waiting for the screen to be free of panels
        Shown,    // on screen, for 10 seconds
    };

    static constexpr std::string_view kPanel = "Bonus";
    static constexpr double kShownSeconds = 10.0;
    static constexpr std::string_view kEnterClip = "Enter";
    static constexpr std::string_view kOutClip = "Out";

    // The four delays, in seconds (assets/content/bonus.json).
    float startDuration = 60.0f;
    float minDuration = 120.0f;
    float maxDuration = 240.0f;
    float defaultDuration = 90.0f;

    // A tap on the visible bonus: the timer stops, the bonus flies away, the panel opens.
    void GetBonus();
    // The bonus panel paid its reward: the next bonus after a random delay.
    void CloseBonus();
    // The bonus panel closed without a reward: the next bonus after `defaultDuration`.
    void RestartTimer();
    // The bonus tutorial: the timer stops and the bonus flies in and stays.
    void ShowTutorial();

    Phase phase() const { return phase_; }
    static std::string_view PhaseName(Phase phase);
    // Seconds left of the countdown (0 outside Counting), and the delay it started from.
    float remaining() const { return phase_ == Phase::Counting ? remaining_ : 0.0f; }
    float delay() const { return delay_; }
    bool isShown() const { return shown_; }

protected:
    void on_registered() override;
    void on_started() override;

private:
    void StartTimer(float delay);
    void StopTimer();
    engine::Routine Timer(float delay);
    bool ScreenFree() const;
    void Enter();
    void Out();

    engine::Animator* animator_ = nullptr;
    engine::ui::Button* button_ = nullptr;
    engine::ui::Image* image_ = nullptr;
    engine::RoutineHandle timer_;
    Phase phase_ = Phase::Stopped;
    float remaining_ = 0.0f;
    float delay_ = 0.0f;
    bool shown_ = false;
};
