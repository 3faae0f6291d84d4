// The pointer: its state each frame and the events it delivers to nodes with colliders.
#include "engine/input/pointer.h"

#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Writes every pointer event it gets as "<name> <event>".
class Recorder : public Component, public PointerHandler {
public:
    // All recorders of a test write to one shared list, so the order of events between different
    // nodes is recorded too.
    Recorder(Events& events, std::string name) : events_(events), name_(std::move(name)) {}
    void on_pointer_down(const PointerEvent&) override { note("down"); }
    void on_pointer_drag(const PointerEvent&) override { note("drag"); }
    void on_pointer_up(const PointerEvent&) override { note("up"); }
    void on_pointer_enter(const PointerEvent&) override { note("enter"); }
    void on_pointer_exit(const PointerEvent&) override { note("exit"); }

private:
    void note(const char* what) { events_.push_back(name_ + " " + what); }
    Events& events_;
    std::string name_;
};

// A square 1000 x 1000 screen showing the world from (-5, -5) to (5, 5).
struct World {
    testing_support::TestEngine t;
    Events events;

    World() {
        // The camera shows ten world units in each direction, so one unit is 100 pixels.
        t.engine.headless_device().set_screen(ScreenMetrics::full(1000, 1000));
        t.scene().create_node("Main Camera").add_component<Camera>(5.0f);
    }
    // A node with a unit box collider and a recorder at (x, y, depth).
    Node& target(const std::string& name, float x, float y, float depth = 0.0f) {
        Node& node = t.scene().create_node(name);
        node.transform() = {x, y, depth};
        node.add_component<BoxCollider>();
        node.add_component<Recorder>(events, name);
        return node;
    }
    // Runs one frame and returns just the events of that frame. Input queued on the platform since
    // the last call is handled in it.
    Events frame() {
        events.clear();
        t.clock.run_frames(1);
        return events;
    }
    Pointer& pointer() { return t.engine.pointer(); }
};

