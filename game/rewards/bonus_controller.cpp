// The bonus pickup's timer and its flights in and out.
#include "game/rewards/bonus_controller.h"

#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/economy/offline_panel_ui.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/menu_buttons_controller.h"

// Runs the bonus pickup as one routine: count a delay down, wait for a free screen, fly in, stay,
// fly out and begin again with the default delay. GetBonus and ShowTutorial cut into that cycle by
// stopping the routine, and the next delay then begins with CloseBonus or RestartTimer. The button
// and the image take touches only while `shown_` is true.
void BonusController::on_registered() {
    animator_ = node().get_component<engine::Animator>();
    button_ = node().get_component<engine::ui::Button>();
    image_ = node().get_component<engine::ui::Image>();
    if (button_ != nullptr) {
        button_->set_interactable(false);
    }
    if (image_ != nullptr) {
        image_->set_raycast_target(false); // an invisible bonus must not catch board touches
    }
}

void BonusController::on_started() {
    if (IsInstance()) {
        StartTimer(startDuration);
    }
}

std::string_view BonusController::PhaseName(Phase phase) {
    switch (phase) {
    case Phase::Stopped:
        return "stopped";
    case Phase::Counting:
        return "counting";
    case Phase::Waiting:
        return "waiting";
    case Phase::Shown:
        return "shown";
    }
    return "stopped";
}

void BonusController::GetBonus() {
    if (!shown_) {
        return; // a second tap while it flies away
    }
    // Stopped before anything else; otherwise the stay would run out behind the open panel and
    // start a new delay.
    StopTimer();
    Out();
    if (MenuButtonsController* panels = MenuButtonsController::Required(engine())) {
        panels->ShowPanel(kPanel);
    }
}

void BonusController::CloseBonus() {
    StartTimer(engine().random().range(minDuration, maxDuration));
}

void BonusController::RestartTimer() {
    StartTimer(defaultDuration);
}

void BonusController::ShowTutorial() {
    StopTimer();
    Enter();
}

void BonusController::StartTimer(float delay) {
    StopTimer();
    timer_ = start_routine(Timer(delay));
}

void BonusController::StopTimer() {
    if (timer_) {
        stop_routine(timer_);
        timer_ = {};
    }
    phase_ = Phase::Stopped;
}

engine::Routine BonusController::Timer(float delay) {
    delay_ = delay;
    remaining_ = delay;
    phase_ = Phase::Counting;
    // Counted in whole one-second steps, so a fraction is rounded up: a delay of 90.5 takes 91
    // steps. Steps that end while a tutorial runs are not counted.
    while (remaining_ > 0.0f) {
        co_await engine::wait_seconds(1.0);
        if (!TutorialManager::AnyRunning()) {
            remaining_ -= 1.0f; // a tutorial holds the countdown
        }
    }
    phase_ = Phase::Waiting;
    // The screen is checked only before the flight in; a panel opened later does not cut the stay
    // short.
    co_await engine::wait_until([this] { return ScreenFree(); });
    Enter();
    phase_ = Phase::Shown;
    co_await engine::wait_seconds(kShownSeconds);
    Out();
    // `timer_` still refers to this very routine, so StartTimer stops it before starting its
    // successor. This has to remain the last statement.
    StartTimer(defaultDuration); // left untouched
}

bool BonusController::ScreenFree() const {
    // With no panel controller, only the offline panel can hold the bonus back.
    const MenuButtonsController* panels = MenuButtonsController::Instance();
    return (panels == nullptr || !panels->isSomePanelOpened()) && !OfflinePanelUI::opened;
}

void BonusController::Enter() {
    shown_ = true;
    if (button_ != nullptr) {
        button_->set_interactable(true);
    }
    if (image_ != nullptr) {
        image_->set_raycast_target(true);
    }
    if (animator_ != nullptr) {
        animator_->play(kEnterClip);
    }
}

void BonusController::Out() {
    // Keeps the out clip from playing for a bonus that is not on screen.
    if (!shown_) {
        return;
    }
    shown_ = false;
    if (button_ != nullptr) {
        button_->set_interactable(false);
    }
    if (image_ != nullptr) {
        image_->set_raycast_target(false);
    }
    if (animator_ != nullptr) {
        animator_->play(kOutClip);
    }
}
