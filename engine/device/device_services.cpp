// The cache folder and saving a screen capture into it.
#include "engine/device/device_services.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace engine {

// Supplies the build's version, the web address check, the cache folder's location and the saving
// of captures. Saving asks the device for its folder, creates it, takes the capture and writes the
// PNG; a failure to create or write ends it with no path.
std::string_view build_version() {
    return FLORIMBO_APP_VERSION;
}

bool is_web_address(std::string_view url) {
    const auto starts_with_scheme = [url](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   // tolower is undefined for negative values, which a plain char can hold, hence
                   // the casts.
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (!starts_with_scheme("http://") && !starts_with_scheme("https://")) {
        return false;
    }
    // A blank or a control character could split the address or smuggle an option in.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // 0x20 is the space and 0x7f is delete; bytes above that, as in UTF-8 text, pass.
        return byte <= 0x20 || byte == 0x7f;
    });
}

std::filesystem::path
default_cache_folder(const char* app, const std::function<const char*(const char*)>& environment) {
    // An empty variable counts as unset, so an empty XDG_CACHE_HOME falls through to HOME.
    const auto set = [&](const char* variable) -> const char* {
        const char* value = environment ? environment(variable) : nullptr;
        return value != nullptr && *value != '\0' ? value : nullptr;
    };
    if (const char* cache_home = set("XDG_CACHE_HOME")) {
        return std::filesystem::path(cache_home) / app;
    }
    if (const char* home = set("HOME")) {
        return std::filesystem::path(home) / ".cache" / app;
    }
    // Relative, so it depends on the working directory.
    return std::filesystem::path(std::string(app) + "-cache");
}

std::filesystem::path default_cache_folder(const char* app) {
    return default_cache_folder(app, [](const char* variable) { return std::getenv(variable); });
}

std::optional<std::filesystem::path>
save_screen_capture(DeviceServices& device, std::string_view file_name, std::string& error) {
    const std::filesystem::path folder = device.cache_folder();
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    // The error code is tested rather than the result, since create_directories also returns false
    // for a folder that already exists.
    if (failure) {
        error = folder.generic_string() + ": cannot create the cache folder: " + failure.message();
        return std::nullopt;
    }
    const std::filesystem::path file = folder / file_name;
    // The screen is captured only once the folder is there.
    if (!write_png(file, device.capture_screen(), error)) {
        return std::nullopt;
    }
    return file;
}

} // namespace engine
