// The device's wall clock: UTC now and the local time zone's offset. It is separate from game
// time (which only ticks move on); tests and scripts set it.
#pragma once

#include <chrono>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::chrono::system_clock::time_point now_utc() const = 0;
    // Local time is UTC plus this offset (at the current moment).
    virtual std::chrono::minutes utc_offset() const = 0;
};

// The operating system's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    std::chrono::system_clock::time_point now_utc() const override;
    std::chrono::minutes utc_offset() const override;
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
