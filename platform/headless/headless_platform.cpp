// The headless back end and its virtual clock.
#include "platform/headless/headless_platform.h"

#include "engine/scene/camera_view.h"

#include <cmath>

namespace headless {

// Holds queued input as closures until process_input runs them on the engine, and snapshots the
// interface and sprites in draw when recording is on. VirtualClock advances the engine by ticks of
// a fixed length; run_for and run_until both go through run_frames, so they handle quitting alike.
void HeadlessPlatform::process_input(engine::Engine& engine) {
    // The queue is emptied before its closures run, so input they queue waits for the next call
    // and can't disturb this loop.
    auto pending = std::move(pending_input_);
    pending_input_.clear();
    for (auto& input : pending) {
        input(engine);
    }
}

void HeadlessPlatform::draw(engine::Engine& engine) {
    ++frames_drawn_;
    if (record_interface_) {
        drawn_interface_ = engine::ui::collect_ui_draw_items(engine.scenes());
    }
    if (record_sprites_) {
        drawn_sprites_ = engine::collect_sprites(engine.scenes());
    }
}

void HeadlessPlatform::apply(const engine::DeviceSettings& settings) {
    applied_ = settings;
    ++settings_applied_;
}

void HeadlessPlatform::queue_input(std::function<void(engine::Engine&)> input) {
    pending_input_.push_back(std::move(input));
}

void HeadlessPlatform::press(engine::Vector2 world_point) {
    queue_input([world_point](engine::Engine& engine) {
        engine.pointer().press(engine::world_to_screen(engine.scenes(), world_point));
    });
}

void HeadlessPlatform::press_screen(engine::ui::Vec2 screen_point) {
    queue_input([screen_point](engine::Engine& engine) { engine.pointer().press(screen_point); });
}

void HeadlessPlatform::move(engine::Vector2 world_point) {
    queue_input([world_point](engine::Engine& engine) {
        engine.pointer().move(engine::world_to_screen(engine.scenes(), world_point));
    });
}

void HeadlessPlatform::move_screen(engine::ui::Vec2 screen_point) {
    queue_input([screen_point](engine::Engine& engine) { engine.pointer().move(screen_point); });
}

void HeadlessPlatform::release() {
    queue_input([](engine::Engine& engine) { engine.pointer().release(); });
}

double VirtualClock::frame_length() const {
    const int rate = engine_.device_settings().target_frame_rate;
    // A rate of zero or below counts as 60, which also avoids dividing by zero.
    return 1.0 / (rate > 0 ? rate : 60);
}

void VirtualClock::run_frames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count && !engine_.has_quit(); ++i) {
        engine_.tick(frame_length());
        // A quit asked for during a tick is carried out right after it, before the loop tests
        // has_quit again.
        if (engine_.quit_requested()) {
            engine_.quit();
        }
    }
}

void VirtualClock::run_for(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0)) {
        return;
    }
    // At 60 frames a second, 0.51 s is 30.6 frames and runs 31; 0.001 s rounds to 0 and is raised
    // to 1.
    const auto frames = static_cast<std::uint64_t>(std::llround(seconds / frame_length()));
    run_frames(frames > 0 ? frames : 1);
}

bool VirtualClock::run_until(const std::function<bool()>& done, double max_seconds) {
    const double start = engine_.time().time;
    // The condition is tested before the time limit, so one that already holds runs no frame, and
    // one met by the last frame still returns true.
    while (!done()) {
        if (engine_.has_quit() || engine_.time().time - start >= max_seconds) {
            return false;
        }
        run_frames(1);
    }
    return true;
}

} // namespace headless
