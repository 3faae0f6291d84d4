// The engine: the one frame loop of the game and the services it hands to every node.
//
// `tick(dt)` runs one frame, in this order:
//   1. game time advances by dt; the platform delivers input and the pointer's events are
//      dispatched (engine/input/pointer.h); network answers are delivered, then the ad network's
//      callbacks, then the notifications that are due
//   2. starts, then frame steps of every live component
//   3. routines whose wait is over, then the physics step: bodies move and trigger contacts are
//      raised (engine/physics/physics.h)
//   4. late steps
//   5. nodes destroyed this frame are removed; the platform draws
//   6. routines waiting for the end of the frame
//   7. nodes destroyed since step 5 are removed; a requested scene load happens
// Game time advances only by ticks: the headless back end ticks a virtual clock as fast as it
// can, the window ticks in real time at the target frame rate.
#pragma once

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/debug/recording_debug_gui.h"
#include "engine/device/device_services_headless.h"
#include "engine/device/wall_clock.h"
#include "engine/input/pointer.h"
#include "engine/physics/physics.h"
#include "engine/platform.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_tree.h"

#include <cstdint>
#include <memory>

namespace engine {

class AdNetwork;
class AudioOutput;
class HttpClient;
class LocalStore;
class NotificationScheduler;
class HeadlessNotificationScheduler;

// The frame loop's clock.
struct FrameTime {
    std::uint64_t frame = 0; // frames run so far; the frame being run during a tick
    double time = 0.0;       // seconds of game time at the start of this frame
    double delta = 0.0;      // length of this frame
};

class Engine {
public:
    Engine(Platform& platform, RandomSource& random);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    SceneTree& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    RandomSource& random() { return random_; }
    Platform& platform() { return platform_; }
    const FrameTime& time() const { return time_; }
    // The one pointer: back ends report to it, components read it.
    Pointer& pointer() { return pointer_; }
    const Pointer& pointer() const { return pointer_; }
    // Colliders, bodies, point queries and trigger contacts.
    Physics& physics() { return physics_; }
    const Physics& physics() const { return physics_; }

    const DeviceSettings& device_settings() const { return device_settings_; }
    void set_device_settings(const DeviceSettings& settings);

    // Runs one frame of `dt` seconds of game time.
    void tick(double dt);
    bool in_frame() const { return in_frame_; }

    // Application events, forwarded to every live component.
    void set_paused(bool paused);
    void set_focused(bool focused);
    // Tells every live component the application quits, once; the back end then stops ticking.
    void quit();
    bool has_quit() const { return has_quit_; }
    // Asks the back end to quit after this frame (the game's own exit button, the close box).
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // The client whose answers each frame delivers, right after input; nullptr: none.
    void set_network(HttpClient* client) { network_ = client; }

    // The device's wall clock: the system's unless a test or script sets one.
    const WallClock& wall_clock() const {
        return wall_clock_ != nullptr ? *wall_clock_ : system_clock_;
    }
    void set_wall_clock(const WallClock* clock) { wall_clock_ = clock; }
    // Raised when the wall clock was set or moved on by more than the frames ran (a script's
    // `clock`, a test), so that what waits for a moment of the wall clock looks again.
    Event<> on_wall_clock_moved;
    // The screen and its safe area, screen capture, the cache folder and the share sheet: the
    // headless device (which records captures and shares) unless the back end sets its own;
    // nullptr goes back to it.
    DeviceServices& device() { return device_ != nullptr ? *device_ : headless_device_; }
    void set_device(DeviceServices* device) { device_ = device; }
    // The headless device, for tests and scripts to size the screen and read what was shared.
    HeadlessDeviceServices& headless_device() { return headless_device_; }
    // The local key-value store in the data folder; none when the run keeps nothing.
    LocalStore* local_store() const { return local_store_; }
    void set_local_store(LocalStore* store) { local_store_ = store; }
    // The audio back end that players sound through: the headless one (which records every
    // voice) unless the window sets its own; nullptr goes back to the headless one.
    AudioOutput& audio() const { return audio_ != nullptr ? *audio_ : *headless_audio_; }
    void set_audio(AudioOutput* audio) { audio_ = audio; }
    // The ad network; each frame delivers its callbacks right after the network answers. The
    // scriptable headless one unless the window sets its own; nullptr goes back to it.
    AdNetwork& ads() const { return ads_ != nullptr ? *ads_ : *headless_ads_; }
    void set_ads(AdNetwork* ads) { ads_ = ads; }
    // The local notification scheduler: the headless one (which records what was scheduled)
    // unless the window sets its own; nullptr goes back to it.
    NotificationScheduler& notifications() const;
    void set_notifications(NotificationScheduler* scheduler) { notifications_ = scheduler; }
    HeadlessNotificationScheduler& headless_notifications() const {
        return *headless_notifications_;
    }
    // Where debug windows draw: the recording one (a fresh list each frame, for tests and
    // scripts) unless the window sets its own; nullptr goes back to it.
    DebugGui& debug_gui() { return debug_gui_ != nullptr ? *debug_gui_ : recording_debug_gui_; }
    void set_debug_gui(DebugGui* gui) { debug_gui_ = gui; }
    RecordingDebugGui& recording_debug_gui() { return recording_debug_gui_; }

private:
    Platform& platform_;
    RandomSource& random_;
    Log log_;
    // Before the scenes: components still use them while the scenes are destroyed.
    std::unique_ptr<AudioOutput> headless_audio_;
    std::unique_ptr<AdNetwork> headless_ads_;
    AudioOutput* audio_ = nullptr;
    AdNetwork* ads_ = nullptr;
    std::unique_ptr<HeadlessNotificationScheduler> headless_notifications_;
    NotificationScheduler* notifications_ = nullptr;
    // Before the scenes: colliders and bodies leave them while the scenes are destroyed.
    Pointer pointer_;
    Physics physics_;
    RoutineScheduler routines_;
    SceneTree scenes_; // after routines_: destroying scenes stops their routines
    FrameTime time_;
    DeviceSettings device_settings_;
    HttpClient* network_ = nullptr;
    SystemWallClock system_clock_;
    const WallClock* wall_clock_ = nullptr;
    HeadlessDeviceServices headless_device_;
    DeviceServices* device_ = nullptr;
    LocalStore* local_store_ = nullptr;
    RecordingDebugGui recording_debug_gui_;
    DebugGui* debug_gui_ = nullptr;
    bool in_frame_ = false;
    bool has_quit_ = false;
    bool quit_requested_ = false;
};

} // namespace engine
