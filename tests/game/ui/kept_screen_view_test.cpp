// The screen view through a kept main camera: always the view the lookup gives, with the camera
// looked up again only after the tree's live components changed and its place read again only
// after a transform may have changed.
#include "game/ui/kept_screen_view.h"

#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

// Compares the kept view with a fresh engine::screen_view after each change, and uses the two
// counters to show how much work Take did. The first Take has nothing kept, so it counts as one
// lookup.
TEST(KeptScreenView, GivesTheLookedUpViewThroughEveryChangeAndLooksUpOnlyAfterLiveChanges) {
    testing_support::TestEngine t;
    engine::Scene& scene = t.scene();
    const engine::SceneTree& tree = t.engine.scenes();
    // A camera earlier in tree order, switched off for now.
    engine::Node& first = scene.create_node("Main Camera");
    // The two cameras have different sizes, 4 and 9.6, so picking the wrong one shows up in the
    // view.
    first.add_component<engine::Camera>(4.0f);
    first.set_active(false);
    engine::Node& rig = scene.create_node("Rig");
    engine::Node& cameraNode = rig.create_child("Main Camera");
    auto& camera = cameraNode.add_component<engine::Camera>(9.6f);
    engine::Node& other = scene.create_node("Other");

    KeptScreenView kept;
    EXPECT_EQ(kept.Take(tree), engine::screen_view(tree));
    EXPECT_EQ(kept.cameraLookups(), 1U);

    // The flags say which counter must rise during the Take that follows the change.
    struct Change {
        const char* what;
        std::function<void()> make;
        bool looksUp;
        bool readsItsPlace; // the camera's world place is taken again
    };
    // The order matters: each change acts on the tree the earlier ones left. "That one moved", for
    // example, affects the view only because the step before it switched the first camera on.
    const Change changes[] = {
        {"nothing", [] {}, false, false},
        {"the camera moved", [&] { cameraNode.transform().x = 2.0f; }, false, true},
        {"its parent moved", [&] { rig.transform().y = -1.5f; }, false, true},
        {"its size", [&] { camera.set_orthographic_size(7.0f); }, false, false},
        {"the screen",
         [&] { t.engine.headless_device().set_screen(engine::ScreenMetrics::full(600, 800)); },
         false, false},
        {"a component elsewhere", [&] { other.add_component<engine::ui::RectTransform>(); }, true,
         true},
        {"the camera's node switched off", [&] { cameraNode.set_active(false); }, true, false},
        {"and on again", [&] { cameraNode.set_active(true); }, true, true},
        {"an earlier main camera switched on", [&] { first.set_active(true); }, true, true},
        {"that one moved", [&] { first.transform().x = -3.0f; }, false, true},
        {"that camera disabled (still the main one)",
         [&] { first.get_component<engine::Camera>()->set_enabled(false); }, true, false},
        {"and removed",
         [&] {
             first.destroy();
             // No frame runs between the changes, so the destroyed node is taken out by hand
             // before the next Take.
             t.engine.scenes().remove_destroyed_nodes();
         },
         true, true},
        {"the kept one removed",
         [&] {
             // With both cameras of this test gone a lookup runs, but no place is read.
             cameraNode.destroy();
             t.engine.scenes().remove_destroyed_nodes();
         },
         true, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // The counters add up over the whole test, so each step compares them with their values
        // from just before the change.
        const std::uint64_t lookups = kept.cameraLookups();
        const std::uint64_t placings = kept.cameraPlacings();
        change.make();
        EXPECT_EQ(kept.Take(tree), engine::screen_view(tree));
        // Comparing the two booleans fails in both directions: on a lookup that did not happen and
        // on a needless one.
        EXPECT_EQ(kept.cameraLookups() > lookups, change.looksUp);
        EXPECT_EQ(kept.cameraPlacings() > placings, change.readsItsPlace);
        const std::uint64_t placed = kept.cameraPlacings();
        // Nothing changed since the last Take, so the same view must come back without the place
        // being read again.
        EXPECT_EQ(kept.Take(tree), engine::screen_view(tree)); // a second look, the same
        EXPECT_EQ(kept.cameraPlacings(), placed);
    }
}

} // namespace
