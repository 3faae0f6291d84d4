// Frame pacing: slots on a fixed grid, late wake-ups absorbed, stalls capped and dropped.
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, KeepsTheAverageRateWhenEveryWakeUpIsLate) {
    sdl::FramePacer pacer;
    pacer.reset(10.0);
    double now = 10.0;
    double game_time = 0.0;
    for (int frame = 0; frame < 600; ++frame) {
        game_time += pacer.begin_frame(now, kPeriod);
        // The frame's work, then a sleep that overshoots by 0.7 ms.
        now += 0.004;
        now += pacer.wait_before_next(now) + 0.0007;
    }
    // 600 frames take 10 s of real and game time, not 600 × (period + overshoot).
    EXPECT_NEAR(now - 10.0, 10.0, 0.01);
    EXPECT_NEAR(game_time, 10.0, 0.02);
}

TEST(FramePacer, CapsAStallAndDropsTheSlotsItMissed) {
    sdl::FramePacer pacer;
    pacer.reset(0.0);
    EXPECT_DOUBLE_EQ(pacer.begin_frame(0.0, kPeriod), kPeriod); // the first frame: one period
    EXPECT_NEAR(pacer.wait_before_next(0.005), kPeriod - 0.005, 1e-12);

    EXPECT_DOUBLE_EQ(pacer.begin_frame(3.0, kPeriod), sdl::FramePacer::kLongestFrame);
    // No burst of catch-up frames: the next slot is a period after the late frame.
    EXPECT_NEAR(pacer.wait_before_next(3.0), kPeriod, 1e-12);
}

TEST(FramePacer, StartsAfreshAfterAReset) {
    sdl::FramePacer pacer;
    pacer.reset(0.0);
    pacer.begin_frame(0.0, kPeriod);
    pacer.reset(50.0); // restored after being minimised
    EXPECT_DOUBLE_EQ(pacer.begin_frame(50.0, kPeriod), kPeriod);
    EXPECT_DOUBLE_EQ(sdl::frame_period(30), 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(sdl::frame_period(0), 1.0 / 60.0);
}

} // namespace
