// The player's data folder.
#include "engine/storage/data_folder.h"

#include <cstdlib>
#include <string>

namespace engine {

// Picks the folder's path without creating it. Variables are read through the callback, so a
// caller can supply its own values; the shorter overload passes std::getenv.
std::filesystem::path
default_data_folder(const char* app, const std::function<const char*(const char*)>& environment) {
    // A variable set to an empty string counts as unset, so the next choice is tried; with an
    // empty callback both are unset and the relative path is returned.
    const auto set = [&](const char* variable) -> const char* {
        const char* value = environment ? environment(variable) : nullptr;
        return value != nullptr && *value != '\0' ? value : nullptr;
    };
    if (const char* data_home = set("XDG_DATA_HOME")) {
        return std::filesystem::path(data_home) / app;
    }
    if (const char* home = set("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / app;
    }
    return std::filesystem::path(std::string(app) + "-data");
}

std::filesystem::path default_data_folder(const char* app) {
    return default_data_folder(app, [](const char* variable) { return std::getenv(variable); });
}

} // namespace engine
