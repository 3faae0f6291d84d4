// The headless back end: no window and no sound. It records what would have been drawn and
// which device settings were applied, and runs the frame loop on a virtual clock as fast as it
// can, so tests and the automation runner see exactly what a window would.
#pragma once

#include "engine/engine.h"
#include "engine/scene/sprite.h"
#include "engine/scene/world_transform.h"
#include "engine/ui/draw_list.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace headless {

class HeadlessPlatform final : public engine::Platform {
public:
    void process_input(engine::Engine& engine) override;
    void draw(engine::Engine& engine) override;
    void apply(const engine::DeviceSettings& settings) override;

    // Input to deliver at the start of the next frame (the automation runner's taps and drags).
    void queue_input(std::function<void(engine::Engine&)> input);

    // The pointer, delivered at the start of the next frame in the order queued (a press and its
    // release queued for the same frame make a tap within that frame). World points go through
    // the main camera as it stands when the frame starts; screen points are pixels from the
    // bottom-left corner.
    void press(engine::Vector2 world_point);
    void press_screen(engine::ui::Vec2 screen_point);
    void move(engine::Vector2 world_point);
    void move_screen(engine::ui::Vec2 screen_point);
    void release();

    std::uint64_t frames_drawn() const { return frames_drawn_; }
    std::uint64_t settings_applied() const { return settings_applied_; }
    const engine::DeviceSettings& applied_settings() const { return applied_; }

    // Whether each drawn frame records the interface it shows (off unless asked for: it visits
    // every node each frame). Screen captures and shares are recorded by the engine's headless
    // device (engine.headless_device()).
    void set_record_interface(bool record) { record_interface_ = record; }
    // The images and texts of the interface as the last frame drew them, in drawing order.
    const std::vector<engine::ui::UiDrawItem>& drawn_interface() const { return drawn_interface_; }
    // The same for the world's sprites (engine/scene/sprite.h), in drawing order.
    void set_record_sprites(bool record) { record_sprites_ = record; }
    const std::vector<engine::SpriteDrawItem>& drawn_sprites() const { return drawn_sprites_; }

private:
    std::vector<std::function<void(engine::Engine&)>> pending_input_;
    std::uint64_t frames_drawn_ = 0;
    std::uint64_t settings_applied_ = 0;
    engine::DeviceSettings applied_;
    bool record_interface_ = false;
    std::vector<engine::ui::UiDrawItem> drawn_interface_;
    bool record_sprites_ = false;
    std::vector<engine::SpriteDrawItem> drawn_sprites_;
};

// Ticks an engine on a virtual clock: every frame lasts 1 / target frame rate of game time.
class VirtualClock {
public:
    explicit VirtualClock(engine::Engine& engine) : engine_(engine) {}
    // The length of one frame at the engine's target frame rate.
    double frame_length() const;
    // Runs `count` frames.
    void run_frames(std::uint64_t count);
    // Runs the whole number of frames nearest to `seconds` of game time (at least one when > 0).
    void run_for(double seconds);
    // Runs frames until `done` holds or `max_seconds` of game time have passed; says which.
    bool run_until(const std::function<bool()>& done, double max_seconds);

private:
    engine::Engine& engine_;
};

} // namespace headless
