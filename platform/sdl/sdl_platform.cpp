// The desktop back end: events, drawing, services.
#include "platform/sdl/sdl_platform.h"

#include "engine/ui/draw_list.h"
#include "platform/sdl/color_convert.h"
#include "platform/sdl/large_blocks.h"
#include "platform/sdl/sound_clips.h"

namespace sdl {
namespace {

// The SDL events that wait for the frame's input step.
bool is_input(const SDL_Event& event) {
    // pump_events drops any type not listed here, so a new case in `deliver` needs its event type
    // in this list too.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP: // for the debug windows; the game acts on key presses only
    case SDL_TEXTINPUT:
        return true;
    default:
        return false;
    }
}

bool inside(const SDL_FRect& rect, float x, float y) {
    // The edges count as inside: a rectangle at x 5 with width 10 takes 5 to 15. The point must be
    // in the rectangle's own coordinates, with y growing downwards from the top.
    return x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
}

} // namespace

// Builds the parts in order of need: the window gives the renderer, the renderer gives the text
// and the textures, and the interface renderer takes both of those. A failed window or font ends
// the start with none; a failed sound table does not.
std::unique_ptr<SdlPlatform> SdlPlatform::open(const WindowOptions& options, std::string& error) {
    return_large_blocks_to_the_system();
    auto window = SdlWindow::open(options, error);
    if (window == nullptr) {
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // destroys the platform, and the window with it.
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(std::move(window)));
    SDL_Renderer* renderer = platform->window_->renderer();
    platform->text_ = TextRenderer::open(renderer, options.font_file, error);
    if (platform->text_ == nullptr) {
        return nullptr;
    }
    platform->textures_ = std::make_unique<TextureCache>(renderer);
    std::vector<engine::AudioClip> clips;
    // With audio off or no table named, the clip list stays empty and the table is not read. A
    // read failure goes into its own string, leaving `error` for what stops the window, and waits
    // in sound_problem_ until `attach` has a log to write to.
    if (!options.sounds_file.empty() && options.audio) {
        std::string problem;
        if (auto read = read_sound_clips(options.sounds_file, problem)) {
            clips = std::move(*read);
        } else {
            platform->sound_problem_ = problem;
        }
    }
    platform->audio_ = std::make_unique<SdlAudioOutput>(clips, options.audio);
    platform->ui_ = std::make_unique<UiRenderer>(renderer, *platform->textures_, *platform->text_);
    platform->font_file_ = options.font_file;
    return platform;
}

// window_ is declared before device_, so it is already set when the device takes its reference.
// The ad network's clock looks up engine_ at each call, which gives 0 until `attach` and the
// engine's time afterwards.
SdlPlatform::SdlPlatform(std::unique_ptr<SdlWindow> window)
    : window_(std::move(window)), device_(std::make_unique<SdlDeviceServices>(*window_)),
      ads_(std::make_unique<engine::OverlayAdNetwork>(
          [this] { return engine_ != nullptr ? engine_->time().time : 0.0; })) {
    router_.on_text_input = [](bool on) {
        if (on) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    };
}

SdlPlatform::~SdlPlatform() {
    // These resets run before the members' own destruction. window_, which holds the renderer, is
    // declared first and so goes last; ui_ goes before the textures and text it was built on.
    audio_.reset();
    // Drawing resources go before the renderer that made them.
    debug_gui_.reset();
    ui_.reset();
    textures_.reset();
    text_.reset();
}

void SdlPlatform::attach(engine::Engine& engine) {
    engine_ = &engine;
    engine.set_device(device_.get());
    engine.set_ads(ads_.get());
    engine.set_audio(audio_.get());
    // `attach` and enable_debug_windows may come in either order: whichever runs second hands the
    // debug windows to the engine.
    if (debug_gui_ != nullptr) {
        engine.set_debug_gui(debug_gui_.get());
    }
    if (!sound_problem_.empty()) {
        engine.log().warning("The sounds cannot be made: " + sound_problem_);
    }
    if (audio_->silent()) {
        engine.log().warning(audio_->status());
    } else {
        engine.log().info(audio_->status());
    }
}

void SdlPlatform::enable_debug_windows() {
    if (debug_gui_ == nullptr) {
        // The regular face of the interface's font, beside it, reads better at a small size.
        std::filesystem::path font = font_file_.parent_path() / "DejaVuSans.ttf";
        std::error_code error;
        if (!std::filesystem::is_regular_file(font, error)) {
            font = font_file_;
        }
        debug_gui_ = std::make_unique<ImGuiDebugGui>(window_->window(), window_->renderer(), font);
    }
    // Before `attach` there is no engine to tell; `attach` then passes the debug windows on.
    if (engine_ != nullptr) {
        engine_->set_debug_gui(debug_gui_.get());
    }
}

