// The headless back end injects the pointer for scripts and records the sprites it would draw.
#include "platform/headless/headless_platform.h"

#include "engine/scene/camera.h"
#include "engine/scene/sprite.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Feeds pointer events to the headless platform and reads them back from the engine's pointer
// after a frame, then does the same for recorded sprites. Events wait in a queue until a frame
// runs, so each check follows run_frames. Several events queued together are applied in order
// within one frame.
TEST(HeadlessPointer, WorldAndScreenPointsReachThePointerInTheNextFrameInOrder) {
    testing_support::TestEngine t;
    t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1000, 2000));
    engine::Node& camera = t.scene().create_node("Main Camera");
    camera.transform().x = 10.0f;
    camera.add_component<engine::Camera>(5.0f); // 10 high, 5 wide
    const engine::Pointer& pointer = t.engine.pointer();

    t.platform.press({11.0f, -2.0f});
    EXPECT_FALSE(pointer.has_position()); // queued until the frame starts
    t.clock.run_frames(1);
    EXPECT_TRUE(pointer.pressed_this_frame());
    // The screen's 2000 pixels show 10 units, so 200 pixels a unit: x is 500 + (11 - 10) * 200 =
    // 700, and y, counted from the bottom, is 1000 - 2 * 200 = 600.
    EXPECT_FLOAT_EQ(pointer.screen_position().x, 700.0f);
    EXPECT_FLOAT_EQ(pointer.screen_position().y, 600.0f);
    EXPECT_NEAR(pointer.world_position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(pointer.world_position().y, -2.0f, 1e-4f);

    t.platform.move_screen({500.0f, 1000.0f});
    t.platform.release();
    t.platform.press_screen({0.0f, 0.0f});
    t.clock.run_frames(1);
    EXPECT_TRUE(pointer.released_this_frame());
    EXPECT_TRUE(pointer.pressed_this_frame());
    EXPECT_TRUE(pointer.pressed());
    // Screen (0, 0) is the lower-left corner: 10 - 2.5 = 7.5 across and 0 - 5 = -5 up.
    EXPECT_NEAR(pointer.world_position().x, 7.5f, 1e-4f);
    EXPECT_NEAR(pointer.world_position().y, -5.0f, 1e-4f);
}

TEST(HeadlessPointer, RecordsTheSpritesOfTheLastFrameOnlyWhenAsked) {
    testing_support::TestEngine t;
    engine::Node& cell = t.scene().create_node("Cell");
    cell.add_component<engine::Sprite>(std::string("cell")).sorting_layer = "Holder";
    t.clock.run_frames(1);
    EXPECT_TRUE(t.platform.drawn_sprites().empty());

    t.platform.set_record_sprites(true);
    t.clock.run_frames(1);
    ASSERT_EQ(t.platform.drawn_sprites().size(), 1u);
    EXPECT_EQ(t.platform.drawn_sprites()[0].picture, "cell");
    cell.set_active(false);
    t.clock.run_frames(1);
    EXPECT_TRUE(t.platform.drawn_sprites().empty());
}

} // namespace
