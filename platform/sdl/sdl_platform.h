// The desktop back end of the engine: the SDL window (sdl_window.h), the input it gathers, the
// frame it draws and the services it hands the engine (screen and capture, the ad overlay, sound).
//
// Input: window events are handled as soon as they are read (minimised: the engine is paused,
// restored: resumed; focus; the close box asks the engine to quit); the pointer (mouse, or the
// first finger) goes to the engine's pointer (engine/input/pointer.h) and to the interface's
// elements (pointer_router.h), and the keyboard to the interface, in the frame's input step.
// Escape (and a phone's back key) calls `on_back`. While the ad overlay is on screen, the
// pointer only reaches its close button.
//
// Sound: every clip of the sound table (WindowOptions::sounds_file) is synthesised when the
// window opens; voices play through SDL_mixer (sdl_audio.h), their group volumes read each frame.
//
// Drawing, in this order: the background, the world's sprites through the main camera
// (world_sprites.h), the interface's draw list (ui_renderer.h), the ad overlay
// (ad_overlay_view.h). The frame is kept, so `capture_png` can read it back between frames.
//
// Debug windows (engine/debug) are drawn with Dear ImGui on top of everything once
// `enable_debug_windows` was called; a press on one, or typing into its field, does not reach
// the game.
//
// The platform must outlive the engine that uses it (create it first, as the engine needs it).
#pragma once

#include "engine/ads/overlay_ad_network.h"
#include "engine/core/color.h"
#include "engine/engine.h"
#include "platform/sdl/ad_overlay_view.h"
#include "platform/sdl/imgui_debug_gui.h"
#include "platform/sdl/pointer_router.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/ui_renderer.h"
#include "platform/sdl/window_options.h"
#include "platform/sdl/world_sprites.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdl {

// How long the last frame took to draw and to show (wall-clock seconds).
struct FrameTiming {
    double draw_seconds = 0.0;    // collecting and drawing everything
    double present_seconds = 0.0; // handing the frame to the display
};

class SdlPlatform final : public engine::Platform {
public:
    // Opens the window and its drawing; none with `error` set when it cannot (with no display the
    // message names --headless and xvfb-run: print it and exit with a failure).
    static std::unique_ptr<SdlPlatform> open(const WindowOptions& options, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Hands the engine this window's device (screen, capture, share), ad overlay and sound, and
    // logs one line on the sound (or on why there is none).
    void attach(engine::Engine& engine);

    void process_input(engine::Engine& engine) override;
    void draw(engine::Engine& engine) override;
    void apply(const engine::DeviceSettings& settings) override;

    // Reads SDL's pending events: window events act now, input waits for the next frame's
    // input step. The frame loop calls it between frames; process_input calls it too.
    void pump_events(engine::Engine& engine);
    // Whether the window is minimised (the engine is paused and the loop stops ticking).
    bool minimised() const { return minimised_; }

    // Called when the back key (Escape) goes down: the app wires it to the game's back key.
    std::function<void()> on_back;

    // Draws the engine's debug windows with Dear ImGui from now on (the engine's recording
    // debug window otherwise keeps them): the app calls it for --backend-console.
    void enable_debug_windows();
    // The ImGui debug windows, once enabled; none before.
    ImGuiDebugGui* debug_windows() { return debug_gui_.get(); }

    // Input to deliver at the start of the next frame, as the headless back end takes it.
    void queue_input(std::function<void(engine::Engine&)> input);
    // The colour behind everything.
    void set_background(engine::Color color) { background_ = color; }

    // Writes the frame last drawn as a PNG file; false with `error` set when it cannot.
    bool capture_png(const std::filesystem::path& path, std::string& error);

    SdlWindow& window() { return *window_; }
    TextureCache& textures() { return *textures_; }
    TextRenderer& text() { return *text_; }
    SdlDeviceServices& device() { return *device_; }
    engine::OverlayAdNetwork& ads() { return *ads_; }
    SdlAudioOutput& audio() { return *audio_; }
    const engine::DeviceSettings& applied_settings() const { return applied_; }
    std::uint64_t frames_drawn() const { return frames_drawn_; }
    const FrameTiming& last_frame_timing() const { return timing_; }

private:
    explicit SdlPlatform(std::unique_ptr<SdlWindow> window);
    void window_event(engine::Engine& engine, const SDL_WindowEvent& event);
    void deliver(engine::Engine& engine, const SDL_Event& event);
    // Whether this window's ad overlay is the engine's and shows a video now.
    bool ad_on_screen(const engine::Engine& engine) const;
    void pointer_down(engine::Engine& engine, engine::ui::Vec2 point);
    void pointer_move(engine::Engine& engine, engine::ui::Vec2 point);
    void pointer_up(engine::Engine& engine, engine::ui::Vec2 point);
    engine::ui::Vec2 finger_point(float x, float y) const;

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SdlDeviceServices> device_;
    std::unique_ptr<engine::OverlayAdNetwork> ads_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::unique_ptr<ImGuiDebugGui> debug_gui_;
    std::filesystem::path font_file_;
    std::string sound_problem_; // why the sound table could not be read, if it could not
    AdOverlayView ad_view_;
    PointerRouter router_;
    engine::Engine* engine_ = nullptr;
    engine::Color background_{0.18f, 0.49f, 0.2f, 1.0f};
    std::vector<SDL_Event> pending_events_;
    std::vector<std::function<void(engine::Engine&)>> pending_input_;
    engine::DeviceSettings applied_;
    std::uint64_t frames_drawn_ = 0;
    FrameTiming timing_;
    SDL_FingerID finger_ = 0;
    bool finger_down_ = false;
    bool minimised_ = false;
};

} // namespace sdl