// Follows one press through its whole life. The pressed node is fixed at the press and gets every
// drag and the release, while enter and exit follow whatever is under the pointer.
TEST(Pointer, PressDragsEveryFrameAndReleasesOnThePressedNodeWhereverThePointerIs) {
    World w;
    w.target("Plant", 0, 0);
    w.target("Cell", 3, 0);

    w.t.platform.press({0.2f, 0.1f});
    EXPECT_EQ(w.frame(), (Events{"Plant enter", "Plant down"}));
    EXPECT_TRUE(w.pointer().pressed());
    EXPECT_TRUE(w.pointer().pressed_this_frame());
    EXPECT_EQ(w.pointer().pressed_node(), w.t.engine.scenes().find("Plant"));
    EXPECT_NEAR(w.pointer().world_position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(w.pointer().world_position().y, 0.1f, 1e-5f);

    EXPECT_EQ(w.frame(), (Events{"Plant drag"})); // no input: still dragged
    EXPECT_FALSE(w.pointer().pressed_this_frame());

    w.t.platform.move({3.0f, 0.0f}); // onto another node: it is entered, the drag stays
    // Hover changes are delivered before the drag, and the old node's exit comes before the new
    // node's enter.
    EXPECT_EQ(w.frame(), (Events{"Plant exit", "Cell enter", "Plant drag"}));

    w.t.platform.release();
    // The pointer is over Cell by now, yet the release goes to Plant, and Cell gets nothing.
    EXPECT_EQ(w.frame(), (Events{"Plant up"}));
    EXPECT_TRUE(w.pointer().released_this_frame());
    EXPECT_FALSE(w.pointer().pressed());
    EXPECT_EQ(w.pointer().pressed_node(), nullptr);

    EXPECT_EQ(w.frame(), Events{});
    // The flags for a press or release in this frame last a single frame, even when no new input
    // clears them.
    EXPECT_FALSE(w.pointer().released_this_frame());
}

// Input of one frame is handled in the order it was queued, so a quick tap is not lost between two
// frames.
TEST(Pointer, APressAndReleaseInOneFrameIsATapAndRepeatsAreIgnored) {
    World w;
    w.target("Box", 0, 0);
    w.t.platform.press({0, 0});
    w.t.platform.press({0, 0}); // already pressed: only a move
    w.t.platform.release();
    w.t.platform.release(); // not pressed: nothing
    EXPECT_EQ(w.frame(), (Events{"Box enter", "Box down", "Box up"}));
    // Both flags can be true in the same frame while pressed() already gives the state at its end.
    EXPECT_TRUE(w.pointer().pressed_this_frame());
    EXPECT_TRUE(w.pointer().released_this_frame());
    EXPECT_FALSE(w.pointer().pressed());
}

TEST(Pointer, TheNearestNodeUnderThePointerTakesItThenTheLastInTreeOrder) {
    World w;
    w.target("Cell", 0, 0, 0.0f);
    // A smaller depth is nearer, so Plant at -0.01 wins over Cell at 0.
    w.target("Plant", 0, 0, -0.01f);
    w.target("Later cell", 0.5f, 0, 0.0f);
    w.t.platform.press({0, 0});
    EXPECT_EQ(w.frame(), (Events{"Plant enter", "Plant down"}));
    w.t.platform.release();
    // Delivers the release before the next press, and its events are not wanted here.
    w.frame();

    w.t.engine.scenes().find("Plant")->set_active(false);
    // Cell covers x from -0.5 to 0.5 and Later cell from 0 to 1, so 0.4 lies in both. Their depths
    // are equal, and the node created last takes the press.
    w.t.platform.press({0.4f, 0}); // over both cells at the same depth
    EXPECT_EQ(w.frame(), (Events{"Later cell enter", "Later cell down"}));
}

// Each node here lacks one thing needed for a hit: being active, a layer that takes the pointer, a
// collider or handler that is enabled, or simply the right place.
TEST(Pointer, NodesOutOfPlayOrWithoutHandlersAreNeverHit) {
    World w;
    w.target("Hidden", 0, 0).set_active(false);
    w.target("Ignored", 0, 0).set_layer(std::string(kIgnorePointerLayer));
    w.target("Gone", 0, 0).destroy();
    w.target("Disabled", 0, 0).get_component<BoxCollider>()->set_enabled(false);
    Node& mute = w.target("Mute", 0, 0);
    mute.get_component<Recorder>()->set_enabled(false);
    // The circle of radius 3 does cover the pointer, but a collider alone is not a target.
    w.t.scene().create_node("Bare").add_component<CircleCollider>(3.0f); // no handler
    // This one is fully able to take events but covers only 3.5 to 4.5 in both directions, away
    // from the press.
    w.target("Far", 4, 4);

    w.t.platform.press({0, 0});
    EXPECT_EQ(w.frame(), Events{});
    EXPECT_EQ(w.pointer().pressed_node(), nullptr);
}

// What lies under the pointer is worked out again when nodes move, not just when the pointer does.
TEST(Pointer, ATargetMovingUnderAStillPointerIsEnteredAndADisabledOneGetsNoUp) {
    World w;
    Node& sun = w.target("Sun", 4, 4);
    w.t.platform.move({0, 0});
    EXPECT_EQ(w.frame(), Events{});
    sun.transform().x = 0;
    sun.transform().y = 0;
    EXPECT_EQ(w.frame(), (Events{"Sun enter"})); // at the end of the next input step

    w.t.platform.press({0, 0});
    EXPECT_EQ(w.frame(), (Events{"Sun down"}));
    // Disabling the collider of the pressed node ends its part in the press: neither the up nor an
    // exit reaches it.
    sun.get_component<BoxCollider>()->set_enabled(false);
    w.t.platform.release();
    EXPECT_EQ(w.frame(), Events{});
}

// Two counters show that the frame's work is skipped while nothing changes; the second half then
// checks that the skipping never hides a real change.
TEST(Pointer, ARestingPointerSearchesNoTargetsAndWalksNoTreeUntilTheyChange) {
    World w;
    Node& plant = w.target("Plant", 0, 0);
    // Slightly deeper than Plant, so this node becomes the target each time Plant drops out.
    Node& cell = w.target("Cell", 0, 0, 0.01f);
    w.t.platform.press({0.1f, 0.1f});
    w.t.platform.release();
    EXPECT_EQ(w.frame(), (Events{"Plant enter", "Plant down", "Plant up"}));
    // One more frame lets any work left over from the tap finish before the counters are read.
    w.frame();

    const SceneTree& tree = w.t.engine.scenes();
    const std::uint64_t searches = w.pointer().target_searches();
    const std::uint64_t walks = tree.full_walks();
    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_EQ(w.frame(), Events{});
    }
    EXPECT_EQ(w.pointer().target_searches(), searches);
    EXPECT_EQ(tree.full_walks(), walks);

    // Each change that can move the answer under the still pointer is seen at the next frame.
    plant.get_component<Recorder>()->set_enabled(false); // no handler left: the cell below
    // Plant's own recorder is off, so its exit is not recorded and only the enter of Cell appears.
    EXPECT_EQ(w.frame(), (Events{"Cell enter"}));
    plant.get_component<Recorder>()->set_enabled(true);
    EXPECT_EQ(w.frame(), (Events{"Cell exit", "Plant enter"}));
    plant.set_layer(std::string(kIgnorePointerLayer));
    // This time Plant's handler is still enabled when it leaves, so it does get the exit.
    EXPECT_EQ(w.frame(), (Events{"Plant exit", "Cell enter"}));
    cell.transform().x = 3; // moved away from under the pointer
    EXPECT_EQ(w.frame(), (Events{"Cell exit"}));
    // Plant is on the ignored layer and Cell has moved away, so nothing else is under the pointer
    // when the new node appears.
    w.target("Sun", 0, 0, -0.01f);
    EXPECT_EQ(w.frame(), (Events{"Sun enter"}));
    w.t.engine.scenes().find("Sun")->destroy();
    EXPECT_EQ(w.frame(), Events{}); // removed at the end of the frame: nothing to exit
    plant.set_layer("Default");
    EXPECT_EQ(w.frame(), (Events{"Plant enter"}));
}

