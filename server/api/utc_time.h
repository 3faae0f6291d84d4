// Times as the service writes them: UTC text with milliseconds for clients, whole milliseconds
// since the epoch for comparisons in the database.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace backend_service {

// "2024-05-01T12:00:00.000Z"
std::string utc_text(std::chrono::system_clock::time_point when);
std::int64_t epoch_ms(std::chrono::system_clock::time_point when);

} // namespace backend_service
