// Routines: waits in game time, conditions, frames, nesting, stopping, once-per-frame resumes.
#include "engine/routine/routine.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;

// Has no behaviour of its own: routines are started on a component, and this is the plainest one.
struct Host : engine::Component {};

struct RoutineTest : ::testing::Test {
    // Has to come before `host`, whose initialiser creates its node in this engine's scene.
    TestEngine t;
    Host& host = t.scene().create_node("Host").add_component<Host>();
    std::vector<std::string> trace;

    std::uint64_t frame() const { return t.engine.time().frame; }
    // Adds the frame number to each entry, as in "start@1", so one comparison checks both the
    // order and the frame of each resume.
    void mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(frame())); }
    void run(std::uint64_t frames) { t.clock.run_frames(frames); }
};

TEST_F(RoutineTest, StartsAtOnceAndWaitsSecondsOfGameTime) {
    // Kept in a named local because a coroutine lambda reads its captures from the lambda object,
    // which must still be there when the routine resumes.
    auto body = [this]() -> engine::Routine {
        mark("start");
        co_await engine::wait_seconds(1.0);
        mark("one second");
        co_await engine::wait_seconds(0.5);
        mark("and a half");
    };
    run(1); // frame 1 starts at game time 0
    host.start_routine(body());
    EXPECT_EQ(trace, (std::vector<std::string>{"start@1"}));
    // At 60 frames a second, one second from frame 1 is over in frame 61, and the further half
    // second takes 30 frames, to 91.
    run(60); // 30 frames per second is not set: the default rate is 60
    EXPECT_EQ(trace, (std::vector<std::string>{"start@1", "one second@61"}));
    run(30);
    EXPECT_EQ(trace.back(), "and a half@91");
}

TEST_F(RoutineTest, NextFrameAndConditionsAreCheckedFromTheNextFrame) {
    bool ready = true;
    auto body = [&]() -> engine::Routine {
        co_await engine::next_frame();
        mark("next");
        // The condition already holds, yet the routine waits a frame: "next" falls in frame 2 and
        // "until" in frame 3.
        co_await engine::wait_until([&] { return ready; });
        mark("until");
        ready = false;
        co_await engine::wait_until([&] { return ready; });
        mark("until again");
    };
    run(1);
    host.start_routine(body());
    run(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"next@2", "until@3"}));
    ready = true;
    run(1);
    EXPECT_EQ(trace.back(), "until again@5");
}

TEST_F(RoutineTest, AZeroWaitResumesOnTheNextFrameOnly) {
    int resumes = 0;
    auto body = [&]() -> engine::Routine {
        while (true) {
            // If a zero wait went on at once, this loop would not hand control back and the test
            // would hang.
            co_await engine::wait_seconds(0.0);
            ++resumes;
        }
    };
    host.start_routine(body());
    run(5);
    EXPECT_EQ(resumes, 5);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTheFrameIsDrawnAtMostOncePerFrame) {
    std::vector<std::uint64_t> drawn;
    auto body = [&]() -> engine::Routine {
        co_await engine::end_of_frame();
        // Reads 2 during frame 2, which shows that the frame's drawing was over before the routine
        // resumed.
        drawn.push_back(t.platform.frames_drawn());
        mark("end");
        co_await engine::next_frame();
        mark("next");
        co_await engine::end_of_frame(); // already resumed this frame: the end of the next one
        mark("end again");
    };
    run(1);
    host.start_routine(body()); // outside a frame: the end of the next frame
    run(1);
    EXPECT_EQ(drawn, (std::vector<std::uint64_t>{2}));
    run(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"end@2", "next@3", "end again@4"}));
}

TEST_F(RoutineTest, ANestedRoutineRunsInsideItsCallerAndReturnsToIt) {
    // `n` is a parameter, so it is copied into the coroutine's own state and is still valid after
    // the wait.
    auto inner = [&](int n) -> engine::Routine {
        mark("inner " + std::to_string(n));
        co_await engine::wait_seconds(0.1);
        mark("inner done " + std::to_string(n));
    };
    auto instant = [&]() -> engine::Routine {
        mark("instant");
        co_return;
    };
    auto outer = [&]() -> engine::Routine {
        co_await inner(1);
        mark("between");
        // Ends without suspending, so the caller goes on in the same frame: "instant" and "inner
        // 2" are both marked in frame 7. Each 0.1 s wait takes 6 frames, from 1 to 7 and from 7 to
        // 13.
        co_await instant();
        co_await inner(2);
        mark("outer done");
    };
    run(1);
    const auto handle = host.start_routine(outer());
    run(12);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"inner 1@1", "inner done 1@7", "between@7", "instant@7",
                                        "inner 2@7", "inner done 2@13", "outer done@13"}));
    EXPECT_FALSE(t.engine.routines().is_running(handle));
}