void SdlPlatform::queue_input(std::function<void(engine::Engine&)> input) {
    pending_input_.push_back(std::move(input));
}

void SdlPlatform::pump_events(engine::Engine& engine) {
    // Every event pending now, including those pushed since the last look (SDL_PollEvent would
    // leave those for its next round).
    SDL_PumpEvents();
    SDL_Event events[32];
    int count = 0;
    // Takes up to 32 events a round until none is left or SDL reports an error (a negative count).
    // With 40 waiting, the rounds bring 32, then 8, then 0.
    while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            const SDL_Event& event = events[i];
            if (event.type == SDL_QUIT) {
                engine.request_quit();
            } else if (event.type == SDL_WINDOWEVENT) {
                window_event(engine, event.window);
            } else if (is_input(event)) {
                // Input is kept in its order of arrival, across several pumps if need be, until
                // process_input delivers it.
                pending_events_.push_back(event);
            }
        }
    }
}

void SdlPlatform::window_event(engine::Engine& engine, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag lets only a real change through, so a repeated event does not pause twice, and
        // maximising a window that was not minimised leaves the engine's pause as it is.
        if (!minimised_) {
            minimised_ = true;
            engine.set_paused(true);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (minimised_) {
            minimised_ = false;
            engine.set_paused(false);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine.set_focused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        engine.set_focused(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        engine.request_quit();
        break;
    default:
        break;
    }
}

void SdlPlatform::process_input(engine::Engine& engine) {
    // Pumping first lets input that arrived since the frame loop's last look count in this frame.
    pump_events(engine);
    // The list is moved out before it runs, so an input that queues another does not disturb this
    // loop; the new one waits for the next frame. The clear puts the moved-from vector in a known
    // state.
    auto queued = std::move(pending_input_);
    pending_input_.clear();
    for (auto& input : queued) {
        input(engine);
    }
    auto events = std::move(pending_events_);
    pending_events_.clear();
    for (const SDL_Event& event : events) {
        // The debug windows see each event first, and one they take goes no further.
        if (debug_gui_ == nullptr || !debug_gui_->take_event(event)) {
            deliver(engine, event);
        }
    }
}

engine::ui::Vec2 SdlPlatform::finger_point(float x, float y) const {
    const auto width = static_cast<float>(window_->pixel_width());
    // SDL gives a finger's place as fractions of the window with y downwards, while the engine's
    // points are pixels with y upwards. In an 800 by 600 window, (0.25, 0.25) becomes (200, 450).
    const auto height = static_cast<float>(window_->pixel_height());
    return {x * width, height - y * height};
}

bool SdlPlatform::ad_on_screen(const engine::Engine& engine) const {
    // If the engine has been given another ad network, this window's overlay does not hold back
    // its input.
    return &engine.ads() == ads_.get() &&
           ads_->overlay().phase != engine::OverlayAdNetwork::Phase::Hidden;
}

void SdlPlatform::pointer_down(engine::Engine& engine, engine::ui::Vec2 point) {
    if (ad_on_screen(engine)) {
        const int width = window_->pixel_width();
        const int height = window_->pixel_height();
        // The button's rectangle counts y from the top, so the point is turned back: at height
        // 600, a point at y 580 is tested at 20.
        if (ads_->overlay().close_button && inside(AdOverlayView::close_button(width, height),
                                                   point.x, static_cast<float>(height) - point.y)) {
            ads_->press_close();
        }
        return; // the video covers the game
    }
    engine.pointer().press(point);
    router_.press(engine.scenes(), point);
}

void SdlPlatform::pointer_move(engine::Engine& engine, engine::ui::Vec2 point) {
    engine.pointer().move(point);
    // The engine's pointer follows every move, but the interface hears of one only during a press
    // the router took. A press swallowed by the ad overlay therefore starts no drag.
    if (router_.pressed()) {
        router_.move(engine.scenes(), point);
    }
}

void SdlPlatform::pointer_up(engine::Engine& engine, engine::ui::Vec2 point) {
    // Moving first makes the release happen at its own point, not at the last motion's. The
    // overlay is not checked here, so a press made before a video appeared still gets its release.
    engine.pointer().move(point);
    engine.pointer().release();
    router_.release(engine.scenes(), point);
}

void SdlPlatform::deliver(engine::Engine& engine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. They are skipped
        // because the finger cases below handle the same touch, which would otherwise press twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            const engine::ui::Vec2 point = window_->to_screen_point(
                static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                pointer_down(engine, point);
            } else {
                pointer_up(engine, point);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            pointer_move(engine, window_->to_screen_point(static_cast<float>(event.motion.x),
                                                          static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0;
        int y = 0;
        // The wheel goes to whatever lies under the mouse, whose position is asked for here.
        SDL_GetMouseState(&x, &y);
        // A flipped wheel reports the opposite sign, so it is turned back: -1 flipped counts as 1
        // notch.
        const float notches = static_cast<float>(event.wheel.y) *
                              (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        if (!ad_on_screen(engine)) {
            router_.wheel(engine.scenes(),
                          window_->to_screen_point(static_cast<float>(x), static_cast<float>(y)),
                          notches);
        }
        break;
    }
    case SDL_FINGERDOWN:
        // The first finger down is the pointer until it lifts; others are ignored meanwhile, and
        // their motion and release fail the id checks below.
        if (!finger_down_) {
            finger_down_ = true;
            finger_ = event.tfinger.fingerId;
            pointer_down(engine, finger_point(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (finger_down_ && event.tfinger.fingerId == finger_) {
            pointer_move(engine, finger_point(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERUP:
        if (finger_down_ && event.tfinger.fingerId == finger_) {
            finger_down_ = false;
            pointer_up(engine, finger_point(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        // Only the first press counts, so holding the key calls on_back once. Backspace and Enter
        // have no such check and act again on each key repeat.
        if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && event.key.repeat == 0) {
            if (on_back) {
                on_back();
            }
        } else if (key == SDLK_BACKSPACE) {
            router_.backspace(engine.scenes());
        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            router_.enter(engine.scenes());
        }
        break;
    }
    case SDL_TEXTINPUT:
        // Typed characters come from this event as UTF-8 text, not from the key presses, so the
        // keyboard layout is already applied.
        router_.type(engine.scenes(), event.text.text);
        break;
    default:
        break;
    }
}

void SdlPlatform::draw(engine::Engine& engine) {
    // Three counter readings split the frame: started to drawn is the drawing, drawn to shown is
    // the presenting. At a frequency of 1,000,000, a difference of 4,000 is 0.004 seconds.
    const Uint64 started = SDL_GetPerformanceCounter();
    audio_->refresh(); // the groups' volumes as this frame left them
    SDL_Renderer* renderer = window_->renderer();
    window_->begin_frame();
    const SDL_Color background = to_sdl(background_);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    const int width = window_->pixel_width();
    const int height = window_->pixel_height();

    draw_world_sprites(renderer, *textures_, ui_->shapes(), *text_, engine.scenes(),
                       engine::collect_sprites(engine.scenes()));
    ui_->draw(engine::ui::collect_ui_draw_items(engine.scenes()), height);
    ad_view_.draw(ads_->overlay(), width, height, ui_->shapes(), *text_, *textures_);
    if (debug_gui_ != nullptr) {
        debug_gui_->draw(); // a developer's window, over everything
    }

    // The shared text, shapes and textures are told of the frame's end only after the last layer
    // has used them.
    text_->end_frame();
    ui_->shapes().end_frame();
    textures_->end_frame();
    const Uint64 drawn = SDL_GetPerformanceCounter();
    window_->present();
    const Uint64 shown = SDL_GetPerformanceCounter();
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    timing_.draw_seconds = static_cast<double>(drawn - started) / frequency;
    timing_.present_seconds = static_cast<double>(shown - drawn) / frequency;
    ++frames_drawn_;
}

void SdlPlatform::apply(const engine::DeviceSettings& settings) {
    // The settings are kept whole for applied_settings, though only the sleep timeout is acted on
    // here.
    applied_ = settings;
    if (settings.sleep_timeout == engine::SleepTimeout::NeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        // SDL 2 keeps the screen saver off by default, so allowing sleep takes an explicit call.
        SDL_EnableScreenSaver();
    }
}

bool SdlPlatform::capture_png(const std::filesystem::path& path, std::string& error) {
    const engine::RgbImage frame = window_->read_frame();
    // An invalid image means the read failed, and SDL's message is added to the path. Past this
    // point, write_png is the one that sets `error`.
    if (!frame.valid()) {
        error = path.generic_string() + ": the frame cannot be read back: " + SDL_GetError();
        return false;
    }
    return engine::write_png(path, frame, error);
}

} // namespace sdl
