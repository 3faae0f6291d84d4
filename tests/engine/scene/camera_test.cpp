// The orthographic camera: its view follows the device screen, and the main camera is the one on
// the first active node named "Main Camera".
#include "engine/scene/camera.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The constructor's size is half the view's height, so 9.6 gives 19.2; the width is that height
// times the screen's aspect, 19.2 * 1080 / 1920 = 10.8.
TEST(Camera, TheViewIsTwiceTheSizeHighAndFollowsTheScreenWide) {
    testing_support::TestEngine t;
    t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1080, 1920));
    auto& camera = t.scene().create_node("Main Camera").add_component<engine::Camera>(9.6f);
    EXPECT_FLOAT_EQ(camera.view_height(), 19.2f);
    EXPECT_DOUBLE_EQ(camera.aspect(), 0.5625);
    EXPECT_FLOAT_EQ(camera.view_width(), 10.8f);

    // The camera is not touched here: its width must come from the current screen, 19.2 * 0.75.
    t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1536, 2048));
    EXPECT_FLOAT_EQ(camera.view_width(), 14.4f); // 3:4, the same height

    // A refused size leaves the last good one in place, so each pass still finds 9.6.
    for (const float refused : {0.0f, -2.0f, std::numeric_limits<float>::infinity()}) {
        camera.set_orthographic_size(refused);
        EXPECT_FLOAT_EQ(camera.orthographic_size(), 9.6f) << refused;
    }
}

TEST(Camera, TheMainCameraIsOnTheFirstActiveNodeOfThatName) {
    testing_support::TestEngine t;
    engine::Scene& scene = t.scene();
    EXPECT_EQ(engine::Camera::main(t.engine.scenes()), nullptr);

    engine::Node& hidden = scene.create_node("Main Camera");
    hidden.add_component<engine::Camera>();
    hidden.set_active(false);
    scene.create_node("Board").create_child("Main Camera"); // no camera on it
    scene.create_node("Side Camera").add_component<engine::Camera>();
    // Each candidate fails one condition: the first is inactive, the second has no camera, the
    // third has another name.
    EXPECT_EQ(engine::Camera::main(t.engine.scenes()), nullptr);

    engine::Node& board = scene.create_node("Board 2");
    // A child node counts too, not only the scene's roots.
    auto& main = board.create_child("Main Camera").add_component<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(t.engine.scenes()), &main);

    // Switched back on, the earlier node takes over from the one found before.
    hidden.set_active(true);
    EXPECT_EQ(engine::Camera::main(t.engine.scenes()), hidden.get_component<engine::Camera>());
}

} // namespace