TEST_F(RoutineTest, StoppingByHandleEndsTheRoutineAndItsNestedOnes) {
    // Its destructor runs when the coroutine holding it is destroyed, which makes that visible
    // from outside.
    struct Guard {
        int* destroyed;
        ~Guard() { ++*destroyed; }
    };
    int destroyed = 0;
    int resumed = 0;
    auto inner = [&]() -> engine::Routine {
        Guard guard{&destroyed};
        co_await engine::wait_seconds(10);
        ++resumed;
    };
    auto outer = [&]() -> engine::Routine {
        Guard guard{&destroyed};
        co_await inner();
        ++resumed;
    };
    const auto handle = host.start_routine(outer());
    EXPECT_TRUE(t.engine.routines().is_running(handle));
    host.stop_routine(handle);
    EXPECT_FALSE(t.engine.routines().is_running(handle));
    // Both the outer and the nested routine are gone as soon as the stop returns, before another
    // frame runs.
    EXPECT_EQ(destroyed, 2);
    // 700 frames are more than the 600 that a 10 s wait takes, so a routine that had survived
    // would have resumed by now.
    run(700);
    EXPECT_EQ(resumed, 0);
    host.stop_routine(handle); // stopping twice does nothing
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    engine::RoutineHandle self;
    int after = 0;
    auto body = [&]() -> engine::Routine {
        // This wait lets `start_routine` return and fill in `self` before the next line reads it.
        co_await engine::next_frame();
        // The routine is stopped while its own code is running. It gets as far as the next wait
        // and is not resumed from there.
        host.stop_routine(self);
        co_await engine::next_frame();
        ++after;
    };
    self = host.start_routine(body());
    run(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(t.engine.routines().running_count(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    int ticks = 0;
    auto body = [&]() -> engine::Routine {
        while (true) {
            co_await engine::next_frame();
            ++ticks;
        }
    };
    host.start_routine(body());
    run(2);
    host.node().set_active(false);
    run(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(t.engine.routines().running_count(), 0u);

    host.node().set_active(true);
    // Activating the node again does not bring the stopped routine back, so a new one is started.
    host.start_routine(body());
    host.node().destroy(); // takes effect at the end of the next frame, which still runs it
    run(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(t.engine.routines().running_count(), 0u);
}

TEST_F(RoutineTest, AnInactiveHostStartsNothingAndSaysSo) {
    host.node().set_active(false);
    auto body = [&]() -> engine::Routine {
        mark("ran");
        co_return;
    };
    // The handle tests as false when nothing was started, so a caller can tell without reading the
    // log.
    EXPECT_FALSE(host.start_routine(body()));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(t.log.texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(RoutineTest, ARoutineStartedByAnotherDuringTheResumePassWaitsForALaterFrame) {
    auto child = [&]() -> engine::Routine {
        mark("child");
        co_await engine::next_frame();
        mark("child next");
    };
    auto parent = [&]() -> engine::Routine {
        co_await engine::next_frame();
        // The child runs to its first wait right here, in frame 1. The same pass must not resume
        // it again, so "child next" belongs to frame 2.
        host.start_routine(child());
    };
    host.start_routine(parent());
    run(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"child@1", "child next@2"}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorLine) {
    auto body = []() -> engine::Routine {
        co_await engine::next_frame();
        // The exception must not leave the frame loop: the routine is dropped, its text goes to
        // the log and the second frame still runs.
        throw std::runtime_error("boom");
    };
    host.start_routine(body());
    run(2);
    EXPECT_TRUE(t.log.contains("A routine ended with an error: boom"));
    EXPECT_EQ(t.engine.routines().running_count(), 0u);
}

} // namespace
