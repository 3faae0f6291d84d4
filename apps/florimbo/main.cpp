// florimbo: the game. The game is assembled, the backend it talks to is started or reached, and
// the boot scene runs: in the desktop window in real time (until it is closed), or with
// --headless on a virtual clock for a fixed while, the run saying what it did. With --script the
// boot is followed by an automation script (docs/automation.md), whose answers are the only
// lines on standard output; the script ticks frames at the fixed step with or without the
// window, and the window draws every frame it ticks (so `screenshot` has a frame to write). The
// window is the desktop front end's, a module opened only then (desktop_front_end.h); so is the
// embedded service, opened only when it starts (embedded_backend.h), and the HTTP client, opened
// only when the game talks to a backend (http_client_module.h).
#include "apps/florimbo/desktop_front_end.h"
#include "apps/florimbo/embedded_backend.h"
#include "apps/florimbo/http_client_module.h"
#include "apps/florimbo/module_loader.h"
#include "engine/cli/command_line.h"
#include "engine/device/device_id.h"
#include "engine/engine.h"
#include "engine/net/finish_requests.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/local_store.h"
#include "engine/storage/store_opening.h"
#include "engine/text/culture.h"
#include "game/assembly/game_assembly.h"
#include "game/automation/script_runner.h"
#include "game/backend/backend_client.h"
#include "game/backend/backend_config.h"
#include "game/backend/no_backend.h"
#include "game/social/server_manager.h"
#include "game/ui/sound_table.h"
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// SDL 2.26 unloads libdbus when its video quits without shutting D-Bus down, and LeakSanitizer
// then reports D-Bus's own bookkeeping as leaked (libsdl-org/SDL#8272). Those allocations are not
// ours: the sanitizer build of the program ignores them (other builds never call this). The
// sanitizer looks for it in the program, not in the module that brings SDL.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// The reminders' own entry: `florimbo --show-notification TITLE TEXT`.
constexpr std::string_view kShowNotification = "--show-notification";

// How long the quit waits for the last save's upload and the other requests still in flight.
constexpr std::chrono::milliseconds kLastRequestsLimit{2000};
// The longest run --seconds and --frames ask for: a year of game time (at 60 frames a second).
constexpr std::uint64_t kLongestRunSeconds = 365ull * 24 * 3600;
constexpr std::uint64_t kLongestRunFrames = kLongestRunSeconds * 60;

engine::CommandLine make_command_line() {
    return engine::CommandLine(
        "florimbo", "Florimbo, an idle merge game: grow, merge and sell plants.",
        {
            {"--help", "", "show this help and exit"},
            {"--headless", "", "run with no window and no sound, on a virtual clock"},
            {"--window", "WxH",
             "the window's size (default 540x960); without --headless the game opens a window "
             "that shows the loading screen and then the board"},
            {"--fullscreen", "", "fill the screen with the window"},
            {"--renderer", "NAME",
             "SDL's render driver: software (the default, unless SDL_RENDER_DRIVER names "
             "one), opengl, ..."},
            {"--mute", "", "open no sound device"},
            {"--seconds", "S",
             "run S seconds of game time, then quit (default: 2 headless, until closed in the "
             "window)"},
            {"--frames", "N", "run N frames, then quit (instead of --seconds)"},
            {"--script", "FILE",
             "after the boot, run the automation script FILE (\"-\": standard input) until it "
             "ends or says quit; one JSON answer per command on standard output, everything "
             "else on standard error (see docs/automation.md)"},
            {"--seed", "N", "seed of the random source (default: a fresh seed)"},
            {"--culture", "NAME",
             "how numbers are written, e.g. en-US, de-DE (default: from LC_ALL, LC_NUMERIC or "
             "LANG); not the language, which the first start takes from LC_ALL, LC_MESSAGES or "
             "LANG"},
            {"--assets", "DIR", "folder of the game's assets (default: the built-in one)"},
            {"--debug-console", "", "carry the on-screen log console"},
            {"--backend-console", "",
             "open the backend debug console over the game (window only; a headless script "
             "opens it with `dev console`)"},
            {"--data-dir", "DIR",
             "the player's data folder (default: $XDG_DATA_HOME/florimbo or "
             "~/.local/share/florimbo)"},
            {"--backend", "URL",
             "\"embedded\" (default: the service inside the game), \"none\", or the URL of a "
             "florimbo-backend or the hosted service"},
            {"--title-id", "ID", "the backend title id (default F10B0, or backend.json's)"},
        });
}

