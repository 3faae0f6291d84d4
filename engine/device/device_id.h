// The device identifier the backend knows this install by: stable across runs, derived from the
// machine id and the app's name (so that it never reveals the machine id itself), or, on a
// machine without one, a random id kept in the data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 32 hex digits: the start of HMAC-SHA256(machine id, app).
std::string derive_device_id(std::string_view machine_id, std::string_view app);

// The machine id of /etc/machine-id (or /var/lib/dbus/machine-id); none when neither is readable.
std::optional<std::string> read_machine_id();

// The id of this install: derived from `machine_id` when given, else read from (or first
// written to) "device-id" in `data_folder`. On an unwritable folder the id is random per run and
// `warning` says so.
std::string install_device_id(const std::filesystem::path& data_folder, std::string_view app,
                              const std::optional<std::string>& machine_id, std::string& warning);

} // namespace engine
