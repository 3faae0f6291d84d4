// The device's wall clock: UTC now and the local time zone's offset. It is separate from game
// time (which only ticks move on); tests and scripts set it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::chrono::system_clock::time_point now_utc() const = 0;
    // Local time is UTC plus this offset (at the current moment).
    virtual std::chrono::minutes utc_offset() const = 0;
};

// The operating system's clock and time zone. The zone's offset is looked up once per minute of
// UTC (zones change their offset only on whole minutes): the lookup goes through the zone's rules,
// and the daily checks ask for the local time every frame.
class SystemWallClock final : public WallClock {
public:
    std::chrono::system_clock::time_point now_utc() const override;
    std::chrono::minutes utc_offset() const override;

private:
    // The minute of UTC the offset was looked up in and the offset, packed into one word (see
    // wall_clock.cpp), so that threads that share the clock share it safely.
    mutable std::atomic<std::uint64_t> looked_up_{kNotLookedUp};
    static constexpr std::uint64_t kNotLookedUp = ~std::uint64_t{0};
};

// A clock that stands still until it is set or moved on.
class SetWallClock final : public WallClock {
public:
    explicit SetWallClock(std::chrono::system_clock::time_point utc = {},
                          std::chrono::minutes offset = {})
        : utc_(utc), offset_(offset) {}
    std::chrono::system_clock::time_point now_utc() const override { return utc_; }
    std::chrono::minutes utc_offset() const override { return offset_; }
    void set(std::chrono::system_clock::time_point utc) { utc_ = utc; }
    void advance(std::chrono::system_clock::duration by) { utc_ += by; }
    void set_offset(std::chrono::minutes offset) { offset_ = offset; }

private:
    std::chrono::system_clock::time_point utc_;
    std::chrono::minutes offset_;
};

} // namespace engine
