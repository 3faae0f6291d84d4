// The operating system's wall clock.
#include "engine/device/wall_clock.h"

#include <ctime>

namespace engine {

std::chrono::system_clock::time_point SystemWallClock::now_utc() const {
    return std::chrono::system_clock::now();
}

std::chrono::minutes SystemWallClock::utc_offset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}

} // namespace engine
