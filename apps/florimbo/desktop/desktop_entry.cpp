// The desktop front end's entry point: opens the SDL window (or shows one reminder) for main.
#include "apps/florimbo/desktop/window_run.h"
#include "apps/florimbo/desktop_front_end.h"
#include "engine/scene/camera_view.h"
#include "game/assembly/game_assembly.h"
#include "platform/sdl/desktop_notifications.h"
#include "platform/sdl/sdl_platform.h"

#include <exception>
#include <memory>
#include <system_error>
#include <utility>

namespace {

// Builds the window object main drives, or shows a single notification, and reports the outcome
// through the Handover. The entry point sends a window request to open_window, which wraps the
// opened SDL platform in a DesktopWindow. Main then takes its platform to build the engine, calls
// attach, and calls show_game once the game is assembled. After that it either runs the real-time
// loop or drives the window through script_pointer and capture_png.
class DesktopWindow final : public desktop::Window {
public:
    explicit DesktopWindow(std::unique_ptr<sdl::SdlPlatform> window) : window_(std::move(window)) {}

    engine::Platform& platform() override { return *window_; }

    void attach(engine::Engine& engine, const std::filesystem::path& reminders_file) override {
        window_->attach(engine);
        // The reminders' timers run this program again, with --show-notification.
        std::error_code ignored;
        desktop_ = std::make_unique<sdl::SystemDesktop>();
        // read_symlink with an error code gives an empty path on failure instead of throwing. The
        // clock callback holds the engine by reference, so it must not be called after the engine
        // is gone.
        reminders_ = std::make_unique<sdl::DesktopNotificationScheduler>(
            *desktop_, engine.log(), std::filesystem::read_symlink("/proc/self/exe", ignored),
            reminders_file, [&engine] { return engine.wall_clock().now_utc(); });
        // The engine gets a raw pointer; this object keeps ownership.
        engine.set_notifications(reminders_.get());
    }

    void show_game(engine::Engine& engine, GameAssembly& game) override {
        window_->on_back = [&game] { game.press_back(); };
        // Needs the assembled game: without an ItemsManager the list of plant pictures comes back
        // empty.
        window_run::load_art(engine, *window_);
    }

    void run(engine::Engine& engine, const desktop::Limit& limit,
             std::chrono::steady_clock::time_point started, std::ostream& report) override {
        window_run::run(engine, *window_, limit, started, report);
    }

    // World points through the main camera as the frame starts, as the headless back end takes
    // them.
    ScriptPointer script_pointer() override {
        sdl::SdlPlatform& window = *window_;
        return ScriptPointer{
            [&window](engine::Vector2 at) {
                // The point is captured by value because the queued input runs after this call has
                // returned.
                window.queue_input([at](engine::Engine& engine) {
                    engine.pointer().press(engine::world_to_screen(engine.scenes(), at));
                });
            },
            [&window](engine::Vector2 at) {
                window.queue_input([at](engine::Engine& engine) {
                    engine.pointer().move(engine::world_to_screen(engine.scenes(), at));
                });
            },
            [&window] {
                // Queued like the press, since a release applied at once would overtake a press
                // still waiting.
                window.queue_input([](engine::Engine& engine) { engine.pointer().release(); });
            }};
    }

    bool capture_png(const std::filesystem::path& file, std::string& error) override {
        return window_->capture_png(file, error);
    }

    const engine::DeviceSettings& applied_settings() const override {
        return window_->applied_settings();
    }

private:
    // Destroyed in reverse: the reminders before the desktop they use, the window last.
    std::unique_ptr<sdl::SdlPlatform> window_;
    std::unique_ptr<sdl::SystemDesktop> desktop_;
    std::unique_ptr<sdl::DesktopNotificationScheduler> reminders_;
};

void open_window(desktop::Handover& handover) {
    sdl::WindowOptions options;
    // A malformed --window size ends here with status 2, which main turns into a usage error; for
    // status 1 it prints the error alone. The command line pointer is null by default, so the
    // caller must set it.
    if (!window_run::read_options(*handover.command_line, options, handover.error)) {
        handover.status = 2;
        return;
    }
    options.sounds_file = handover.sounds_file;
    std::unique_ptr<sdl::SdlPlatform> window = sdl::SdlPlatform::open(options, handover.error);
    if (window == nullptr) {
        handover.status = 1;
        return;
    }
    if (handover.debug_windows) {
        window->enable_debug_windows();
    }
    handover.window = std::make_unique<DesktopWindow>(std::move(window));
}

} // namespace

// Looked up by name (desktop::kEntryPoint) when the program opens its window.
extern "C" void florimbo_desktop_open(desktop::Handover* handover) {
    try {
        if (handover->notification) {
            handover->status = sdl::show_notification_now(handover->notification->title,
                                                          handover->notification->text);
        } else {
            open_window(*handover);
        }
    } catch (const std::exception& failure) {
        // Main tells failure by a null window, so none may be left behind here.
        handover->window.reset();
        handover->status = 1;
        handover->error = std::string("the desktop front end failed: ") + failure.what();
    }
}
