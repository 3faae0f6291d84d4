// The headless test engine.
#include "tests/support/test_engine.h"

#include <algorithm>

namespace testing_support {

float ScriptedRandom::range(float a, float b) {
    if (!floats.empty()) {
        last_float_ = floats.front();
        floats.pop_front();
    }
    // Only the result is clamped: a scripted 10 gives 1 for range(0, 1), then 5 for range(0, 5).
    // The bounds may come in either order.
    return std::clamp(last_float_, std::min(a, b), std::max(a, b));
}

int ScriptedRandom::range(int a, int b) {
    if (!ints.empty()) {
        last_int_ = ints.front();
        ints.pop_front();
    }
    // The upper bound is exclusive: a scripted 5 gives 2 for range(0, 3). An empty range gives a,
    // yet still uses up a scripted value.
    return b <= a ? a : std::clamp(last_int_, a, b - 1);
}

engine::Scene& TestEngine::scene() {
    if (engine::Scene* active = engine.scenes().active_scene(); active != nullptr) {
        return *active;
    }
    engine.scenes().register_scene("Test", {});
    engine.scenes().load_scene("Test");
    engine.scenes().finish_frame();
    return *engine.scenes().active_scene();
}

} // namespace testing_support