// The backend of this run: the HTTP client the frame loop polls, the service when it runs inside
// the game, and the client the facade reaches.
struct BackendConnection {
    std::unique_ptr<embedded_backend::Service> embedded;
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<BackendClient> client;
    std::string description;
    bool none = false; // no backend at all: every call fails

    ~BackendConnection() {
        client.reset();
        http.reset(); // no answer is delivered after this
        if (embedded) {
            embedded->stop();
        }
    }
};

// The HTTP client from its module; none when the module cannot be opened or the client cannot
// be made (said on standard error: the game then runs with no backend).
std::unique_ptr<engine::HttpClient> open_http_client(const BackendConfig& config) {
    http_client_module::Handover handover;
    handover.settings.ca_file = config.ca_file;
    std::string error;
    if (const auto entry = reinterpret_cast<http_client_module::Entry>(program_modules::open_entry(
            http_client_module::kModuleFile, http_client_module::kEntryPoint, error))) {
        entry(&handover);
    } else {
        handover.error = "its module " + error;
    }
    if (handover.client == nullptr) {
        std::cerr << "florimbo: the HTTP client for the backend cannot be made: " << handover.error
                  << "; running with no backend\n";
    }
    return std::move(handover.client);
}

std::unique_ptr<BackendConnection> connect_backend(const BackendConfig& config,
                                                   const std::filesystem::path& data_folder,
                                                   engine::Log& log) {
    auto connection = std::make_unique<BackendConnection>();
    std::string base_url = config.url;
    BackendConfig::Mode mode = config.mode;
    // The client first: without it no backend can be reached, and the service is not started.
    if (mode != BackendConfig::Mode::None) {
        connection->http = open_http_client(config);
        if (connection->http == nullptr) {
            mode = BackendConfig::Mode::None;
        }
    }
    if (mode == BackendConfig::Mode::Embedded) {
        embedded_backend::Handover handover;
        handover.data_folder = data_folder;
        handover.title_id = config.title_id;
        std::string error;
        if (const auto entry =
                reinterpret_cast<embedded_backend::Entry>(program_modules::open_entry(
                    embedded_backend::kModuleFile, embedded_backend::kEntryPoint, error))) {
            entry(&handover);
        } else {
            handover.error = "its module " + error;
        }
        if (handover.service) {
            connection->embedded = std::move(handover.service);
            base_url = connection->embedded->base_url();
            connection->description = "embedded service at " + base_url + " (database " +
                                      handover.database.string() + ")";
        } else {
            std::cerr << "florimbo: the embedded backend cannot start: " << handover.error
                      << "; running with no backend\n";
            mode = BackendConfig::Mode::None;
        }
    }
    if (mode == BackendConfig::Mode::None) {
        connection->http = std::make_unique<NoBackend>();
        connection->description = "none (every backend call fails)";
        connection->none = true;
    } else if (mode == BackendConfig::Mode::Remote) {
        connection->description = base_url;
    }
    std::string warning;
    BackendSettings settings;
    settings.base_url = base_url;
    settings.title_id = config.title_id;
    settings.shared_account_id = config.shared_account_id;
    settings.device_id =
        engine::install_device_id(data_folder, "florimbo", engine::read_machine_id(), warning);
    if (!warning.empty()) {
        std::cerr << "florimbo: " << warning << "\n";
    }
    connection->client = std::make_unique<BackendClient>(log, *connection->http, settings);
    connection->description += ", title " + config.title_id;
    return connection;
}

int usage_error(const std::string& message) {
    std::cerr << "florimbo: " << message << "\nTry 'florimbo --help'.\n";
    return 2;
}

std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

std::string megabytes_text(double megabytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", megabytes);
    return text;
}

