// The operating system's wall clock.
#include "engine/device/wall_clock.h"

#include <ctime>

namespace engine {

std::chrono::system_clock::time_point SystemWallClock::now_utc() const {
    return std::chrono::system_clock::now();
}

namespace {
// The offset in minutes, shifted to be positive, in the low bits of the packed word; the minute
// of UTC it was looked up in above them. Offsets lie within a day either way of UTC.
constexpr int kOffsetBits = 12;
constexpr std::int64_t kOffsetShift = 1 << (kOffsetBits - 1);
} // namespace

std::chrono::minutes SystemWallClock::utc_offset() const {
    const std::time_t now = std::time(nullptr);
    const auto minute = static_cast<std::uint64_t>(now / 60);
    const std::uint64_t looked_up = looked_up_.load(std::memory_order_relaxed);
    if (looked_up != kNotLookedUp && looked_up >> kOffsetBits == minute) {
        const auto packed = static_cast<std::int64_t>(looked_up & ((1U << kOffsetBits) - 1));
        return std::chrono::minutes(packed - kOffsetShift);
    }
    std::tm local{};
    localtime_r(&now, &local);
    const auto offset =
        std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
    if (now >= 0 && offset.count() > -kOffsetShift && offset.count() < kOffsetShift) {
        looked_up_.store(minute << kOffsetBits |
                             static_cast<std::uint64_t>(offset.count() + kOffsetShift),
                         std::memory_order_relaxed);
    }
    return offset;
}

} // namespace engine
