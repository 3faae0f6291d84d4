// A headless engine with a seeded random source and a captured log: the fixture most engine and
// game tests start from.
#pragma once

#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/log_capture.h"

#include <deque>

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
};

} // namespace testing_support
