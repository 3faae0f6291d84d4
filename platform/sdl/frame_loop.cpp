// The real-time frame loop.
#include "platform/sdl/frame_loop.h"

#include "engine/engine.h"
#include "engine/notify/notification_scheduler.h"
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cmath>

namespace sdl {
namespace {

double seconds_now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// How long a minimised window waits for events before looking again, in milliseconds.
constexpr int kMinimisedWait = 100;

} // namespace

FrameLoop::FrameLoop(engine::Engine& engine, SdlPlatform& platform)
    : engine_(engine), platform_(platform) {
    pacer_.reset(seconds_now());
}

bool FrameLoop::run_frame() {
    if (finished_ || engine_.has_quit()) {
        return false;
    }
    platform_.pump_events(engine_);
    if (engine_.quit_requested()) {
        finish();
        return false;
    }
    if (platform_.minimised()) {
        was_minimised_ = true;
        SDL_WaitEventTimeout(nullptr, kMinimisedWait);
        // No frame runs, but reminders kept in the game fall due meanwhile.
        engine_.notifications().poll();
        return true;
    }
    if (was_minimised_) {
        was_minimised_ = false;
        pacer_.reset(seconds_now()); // the time spent minimised is not game time
    }
    const double period = frame_period(engine_.device_settings().target_frame_rate);
    engine_.tick(pacer_.begin_frame(seconds_now(), period));
    if (engine_.quit_requested()) {
        finish();
        return false;
    }
    const double wait = pacer_.wait_before_next(seconds_now());
    if (wait >= 0.001) {
        SDL_Delay(static_cast<Uint32>(std::floor(wait * 1000.0)));
    }
    return true;
}

void FrameLoop::run() {
    while (run_frame()) {
    }
    finish();
}

void FrameLoop::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (!platform_.minimised()) {
        engine_.set_paused(true);
    }
    engine_.quit();
}

int run_windowed(engine::Engine& engine, SdlPlatform& platform) {
    FrameLoop loop(engine, platform);
    loop.run();
    return 0;
}

} // namespace sdl
