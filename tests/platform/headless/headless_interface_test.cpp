// The headless back end records the interface each frame draws, when asked to.
#include "platform/headless/headless_platform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Steps a test engine frame by frame and reads the platform's list of drawn texts, which stays
// empty until recording is switched on.
TEST(HeadlessInterface, RecordsWhatTheLastFrameShowedOnlyWhenAsked) {
    testing_support::TestEngine t;
    engine::Node& root = t.scene().create_node("Hud");
    root.add_component<engine::ui::Canvas>();
    auto& label = root.create_child("Gold").add_component<engine::ui::Text>("<sprite=0>10");
    t.clock.run_frames(1);
    EXPECT_TRUE(t.platform.drawn_interface().empty());

    t.platform.set_record_interface(true);
    t.clock.run_frames(1);
    ASSERT_EQ(t.platform.drawn_interface().size(), 1u);
    // The canvas node makes no entry of its own, and the text keeps its markup unparsed.
    EXPECT_EQ(t.platform.drawn_interface()[0].node, "Gold");
    EXPECT_EQ(t.platform.drawn_interface()[0].text, "<sprite=0>10");

    label.set_text("<sprite=0>11");
    t.clock.run_frames(1);
    EXPECT_EQ(t.platform.drawn_interface()[0].text, "<sprite=0>11");
    // Switching off the parent hides the label too, and the emptied list shows that records do not
    // pile up.
    root.set_active(false);
    t.clock.run_frames(1);
    EXPECT_TRUE(t.platform.drawn_interface().empty());
}

} // namespace
