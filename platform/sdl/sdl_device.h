// The device services of the desktop window: the screen is the window's drawable (safe
// everywhere), a capture reads the frame last drawn, the cache folder is the user's, and sharing
// opens the folder that holds the file with the desktop's file manager (xdg-open, started with
// an argument vector, never through a shell); a web address (http or https only) is handed to
// the desktop's browser the same way, and any other address is refused.
#pragma once

#include "engine/device/device_services.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace sdl {

class SdlWindow;

class SdlDeviceServices final : public engine::DeviceServices {
public:
    explicit SdlDeviceServices(SdlWindow& window) : window_(window) {}
    ~SdlDeviceServices() override;
    SdlDeviceServices(const SdlDeviceServices&) = delete;
    SdlDeviceServices& operator=(const SdlDeviceServices&) = delete;

    engine::ScreenMetrics screen() const override;
    engine::RgbImage capture_screen() override;
    std::filesystem::path cache_folder() const override;
    void share(const engine::ShareRequest& request) override;
    bool open_url(std::string_view url) override;
    std::string application_version() const override;

    void set_cache_folder(std::filesystem::path folder) { cache_folder_ = std::move(folder); }
    // What opens a folder for a share; xdg-open unless set (tests record instead).
    void set_folder_opener(std::function<void(const std::filesystem::path&)> opener) {
        open_folder_ = std::move(opener);
    }

private:
    void reap_openers();

    SdlWindow& window_;
    std::vector<int> openers_; // file managers started and not yet collected
    std::optional<std::filesystem::path> cache_folder_;
    std::function<void(const std::filesystem::path&)> open_folder_;
};

// Starts `xdg-open folder` without waiting for it: its process id, or none when it cannot start.
std::optional<int> open_folder_with_desktop(const std::filesystem::path& folder);
// Starts `xdg-open argument` without a shell and without waiting: its process id, or none.
std::optional<int> start_desktop_opener(const std::string& argument);

} // namespace sdl
