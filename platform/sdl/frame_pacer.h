// Frame pacing for the real-time loop: when the next frame should start and how much game time
// the frame that starts now covers. Frames are scheduled on a fixed grid of the target period,
// so the average rate holds even though each sleep wakes a little late; a loop that falls more
// than a frame behind drops the missed frames instead of racing to catch up. Times are seconds
// of any monotonic clock, passed in, so the pacing is tested without waiting.
#pragma once

namespace sdl {

class FramePacer {
public:
    // The longest frame the game is told about: after a stall (a debugger, a dragged window)
    // the game moves on by this much rather than by the whole stall.
    static constexpr double kLongestFrame = 0.25;

    // Starts (or restarts, after the loop was paused) the schedule at `now`.
    void reset(double now);
    // Marks the start of a frame at `now`: the game time it covers (since the previous start, at
    // most kLongestFrame; one period for the first frame), and the next frame's slot is booked
    // one `period` after this one's.
    double begin_frame(double now, double period);
    // How long to sleep from `now` until the next frame's slot; 0 when it is due.
    double wait_before_next(double now) const;

private:
    bool started_ = false;
    double last_start_ = 0.0;
    double next_slot_ = 0.0;
};

// The length of one frame at a target frame rate; rates not above 0 mean 60 frames per second.
double frame_period(int target_frame_rate);

} // namespace sdl
