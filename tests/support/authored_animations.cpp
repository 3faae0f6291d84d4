/*
 * Loads the animator controllers of an assets folder into an animation library, so that a test's
 * components can play them.
 */
#include "tests/support/authored_animations.h"

#include "engine/animation/animation_content.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

engine::AnimationLibrary load_authored_animations(const std::filesystem::path& assets_dir) {
    std::string error;
    auto controllers =
        engine::load_animator_controllers(assets_dir / engine::kAnimationsFile, error);
    // Expects rather than asserts, so a failed load still reaches the return below.
    EXPECT_TRUE(controllers.has_value()) << error;
    return engine::AnimationLibrary(controllers ? std::move(*controllers)
                                                : std::vector<engine::AnimatorController>{});
}

} // namespace testing_support