// Being over the interface is only reported: the world node below the panel still gets its event,
// and the handler decides what to do with it.
TEST(Pointer, SaysWhenItIsOverTheInterfaceAndStillDelivers) {
    World w;
    w.target("Plant", 0, 0);
    Node& menu = w.t.scene().create_node("Menu");
    menu.add_component<ui::Canvas>();
    Node& panel = menu.create_child("Panel");
    panel.add_component<ui::Panel>();
    auto& rect = panel.add_component<ui::RectTransform>();
    rect.anchor_min = {0.0f, 0.0f};
    rect.anchor_max = {1.0f, 0.5f}; // the lower half of the screen
    rect.size_delta = {0.0f, 0.0f};

    // Keeps the flag carried by the event itself, which is checked apart from the pointer's own
    // answer.
    struct Seen : Component, PointerHandler {
        bool over = false;
        void on_pointer_down(const PointerEvent& event) override { over = event.over_interface; }
    };
    Node& low = w.t.scene().create_node("Low");
    low.transform() = {0, -3, 0};
    low.add_component<BoxCollider>();
    auto& seen = low.add_component<Seen>();

    EXPECT_FALSE(w.pointer().over_interface()); // no position yet
    // The panel covers the lower half of the screen, world y from -5 to 0, so y = 2 lies above it
    // and y = -3 inside it.
    w.t.platform.press({0, 2});
    w.frame();
    EXPECT_FALSE(w.pointer().over_interface());
    // The release and the new press are handled in one frame, and the answer afterwards is for the
    // later position.
    w.t.platform.release();
    w.t.platform.press({0, -3});
    w.frame();
    EXPECT_TRUE(w.pointer().over_interface());
    EXPECT_TRUE(seen.over);
}

} // namespace
} // namespace engine
