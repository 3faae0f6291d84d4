// The sun pickup: collected once, by its time-out, the pointer entering it or a tap, granting one
// cycle of its plant's earnings; then its exit clip removes it.
#include "game/board/gold.h"

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/assembly/game_assembly.h"
#include "game/board/items_manager.h"
#include "game/economy/gold_manager.h"
#include "tests/support/authored_animations.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A pickup "Pickup" holding the sun at (1, 1), worth one cycle of a plant that earns 4 gold a
// second every 2.5 seconds.
struct SunPickup {
    testing_support::TestEngine t;
    engine::AnimationLibrary animations =
        testing_support::load_authored_animations(GameAssembly::default_assets_dir());
    GoldManager gold{t.engine};
    ItemsManager items{t.engine};
    ItemsManager::Item plant{items, 3};
    engine::Node* pickup = nullptr;
    Gold* sun = nullptr;

    SunPickup() {
        gold.onAwake();
        gold.onStart();
        plant.goldEarnings = 4.0;
        plant.delay = 2.5f;
        t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1000, 1000));
        engine::Scene& scene = t.scene();
        engine::SceneTree::BuildScope build(scene.tree());
        scene.create_node("Main Camera").add_component<engine::Camera>(5.0f);
        pickup = &scene.create_node("Pickup");
        engine::Node& node = pickup->create_child("Sun");
        node.transform() = {1.0f, 1.0f, 0.0f};
        sun = &node.add_component<Gold>();
        sun->animator = &node.add_component<engine::Animator>(animations.controller("SunPickup"));
        sun->goldCollider = &node.add_component<engine::CircleCollider>(0.5f);
        sun->SetItem(&plant);
    }
    ~SunPickup() { t.engine.scenes().unload_everything(); }
    double Balance() const { return gold.coinAmount(CoinType::Gold); }
};

TEST(SunPickup, CollectedOnceWhicheverWayComesFirst) {
    struct Case {
        const char* way;
        std::function<void(SunPickup&)> act;
    };
    const Case cases[] = {
        {"time-out",
         [](SunPickup& f) { f.t.clock.run_until([&f] { return f.sun->gotten; }, 2.5); }},
        {"enter",
         [](SunPickup& f) {
             f.t.platform.move({1.2f, 0.9f});
         }},
        {"tap",
         [](SunPickup& f) {
             f.t.platform.press({1.0f, 1.0f});
             f.t.platform.release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        SunPickup f;
        f.t.clock.run_frames(1);
        f.t.platform.move({-3.0f, -3.0f}); // the pointer starts away from it
        f.t.clock.run_for(1.0);
        EXPECT_FALSE(f.sun->gotten);

        c.act(f);
        f.t.clock.run_frames(1);
        EXPECT_TRUE(f.sun->gotten);
        EXPECT_DOUBLE_EQ(f.Balance(), 10.0); // 4 × 2.5, not on top: shown at once
        EXPECT_FALSE(f.sun->goldCollider->enabled());
        EXPECT_EQ(f.sun->animator->current_clip_name(), "Exit");

        // Nothing collects it again: a press on its spot, its time-out passing.
        f.t.platform.press({1.0f, 1.0f});
        f.t.platform.release();
        f.t.clock.run_frames(1);
        f.t.clock.run_for(0.3);
        EXPECT_DOUBLE_EQ(f.Balance(), 10.0);
        f.t.clock.run_for(0.2); // the exit clip's end removes the whole pickup
        EXPECT_EQ(f.t.engine.scenes().find("Pickup"), nullptr);
        f.t.clock.run_for(3.0);
        EXPECT_DOUBLE_EQ(f.Balance(), 10.0);
    }
}

TEST(SunPickup, WithoutACatalogueEntryItIsCollectedWithoutAGrant) {
    SunPickup f;
    f.sun->SetItem(nullptr);
    f.t.clock.run_for(3.1);
    EXPECT_TRUE(f.sun->gotten);
    EXPECT_DOUBLE_EQ(f.Balance(), 0.0);
    EXPECT_EQ(f.sun->animator->current_clip_name(), "Exit");
}

} // namespace
