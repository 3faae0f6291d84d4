// Frame pacing.
#include "platform/sdl/frame_pacer.h"

#include <algorithm>

namespace sdl {

// Clearing started_ makes the next begin_frame report one period, however long the pause was.
void FramePacer::reset(double now) {
    started_ = false;
    last_start_ = now;
    next_slot_ = now;
}

double FramePacer::begin_frame(double now, double period) {
    const double delta = started_ ? std::clamp(now - last_start_, 0.0, kLongestFrame) : period;
    if (!started_) {
        next_slot_ = now;
    }
    started_ = true;
    last_start_ = now;
    // Counted from the old slot, not from now: with period 0.02, a frame due at 1.00 but begun at
    // 1.005 books 1.02.
    next_slot_ += period;
    if (next_slot_ < now) {
        next_slot_ = now + period; // more than a frame behind: drop the missed slots
    }
    return delta;
}

double FramePacer::wait_before_next(double now) const {
    return std::max(0.0, next_slot_ - now);
}

double frame_period(int target_frame_rate) {
    return 1.0 / (target_frame_rate > 0 ? target_frame_rate : 60);
}

} // namespace sdl
