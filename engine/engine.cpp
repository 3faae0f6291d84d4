// The frame loop.
#include "engine/engine.h"

#include "engine/ads/headless_ad_network.h"
#include "engine/audio/headless_audio.h"
#include "engine/net/http_client.h"
#include "engine/notify/headless_notification_scheduler.h"

namespace engine {

// Builds the engine's services and drives them frame by frame, tearing the scenes down while those
// services still exist. Members are built in the order the class declares them, so pointer_ and
// scenes_ receive an engine still under construction, and physics_ a scene tree not yet built.
// Their constructors must do no more than keep the reference.
Engine::Engine(Platform& platform, RandomSource& random)
    : platform_(platform), random_(random), headless_audio_(std::make_unique<HeadlessAudio>()),
      headless_ads_(std::make_unique<HeadlessAdNetwork>()),
      headless_notifications_(std::make_unique<HeadlessNotificationScheduler>()), pointer_(*this),
      physics_(scenes_), routines_(log_), scenes_(*this) {}

Engine::~Engine() {
    // Components are told they are destroyed while every service still exists.
    scenes_.unload_everything();
    // Comes second, so routines still left after the unload are stopped too.
    routines_.stop_everything();
}

void Engine::set_device_settings(const DeviceSettings& settings) {
    device_settings_ = settings;
    platform_.apply(settings);
}

void Engine::tick(double dt) {
    in_frame_ = true;
    // Time moves on by the previous frame's length, not by `dt`: ticks of 0.5, 0.25 and 0.25 start
    // at 0, 0.5 and 0.75.
    if (time_.frame > 0) {
        time_.time += time_.delta;
    }
    ++time_.frame;
    time_.delta = dt;
    routines_.set_time(time_.frame, time_.time);

    pointer_.begin_frame();
    recording_debug_gui_.begin_frame(time_.frame);
    platform_.process_input(*this);
    pointer_.dispatch();
    if (network_ != nullptr) {
        network_->poll();
    }
    ads().poll();
    notifications().poll();
    scenes_.run_starts_and_frames(dt);
    routines_.resume_due();
    physics_.step(dt);
    scenes_.run_late_steps(dt);
    scenes_.remove_destroyed_nodes();
    platform_.draw(*this);
    routines_.resume_end_of_frame();
    scenes_.finish_frame();
    if (network_ != nullptr && !network_->advance_unused()) {
        network_->advance(); // what this frame sent travels while the loop waits
    }
    in_frame_ = false;
}

NotificationScheduler& Engine::notifications() const {
    return notifications_ != nullptr ? *notifications_ : *headless_notifications_;
}

void Engine::set_paused(bool paused) {
    scenes_.run_paused(paused);
}

void Engine::set_focused(bool focused) {
    scenes_.run_focused(focused);
}

void Engine::quit() {
    if (has_quit_) {
        return;
    }
    // Set before the components are told, so a component that calls quit() in response does not
    // start a second round.
    has_quit_ = true;
    scenes_.run_quitting();
}

} // namespace engine
