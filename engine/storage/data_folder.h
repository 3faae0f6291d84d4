// The player's data folder: saves, the local backend's database, the backend settings.
#pragma once

#include <filesystem>
#include <functional>

namespace engine {

// $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else ./<app>-data.
std::filesystem::path
default_data_folder(const char* app, const std::function<const char*(const char*)>& environment);
std::filesystem::path default_data_folder(const char* app);

} // namespace engine
