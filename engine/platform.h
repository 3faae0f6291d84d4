// What a back end (SDL window, headless) gives the engine: input before each frame, drawing
// after it, and the device settings the game asks for.
#pragma once

namespace engine {

class Engine;

// How long the screen may stay on without input.
enum class SleepTimeout { SystemSetting, NeverSleep };

struct DeviceSettings {
    SleepTimeout sleep_timeout = SleepTimeout::SystemSetting;
    bool multi_touch = true;
    int target_frame_rate = 60;
};

class Platform {
public:
    virtual ~Platform() = default;
    // Delivers the input gathered since the last frame (pointer, keys, window events).
    virtual void process_input(Engine& engine) = 0;
    // Draws the scene as it stands at the end of the frame's steps.
    virtual void draw(Engine& engine) = 0;
    // Applies the device settings that the game changed.
    virtual void apply(const DeviceSettings& settings) = 0;
};

} // namespace engine