// The most resident memory this process has held, in megabytes (0 when /proc cannot tell).
double peak_resident_megabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kilobytes = 0.0;
            fields >> kilobytes;
            return kilobytes / 1024.0;
        }
    }
    return 0.0;
}

// Hands the desktop front end `handover`; false when its module cannot be opened (said on
// standard error).
bool hand_to_desktop(desktop::Handover& handover) {
    std::string error;
    const auto entry = reinterpret_cast<desktop::Entry>(
        program_modules::open_entry(desktop::kModuleFile, desktop::kEntryPoint, error));
    if (entry == nullptr) {
        std::cerr << "florimbo: the desktop front end " << error
                  << "; the window and the desktop's reminders need it (--headless runs without "
                     "it)\n";
        return false;
    }
    entry(&handover);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // What a reminder's timer runs, after the game may have closed: one notification, no game.
    if (argc == 4 && std::string_view(argv[1]) == kShowNotification) {
        desktop::Handover handover;
        handover.notification = desktop::Notification{argv[2], argv[3]};
        return hand_to_desktop(handover) ? handover.status : 1;
    }
    const auto started = std::chrono::steady_clock::now();
    engine::CommandLine command_line = make_command_line();
    std::string error;
    if (!command_line.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        return usage_error(error);
    }
    if (command_line.has("--help")) {
        std::cout << command_line.help()
                  << "\nScript commands (--script; docs/automation.md has their answers):\n"
                  << ScriptCommandsHelp();
        return 0;
    }
    double seconds = 2.0;
    double frames = 0.0;
    double seed = 0.0;
    if (!command_line.number("--seconds", seconds, error) ||
        !command_line.number("--frames", frames, error) ||
        !command_line.number("--seed", seed, error)) {
        return usage_error(error);
    }
    if (seconds < 0 || frames < 0 || frames != std::floor(frames) || seed < 0 ||
        seed != std::floor(seed) || seed > 4294967295.0) {
        return usage_error("--seconds, --frames and --seed take non-negative numbers "
                           "(--frames and --seed whole ones)");
    }
    // A year of game time at most: far beyond it a count of frames no longer fits its integer.
    if (seconds > static_cast<double>(kLongestRunSeconds)) {
        return usage_error("--seconds: at most " + std::to_string(kLongestRunSeconds) +
                           " (a year), got " + *command_line.value("--seconds"));
    }
    if (frames > static_cast<double>(kLongestRunFrames)) {
        return usage_error("--frames: at most " + std::to_string(kLongestRunFrames) +
                           " (a year), got " + *command_line.value("--frames"));
    }
    const std::optional<std::string> script_name = command_line.value("--script");
    if (script_name && (command_line.has("--seconds") || command_line.has("--frames"))) {
        return usage_error("--script runs until the script ends: it takes no --seconds or "
                           "--frames");
    }
    std::ifstream script_file;
    if (script_name && *script_name != "-") {
        std::error_code ignored;
        if (std::filesystem::is_directory(*script_name, ignored)) {
            return usage_error("--script: \"" + *script_name +
                               "\" is a folder; it takes a script file, or - for standard input");
        }
        script_file.open(*script_name);
        if (!script_file) {
            std::cerr << "florimbo: --script: cannot read " << *script_name << "\n";
            return 1;
        }
    }
    std::istream& script = script_name && *script_name == "-" ? std::cin : script_file;
    // A script's answers own standard output; what the run says of itself goes beside them.
    std::ostream& report = script_name ? std::cerr : std::cout;
    engine::Culture culture = engine::Culture::from_environment();
    if (const auto name = command_line.value("--culture")) {
        const auto chosen = engine::Culture::from_name(*name);
        if (!chosen) {
            return usage_error("--culture: unknown culture \"" + *name + "\"");
        }
        culture = *chosen;
    }

    const std::filesystem::path data_folder =
        command_line.value("--data-dir").value_or(engine::default_data_folder("florimbo").string());
    auto backend_config = BackendConfig::load(data_folder / BackendConfig::kFileName, error);
    if (!backend_config) {
        std::cerr << "florimbo: " << error << "\n";
        return 1;
    }
    if (const auto value = command_line.value("--backend");
        value && !backend_config->set_backend(*value, error)) {
        return usage_error("--backend: " + error);
    }
    if (const auto value = command_line.value("--title-id");
        value && !backend_config->set_title_id(*value, error)) {
        return usage_error("--title-id: " + error);
    }

    AssemblyOptions options;
    options.assets_dir =
        command_line.value("--assets").value_or(GameAssembly::default_assets_dir().string());
    options.culture = culture;
    options.debug_console = command_line.has("--debug-console");
    options.backend_console = command_line.has("--backend-console");

    // The window comes first: the engine needs its platform, and the platform outlives it.
    const bool headless = command_line.has("--headless");
    if (headless && (command_line.has("--window") || command_line.has("--fullscreen") ||
                     command_line.has("--renderer") || command_line.has("--mute"))) {
        return usage_error("--window, --fullscreen, --renderer and --mute are options of the "
                           "window; --headless has none");
    }
    if (headless && options.backend_console) {
        return usage_error("--backend-console opens a window over the game; a headless script "
                           "opens the backend console with `dev console`");
    }
    std::unique_ptr<desktop::Window> window;
    headless::HeadlessPlatform headless_platform;
    if (!headless) {
        desktop::Handover handover;
        handover.command_line = &command_line;
        handover.sounds_file = options.assets_dir / kSoundsFile;
        handover.debug_windows = options.backend_console;
        if (!hand_to_desktop(handover)) {
            return 1;
        }
        if (handover.window == nullptr) {
            if (handover.status == 2) {
                return usage_error(handover.error);
            }
            std::cerr << "florimbo: " << handover.error << "\n";
            return handover.status;
        }
        window = std::move(handover.window);
    }
    engine::Platform& platform = window ? window->platform() : headless_platform;

    engine::SeededRandom random = command_line.has("--seed")
                                      ? engine::SeededRandom(static_cast<std::uint32_t>(seed))
                                      : engine::SeededRandom();
    engine::Engine engine(platform, random);
    auto printing = engine.log().connect(engine::print_to_stderr);
    // The window's screen, capture, ad overlay, sound and the reminders on the desktop; the
    // headless run keeps the recording scheduler.
    if (window) {
        window->attach(engine, data_folder / "reminders.json");
    }
    const std::filesystem::path store_file = data_folder / "store.db";
    // A corrupt store is moved aside (the game says so once it runs) and a new one opened.
    auto local_store = engine::open_store_setting_aside_corrupt(
        store_file, std::chrono::system_clock::now(), error);
    if (!local_store) {
        std::cerr << "florimbo: the local store cannot be opened: " << error << "\n";
        return 1;
    }
    engine.set_local_store(local_store.get());
    auto backend = connect_backend(*backend_config, data_folder, engine.log());
    engine.set_network(backend->http.get());
    report << "florimbo: backend: " << backend->description << "\n";

    options.with_backend = !backend->none;
    auto game = GameAssembly::create(engine, options, error);
    if (!game) {
        std::cerr << "florimbo: " << error << "\n";
        return 1;
    }
    if (window) {
        window->show_game(engine, *game);
    }
    report << "florimbo: assets from " << options.assets_dir.string() << " ("
           << game->magnitudes().magnitudes().size() << " magnitude suffixes), culture "
           << (culture.name.empty() ? "invariant" : culture.name) << "\n";

    game->boot();
    if (window && !script_name) {
        desktop::Limit limit;
        if (command_line.has("--frames")) {
            limit.frames = static_cast<std::uint64_t>(frames);
        } else if (command_line.has("--seconds")) {
            limit.seconds = seconds;
        }
        window->run(engine, limit, started, report);
        const double game_time = engine.time().time + engine.time().delta;
        engine::finish_requests(*backend->http, kLastRequestsLimit);
        engine.set_network(nullptr);
        engine.set_local_store(nullptr);
        report << "florimbo: ran " << engine.time().frame << " frames (" << seconds_text(game_time)
               << " s of game time) in the window, peak resident memory "
               << megabytes_text(peak_resident_megabytes()) << " MB; paused and quit\n";
        return 0;
    }

    headless::VirtualClock clock(engine);
    // The virtual clock runs frames as fast as it can; while a request is in flight each frame
    // also lets a little real time pass, so that a real service answers within the game time it
    // would take on a device (the boot's retries would otherwise run away before it answered).
    engine::HttpClient* network = backend->http.get();
    const auto run_frames = [&clock, network](std::uint64_t count) {
        for (std::uint64_t i = 0; i < count; ++i) {
            if (network->in_flight() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            clock.run_frames(1);
        }
    };
    clock.run_frames(1); // builds the "Boot" scene: every manager is awake
    Manager* boot = game->boot_object();
    if (boot == nullptr) {
        std::cerr << "florimbo: the boot scene has no boot object\n";
        return 1;
    }
    report << "florimbo: boot scene loaded, " << game->managers().size()
           << " manager assets awake\n";

    clock.run_until([&] { return boot->started(); }, 60.0);
    const engine::DeviceSettings& device =
        window ? window->applied_settings() : headless_platform.applied_settings();
    report << "florimbo: first frame: screen "
           << (device.sleep_timeout == engine::SleepTimeout::NeverSleep ? "never sleeps"
                                                                        : "may sleep")
           << ", " << (device.multi_touch ? "multi-touch" : "one touch") << ", "
           << device.target_frame_rate << " frames per second; every manager started\n";
    // A script runs alongside the load sequence (its `dev scene Game` cuts it short); a run
    // without one waits for the sequence first, a minute of game time at most.
    if (!script_name) {
        const double limit = engine.time().time + 60.0;
        while (!boot->loadSequenceFinished() && !engine.has_quit() && engine.time().time < limit) {
            run_frames(1);
        }
        report << "florimbo: load sequence ";
        if (boot->loadSequenceFinished()) {
            report << "finished on frame " << engine.time().frame << "\n";
        } else {
            const ServerManager* profile = ServerManager::Instance();
            report << "did not finish: progress " << Manager::loadValue()
                   << (Manager::loginError() ? ", a first login failing and retried" : "")
                   << (profile != nullptr && !profile->PrivacyAccepted()
                           ? ", waiting for the player to accept the privacy policy (a script "
                             "accepts it with `tap PrivacyAcceptButton`)"
                           : "")
                   << "\n";
        }
    }

    // The runner lives to the end of the run: the pause and quit below still read its clock.
    std::optional<ScriptRunner> runner;
    if (script_name) {
        ScriptRunnerHooks hooks;
        hooks.runFrames = run_frames;
        if (window) {
            hooks.pointer = window->script_pointer();
            hooks.screenshot = [&window](const std::filesystem::path& file, std::string& why) {
                return window->capture_png(file, why);
            };
        } else {
            hooks.pointer = ScriptPointer{
                [&headless_platform](engine::Vector2 at) { headless_platform.press(at); },
                [&headless_platform](engine::Vector2 at) { headless_platform.move(at); },
                [&headless_platform] { headless_platform.release(); }};
        }
        runner.emplace(engine, game.get(), std::move(hooks));
        runner->Run(script, std::cout);
    } else if (command_line.has("--frames")) {
        run_frames(static_cast<std::uint64_t>(frames));
    } else {
        if (seconds > 0.0) { // the whole number of frames nearest, one at least
            run_frames(std::max<std::uint64_t>(
                1, static_cast<std::uint64_t>(std::llround(seconds / clock.frame_length()))));
        }
    }
    const double game_time = engine.time().time + engine.time().delta;
    engine.set_paused(true);
    engine.quit();
    engine::finish_requests(*backend->http, kLastRequestsLimit);
    engine.set_network(nullptr);
    engine.set_local_store(nullptr);
    engine.set_notifications(nullptr);
    report << "florimbo: ran " << engine.time().frame << " frames (" << seconds_text(game_time)
           << " s of game time)";
    if (window) {
        report << " in the window, peak resident memory "
               << megabytes_text(peak_resident_megabytes()) << " MB";
    }
    report << ", paused and quit: boot "
           << (boot->loadSequenceFinished() ? "finished" : "unfinished") << "\n";
    return boot->loadSequenceFinished() ? 0 : 1;
}
