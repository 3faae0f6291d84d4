// The device clock a script sets: once set (`clock ISO`), it runs on with game time, as a
// device's clock runs while the game plays, and `clock +S` moves it on without running frames
// (the player was away). It starts from the clock it replaces, so a first `clock +S` moves on
// from the real time.
#pragma once

#include "engine/device/wall_clock.h"

#include <chrono>

namespace engine {
class Engine;
}

class ScriptClock final : public engine::WallClock {
public:
    ScriptClock(const engine::Engine& engine, const engine::WallClock& from);

    std::chrono::system_clock::time_point now_utc() const override;
    std::chrono::minutes utc_offset() const override { return offset_; }

    // The clock reads `utc` now, in a zone `offset` ahead of UTC.
    void Set(std::chrono::system_clock::time_point utc, std::chrono::minutes offset);
    void Advance(std::chrono::system_clock::duration by) { utc_ += by; }

private:
    double GameTime() const;

    const engine::Engine& engine_;
    std::chrono::system_clock::time_point utc_; // the reading at game time `since_`
    double since_ = 0.0;
    std::chrono::minutes offset_;
};
