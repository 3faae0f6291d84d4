// The window's device services.
#include "platform/sdl/sdl_device.h"

#include "platform/sdl/sdl_window.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

// Answers the engine's device calls from the window and starts xdg-open for shares and web pages.
// Both paths end in start_desktop_opener, and the process ids it returns gather in openers_. Each
// new start first drops the children that have ended, so the list stays short without the frame
// ever waiting.
extern char** environ;

namespace sdl {

engine::ScreenMetrics SdlDeviceServices::screen() const {
    return engine::ScreenMetrics::full(window_.pixel_width(), window_.pixel_height());
}

engine::RgbImage SdlDeviceServices::capture_screen() {
    return window_.read_frame();
}

std::filesystem::path SdlDeviceServices::cache_folder() const {
    return cache_folder_ ? *cache_folder_ : engine::default_cache_folder("florimbo");
}

SdlDeviceServices::~SdlDeviceServices() {
    reap_openers();
}

void SdlDeviceServices::share(const engine::ShareRequest& request) {
    const std::filesystem::path folder = request.file.parent_path();
    // An opener set through set_folder_opener replaces the desktop's, and no child process is
    // recorded.
    if (open_folder_) {
        open_folder_(folder);
        return;
    }
    reap_openers();
    if (const auto child = open_folder_with_desktop(folder)) {
        openers_.push_back(*child);
    }
}

bool SdlDeviceServices::open_url(std::string_view url) {
    if (!engine::is_web_address(url)) {
        return false; // only web pages reach the browser: no file, no program, no other scheme
    }
    reap_openers();
    const auto child = start_desktop_opener(std::string(url));
    if (!child) {
        return false;
    }
    openers_.push_back(*child);
    return true;
}

std::string SdlDeviceServices::application_version() const {
    return std::string(engine::build_version());
}

// With WNOHANG, waitpid gives 0 for a child still running, which stays listed; its id (ended) or
// -1 (nothing to wait for) removes it.
void SdlDeviceServices::reap_openers() {
    // The file manager is never waited for: children that have ended are collected here.
    std::erase_if(openers_, [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

std::optional<int> open_folder_with_desktop(const std::filesystem::path& folder) {
    // A bare file name such as "shot.png" has an empty parent path, which becomes "." for the
    // current folder.
    return start_desktop_opener(folder.empty() ? std::string(".") : folder.string());
}

std::optional<int> start_desktop_opener(const std::string& argument) {
    std::string program = "xdg-open";
    std::string copy = argument;
    // The argument vector needs writable strings and a closing null, hence the local copies.
    char* arguments[] = {program.data(), copy.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        return std::nullopt;
    }
    return child;
}

} // namespace sdl
