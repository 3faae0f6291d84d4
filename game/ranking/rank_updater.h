// The ranking's poster, a component of the "Game" scene: every `updateFrecuency` seconds of the
// device clock while the player is logged in it posts the total gold earned as the statistic
// "Gold Earned" (gold_statistic.h) and then saves every record; it posts again whenever the game
// is paused and when it quits. Between posts it costs nothing per frame but the routine
// scheduler's look at one timed wait. Moving the device clock (engine::on_wall_clock_moved)
// moves the next post with it. A check that finds the player logged out ends the periodic
// posts for the rest of the scene.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <chrono>
#include <string_view>

class RankUpdater : public engine::Component {
public:
    static constexpr std::string_view kStatistic = "Gold Earned";

    // Seconds between two periodic posts.
    float updateFrecuency = 120.0f;

    // Posts the gold total when logged in and it reaches the least posted total.
    void UpdateRanking();
    // Whether the periodic posts still run.
    bool Posting() const;

protected:
    void on_started() override;
    void on_paused(bool paused) override;
    void on_quitting() override;
    void on_destroyed() override;

private:
    std::chrono::system_clock::time_point WallNow() const;
    void StartPosting();
    engine::Routine PeriodicPost();

    std::chrono::system_clock::time_point nextPost_{};
    engine::RoutineHandle posting_{};
    engine::Connection clockMoved_;
};
