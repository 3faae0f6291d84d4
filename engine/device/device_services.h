// Device services the game asks of the phone or desktop it runs on: the screen and its safe
// area, a capture of the screen, the application's temporary cache folder, the share sheet, the
// handler that opens an address (a web page, a store page) and the application's version.
// The back end sets its own (engine.set_device); without one the engine uses the headless
// device, which records what is asked of it.
#pragma once

#include "engine/device/screen.h"
#include "engine/device/screen_png.h"
#include "engine/device/share.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual ScreenMetrics screen() const = 0;
    // The whole screen as last drawn, screen width × height.
    virtual RgbImage capture_screen() = 0;
    // The application's temporary cache folder; it may not exist yet.
    virtual std::filesystem::path cache_folder() const = 0;
    // Opens the share sheet with a file (the desktop opens the folder that holds it).
    virtual void share(const ShareRequest& request) = 0;
    // Hands `url` to the device's handler for addresses; false when no handler took it.
    virtual bool open_url(std::string_view url) = 0;
    // The application's version as the player sees it ("0.1.0").
    virtual std::string application_version() const = 0;
};

// The version this program was built as (the project's version).
std::string_view build_version();

// Whether `url` is a web page address a desktop may hand to its browser: "http://" or
// "https://" (either case) followed by a host, with no blank or control character anywhere.
bool is_web_address(std::string_view url);

// $XDG_CACHE_HOME/<app>, else $HOME/.cache/<app>, else ./<app>-cache.
std::filesystem::path
default_cache_folder(const char* app, const std::function<const char*(const char*)>& environment);
std::filesystem::path default_cache_folder(const char* app);

// Captures the screen and writes it as the PNG file `file_name` in the cache folder, creating
// the folder when needed. The file's path, or nothing with `error` set.
std::optional<std::filesystem::path>
save_screen_capture(DeviceServices& device, std::string_view file_name, std::string& error);

} // namespace engine
