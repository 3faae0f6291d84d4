// Node transforms in world units, and screen pixels to world units through the main camera.
#include "engine/scene/world_transform.h"

#include "engine/scene/camera.h"
#include "engine/scene/camera_view.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing_support::TestEngine;

// Compares with a tolerance because turning by an angle goes through sine and cosine, which leave
// small rounding errors even at 90 degrees.
void expect_near(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.depth, expected.depth, 1e-5f);
}

// A child's position is scaled by its parent, then turned, then moved. Depth is only added, 0.5 -
// 0.01 = 0.49, and is not scaled.
TEST(WorldTransform, ParentsMoveTurnAndScaleTheirChildren) {
    TestEngine t;
    Node& grid = t.scene().create_node("Grid");
    grid.transform() = {1.0f, 1.0f, 0.5f, 2.0f, 3.0f, 90.0f};
    Node& cell = grid.create_child("Cell");
    cell.transform() = {1.0f, 1.0f, -0.01f, 0.5f, 1.0f, 45.0f};
    Node& plant = cell.create_child("Plant");
    plant.transform().x = 2.0f;

    // (1, 1) scaled to (2, 3), turned a quarter: (-3, 2), from (1, 1).
    expect_near(world_position(cell), {-2.0f, 3.0f, 0.49f});
    const WorldTransform world = world_transform(plant);
    // Scales multiply axis by axis, 2 * 0.5 and 3 * 1, and angles add up, 90 + 45.
    EXPECT_FLOAT_EQ(world.scale_x, 1.0f);
    EXPECT_FLOAT_EQ(world.scale_y, 3.0f);
    EXPECT_FLOAT_EQ(world.rotation, 135.0f);
    // (2, 0) scaled by the cell's world scale (1, 3), turned by 135°.
    expect_near(world.position, {-2.0f - 1.4142135f, 3.0f + 1.4142135f, 0.49f});

    for (const Vector3 target : {Vector3{0.0f, 0.0f, -0.02f}, Vector3{7.5f, -3.25f, 1.0f}}) {
        // Has to undo the scale, turn and offset of both parents to find the local position. The
        // second target starts from the node already moved by the first.
        set_world_position(plant, target);
        expect_near(world_position(plant), target);
    }
    set_world_position(grid, {4.0f, 5.0f, 0.0f});
    // A root has no parent to undo, so the world position is stored exactly as given.
    EXPECT_EQ(grid.transform().x, 4.0f);
    EXPECT_EQ(grid.transform().rotation, 90.0f);
}

TEST(CameraView, ScreenPixelsMapToTheMainCamerasView) {
    TestEngine t;
    t.engine.headless_device().set_screen(ScreenMetrics::full(1080, 1920));
    const SceneTree& tree = t.engine.scenes();
    // No camera: a default view (size 5) at the origin.
    EXPECT_EQ(screen_to_world(tree, {540.0f, 960.0f}), (Vector2{0.0f, 0.0f}));
    // The camera size is half the view's height, and y grows upwards from the bottom of the
    // screen.
    EXPECT_FLOAT_EQ(screen_to_world(tree, {1080.0f, 1920.0f}).y, 5.0f);

    Node& camera = t.scene().create_node("Main Camera");
    camera.transform() = {1.0f, 2.0f, -10.0f};
    camera.add_component<Camera>(9.6f); // 19.2 high, 10.8 wide
    const Vector2 corner = screen_to_world(tree, {0.0f, 0.0f});
    // Half the width follows from the screen's shape: 9.6 * 1080 / 1920 = 5.4.
    EXPECT_FLOAT_EQ(corner.x, 1.0f - 5.4f);
    EXPECT_FLOAT_EQ(corner.y, 2.0f - 9.6f);
    const ui::Vec2 back = world_to_screen(tree, {3.7f, -4.0f});
    const Vector2 again = screen_to_world(tree, back);
    EXPECT_NEAR(again.x, 3.7f, 1e-4f);
    EXPECT_NEAR(again.y, -4.0f, 1e-4f);
}

} // namespace
} // namespace engine
