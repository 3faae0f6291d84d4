// The desktop window and its renderer. The frame last drawn can be read back at any time (a
// screenshot between frames): the software renderer draws into the window's surface, which
// keeps it; other renderers draw into a frame texture of the drawable's size that is then copied
// to the window, whose own buffer is undefined once shown. High-DPI aware: the drawable (pixels)
// may be larger than the window (screen coordinates); the engine's screen is the drawable.
#pragma once

#include "engine/core/geometry.h"
#include "engine/device/screen_png.h"
#include "platform/sdl/window_options.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class SdlWindow {
public:
    // Starts SDL's video and opens the window; none with `error` set when it cannot (with no
    // display, the message names --headless and xvfb-run).
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The drawable's size in pixels.
    int pixel_width() const;
    int pixel_height() const;

    // Makes the frame's surface the render target: the window's for the software renderer, else
    // the frame texture (resized to the drawable when that changed). False when the texture
    // cannot be made; the frame then draws straight to the window.
    bool begin_frame();
    // Copies the frame to the window and shows it.
    void present();
    // The frame last drawn, rows from the top, RGB; the background before the first.
    engine::RgbImage read_frame();

    // A point in window coordinates (y down) as screen pixels from the bottom-left corner.
    engine::ui::Vec2 to_screen_point(float window_x, float window_y) const;

private:
    SdlWindow() = default;
    bool ensure_frame_texture();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    int frame_width_ = 0;
    int frame_height_ = 0;
    bool video_started_ = false;
    bool draws_in_place_ = false; // the software renderer: straight into the window's surface
};

} // namespace sdl
