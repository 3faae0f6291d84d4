// A headless engine with a seeded random source and a captured log: the fixture most engine and
// game tests start from.
#pragma once

#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/log_capture.h"

#include <chrono>
#include <deque>
#include <thread>

namespace testing_support {

// A random source that answers from a script, then repeats its last answer: for tests that must
// know each draw.
class ScriptedRandom final : public engine::RandomSource {
public:
    std::deque<float> floats;
    std::deque<int> ints;
    float range(float a, float b) override;
    int range(int a, int b) override;

private:
    float last_float_ = 0.0f;
    int last_int_ = 0;
};

struct TestEngine {
    headless::HeadlessPlatform platform;
    engine::SeededRandom random{12345};
    engine::Engine engine{platform, random};
    headless::VirtualClock clock{engine};
    LogCapture log{engine.log()};

    // A scene named "Test" (registered and loaded at once), for building nodes into.
    engine::Scene& scene();

    // Frames with a millisecond of real time between them, so that a service on other threads
    // can answer, until `done` or 10 s of wall time; says whether `done` came.
    template <typename Done> bool run_frames_until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            clock.run_frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

} // namespace testing_support
