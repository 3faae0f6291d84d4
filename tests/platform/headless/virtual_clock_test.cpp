// The headless back end: virtual time, drawing records, device settings, queued input.
#include "platform/headless/headless_platform.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Drives the engine on virtual time, where a duration becomes a whole number of frames and queued
// input or a quit takes effect at a frame's boundary.
TEST(VirtualClock, RunsWholeFramesAtTheTargetFrameRate) {
    testing_support::TestEngine t;
    engine::DeviceSettings settings;
    settings.target_frame_rate = 30;
    t.engine.set_device_settings(settings);
    EXPECT_EQ(t.platform.applied_settings().target_frame_rate, 30);

    t.clock.run_for(2.0);
    EXPECT_EQ(t.engine.time().frame, 60u);
    EXPECT_EQ(t.platform.frames_drawn(), 60u);
    // The time is that of the last frame's start: 59 / 30 s plus a delta of 1 / 30 s makes 2.
    EXPECT_NEAR(t.engine.time().time + t.engine.time().delta, 2.0, 1e-9);
}

TEST(VirtualClock, DeliversQueuedInputAtTheStartOfTheNextFrame) {
    testing_support::TestEngine t;
    std::uint64_t delivered_in = 0;
    t.platform.queue_input([&](engine::Engine& engine) { delivered_in = engine.time().frame; });
    t.clock.run_frames(2);
    // A 0 would mean the input never ran, a 2 that it ran in the second frame.
    EXPECT_EQ(delivered_in, 1u);
}

TEST(VirtualClock, StopsAfterAQuitRequest) {
    testing_support::TestEngine t;
    struct Quitter : engine::Component {
        void on_frame(double) override { engine().request_quit(); }
    };
    t.scene().create_node("Q").add_component<Quitter>();
    t.clock.run_frames(10);
    EXPECT_TRUE(t.engine.has_quit());
    EXPECT_EQ(t.engine.time().frame, 1u);
}

} // namespace
