// Opening the window and drawing frames through the frame texture.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <cstring>

namespace sdl {
namespace {

// The render driver's index by name, or -1 (SDL's choice) for an empty name; -2 when unknown.
int driver_index(const std::string& name) {
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) {
            return i;
        }
    }
    return -2;
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> opened(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = no_display_message(SDL_GetError());
        return nullptr;
    }
    opened->video_started_ = true;
    // With no display SDL falls back to a driver that draws nowhere; that is only wanted when
    // asked for by name (SDL_VIDEODRIVER=offscreen).
    const char* driver_name = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver_name != nullptr && (asked == nullptr || *asked == '\0') &&
        (std::strcmp(driver_name, "offscreen") == 0 || std::strcmp(driver_name, "dummy") == 0)) {
        error = no_display_message(std::string("SDL found no display, only its \"") + driver_name +
                                   "\" video driver");
        return nullptr;
    }
    if (!options.renderer.empty()) {
        // Also read by SDL's window surface: with "software" it presents through the native
        // framebuffer instead of probing for an accelerated renderer.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderer.c_str());
        if (options.renderer == "software") {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    opened->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (opened->window_ == nullptr) {
        error = no_display_message(SDL_GetError());
        return nullptr;
    }
    const int driver = driver_index(options.renderer);
    if (driver == -2) {
        error = "the render driver \"" + options.renderer + "\" is not available";
        return nullptr;
    }
    opened->renderer_ = SDL_CreateRenderer(opened->window_, driver, 0);
    if (opened->renderer_ == nullptr) {
        error = std::string("the window's renderer cannot be created: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(opened->renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // The software renderer draws into the window's own surface, which keeps the frame after it
    // is shown: no frame texture (and no copy of it) is needed there.
    opened->draws_in_place_ = SDL_GetRendererInfo(opened->renderer_, &info) == 0 &&
                              std::strcmp(info.name, "software") == 0;
    // Text input runs only while an input field is being edited.
    SDL_StopTextInput();
    return opened;
}

SdlWindow::~SdlWindow() {
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (video_started_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(0) == 0) {
            SDL_Quit(); // the last part of SDL in use: also lets go of what SDL holds (D-Bus)
        }
    }
}

int SdlWindow::pixel_width() const {
    int width = 0;
    SDL_GetRendererOutputSize(renderer_, &width, nullptr);
    return width;
}

int SdlWindow::pixel_height() const {
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, nullptr, &height);
    return height;
}

bool SdlWindow::ensure_frame_texture() {
    int width = 0;
    int height = 0;
    SDL_SetRenderTarget(renderer_, nullptr); // the output size of the window, not of a target
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (frame_ != nullptr && width == frame_width_ && height == frame_height_) {
        return true;
    }
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(renderer_)) {
        return false;
    }
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                               height);
    frame_width_ = width;
    frame_height_ = height;
    if (frame_ == nullptr) {
        return false;
    }
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

bool SdlWindow::begin_frame() {
    if (draws_in_place_) {
        return SDL_SetRenderTarget(renderer_, nullptr) == 0;
    }
    if (!ensure_frame_texture()) {
        return false;
    }
    return SDL_SetRenderTarget(renderer_, frame_) == 0;
}

void SdlWindow::present() {
    if (frame_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr); // opaque: covers the window
    }
    SDL_RenderPresent(renderer_);
}

engine::RgbImage SdlWindow::read_frame() {
    engine::RgbImage image;
    if (draws_in_place_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_GetRendererOutputSize(renderer_, &image.width, &image.height);
    } else {
        if (frame_ == nullptr && !ensure_frame_texture()) {
            return image;
        }
        SDL_SetRenderTarget(renderer_, frame_);
        image.width = frame_width_;
        image.height = frame_height_;
    }
    if (image.width <= 0 || image.height <= 0) {
        return {};
    }
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24,
                                          image.pixels.data(), image.width * 3);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) {
        return {};
    }
    return image;
}

engine::ui::Vec2 SdlWindow::to_screen_point(float window_x, float window_y) const {
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(window_, &window_width, &window_height);
    const float pixels_x = static_cast<float>(pixel_width());
    const float pixels_y = static_cast<float>(pixel_height());
    if (window_width <= 0 || window_height <= 0) {
        return {window_x, pixels_y - window_y};
    }
    const float x = window_x * pixels_x / static_cast<float>(window_width);
    const float y = window_y * pixels_y / static_cast<float>(window_height);
    return {x, pixels_y - y};
}

} // namespace sdl
