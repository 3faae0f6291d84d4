// Point queries on a layer, trigger contacts and the steps of simple bodies.
#include "engine/physics/physics.h"

#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using testing_support::TestEngine;

// Keeps the order of the query's answer, so comparing the names checks the tree order as well as
// the hits.
std::vector<std::string> names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> found;
    for (const Collider* collider : colliders) {
        found.push_back(collider->node().name());
    }
    return found;
}

TEST(Physics, PointQueriesHitOnlyTheLayerAndOnlyCollidersInPlayInTreeOrder) {
    TestEngine t;
    Scene& scene = t.scene();
    // Each cell is a 2 × 2 box centred on `x`, so it covers one unit to either side: "First" spans
    // -1 to 1 and "Second" -0.5 to 1.5.
    auto cell = [&](const std::string& name, float x, const std::string& layer = "Interactive") {
        Node& node = scene.create_node(name);
        node.set_layer(layer);
        node.transform().x = x;
        node.add_component<BoxCollider>(Vector2{2.0f, 2.0f});
        return &node;
    };
    Node* second = cell("Second", 0.5f);
    cell("First", 0.0f);
    second->set_parent(&scene.create_node("Board")); // now after First in tree order
    cell("Plant", 0.0f, "Default");
    // This cell and the next two sit on the queried layer and cover the queried points, so only
    // their state can keep them out. No frame runs before the queries, so even the destroyed one
    // has to drop out at once.
    cell("Locked", 0.0f)->set_active(false);
    cell("Removed", 0.0f)->destroy();
    cell("Off", 0.0f)->get_component<BoxCollider>()->set_enabled(false);
    cell("Far", 5.0f);

    const Physics& physics = t.engine.physics();
    // 0.9 lies within both spans, while 1.2 in the next query is past First's edge at 1 but still
    // inside Second's at 1.5.
    EXPECT_EQ(names(physics.overlap_point("Interactive", {0.9f, 0.0f})),
              (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(names(physics.overlap_point("Interactive", {1.2f, 0.0f})),
              (std::vector<std::string>{"Second"}));
    EXPECT_EQ(names(physics.overlap_point("Default", {0.0f, 0.0f})),
              (std::vector<std::string>{"Plant"}));
    EXPECT_TRUE(physics.overlap_point("Interactive", {0.0f, 3.0f}).empty());
}

TEST(Physics, ShapesFollowTheirNodesOffsetScaleAndRotation) {
    TestEngine t;
    Node& parent = t.scene().create_node("Parent");
    // The child's local (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved by
    // the parent's 10, which gives (10, 2).
    parent.transform() = {10.0f, 0.0f, 0.0f, 2.0f, 2.0f, 90.0f};
    Node& node = parent.create_child("Child");
    node.transform().x = 1.0f; // world (10, 2)
    // In the world the box measures 4 × 1 and stands upright, covering x 9.5 to 10.5 and y 0 to 4.
    // The circle has radius 1 around (10, 4), so (10, 3.9) is in both.
    auto& box = node.add_component<BoxCollider>(Vector2{2.0f, 0.5f});
    auto& circle = node.add_component<CircleCollider>(0.5f);
    circle.offset = {1.0f, 0.0f}; // world (10, 4)

    struct Case {
        Vector2 point;
        bool in_box;
        bool in_circle;
    };
    const Case cases[] = {
        {{10.0f, 2.0f}, true, false},  {{10.0f, 3.9f}, true, true},   // turned: long along y
        {{11.0f, 2.0f}, false, false}, {{10.4f, 2.0f}, true, false},  // 0.5 wide × 2
        {{10.0f, 4.9f}, false, true},  {{10.0f, 5.1f}, false, false}, // radius 0.5 × 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.contains(c.point), c.in_box) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(circle.contains(c.point), c.in_circle) << c.point.x << ", " << c.point.y;
    }
}

TEST(Physics, OverlapsBetweenCirclesAndTurnedBoxes) {
    // Leaves `kind` at its default, which the checks below rely on being a circle.
    auto circle = [](float x, float y, float r) {
        ColliderShape s;
        s.centre = {x, y};
        s.radius = r;
        return s;
    };
    // Takes full width and height and stores halves, with the rotation in degrees.
    auto box = [](float x, float y, float w, float h, float rotation) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.centre = {x, y};
        s.half_size = {w / 2, h / 2};
        s.rotation = rotation;
        return s;
    };
    EXPECT_TRUE(circle(0, 0, 1).overlaps(circle(2, 0, 1))); // touching counts
    EXPECT_FALSE(circle(0, 0, 1).overlaps(circle(2.1f, 0, 1)));
    // The nearest box point is the corner (1, 1). From 1.6 the gap is 0.6 on both axes, about 0.85
    // in a straight line and within the radius. From 1.8 it is about 1.13, a miss, although each
    // axis alone would still overlap.
    EXPECT_TRUE(circle(1.6f, 1.6f, 1).overlaps(box(0, 0, 2, 2, 0)));
    EXPECT_FALSE(circle(1.8f, 1.8f, 1).overlaps(box(0, 0, 2, 2, 0))); // near the corner only
    EXPECT_TRUE(box(0, 0, 2, 2, 45).overlaps(circle(1.9f, 0, 0.5f))); // the turned corner
    // Turned by 45 degrees the corner reaches x = 1.41, past the other box's edge at 1.3.
    // Unturned, as in the next line, the side ends at 1.
    EXPECT_TRUE(box(0, 0, 2, 2, 45).overlaps(box(2.3f, 0, 2, 2, 0)));
    EXPECT_FALSE(box(0, 0, 2, 2, 0).overlaps(box(2.3f, 0, 2, 2, 0)));
    // The bar's raised end reaches a height of about 1.09, while the small box begins at 1.4.
    EXPECT_FALSE(box(0, 0, 4, 0.2f, 30).overlaps(box(0, 1.5f, 0.2f, 0.2f, 0)));
}

// Counts the contacts its node is told of.
class ContactLog : public Component, public TriggerListener {
public:
    // One entry per call, repeats kept, so the size tells how often a contact was raised.
    std::vector<std::string> others;
    void on_trigger_enter(Collider& other) override { others.push_back(other.node().name()); }
};

// The order of the members matters: `t` has to exist before the nodes, and each node before its
// components, because the initialisers use one another.
struct Flight {
    TestEngine t;
    Node& coin = t.scene().create_node("Coin");
    Body2D& body = coin.add_component<Body2D>();
    ContactLog& coin_log = coin.add_component<ContactLog>();
    Node& collector = t.scene().create_node("Collector");
    ContactLog& collector_log = collector.add_component<ContactLog>();

    Flight() {
        body.gravity_scale = 0.0f;
        coin.add_component<CircleCollider>(0.25f);
        collector.transform().x = 3.0f;
        auto& area = collector.add_component<BoxCollider>();
        // Only the collector's area is a trigger. The coin's circle is a plain collider, and still
        // both sides are told.
        area.is_trigger = true;
        area.tag = "Recolector";
    }
};

TEST(Physics, ATriggerContactIsRaisedOnceOnBothSidesUntilTheyPart) {
    Flight f;
    f.body.velocity = {15.0f, 0.0f}; // half a unit per frame at 30 frames a second
    f.t.engine.set_device_settings({SleepTimeout::SystemSetting, true, 30});
    f.t.clock.run_frames(4); // x = 2: 0.25 short of the box's edge at 2.5
    EXPECT_TRUE(f.coin_log.others.empty());
    f.t.clock.run_frames(1); // x = 2.5
    EXPECT_EQ(f.coin_log.others, (std::vector<std::string>{"Collector"}));
    EXPECT_EQ(f.collector_log.others, (std::vector<std::string>{"Coin"}));
    f.t.clock.run_frames(2); // still inside
    EXPECT_EQ(f.coin_log.others.size(), 1u);

    f.body.velocity = {};
    f.coin.transform().x = 10.0f;
    // This frame lets the physics see the two apart. Without it the coin would go from inside to
    // inside and the contact would count as the same one.
    f.t.clock.run_frames(1);
    f.coin.transform().x = 3.0f;
    f.t.clock.run_frames(1);
    EXPECT_EQ(f.coin_log.others.size(), 2u); // apart for a step, then in again
}

TEST(Physics, NoContactWithoutATriggerOrWithoutAMovingBody) {
    Flight f;
    f.collector.get_component<BoxCollider>()->is_trigger = false;
    f.coin.transform().x = 3.0f;
    f.t.clock.run_frames(2);
    EXPECT_TRUE(f.coin_log.others.empty());

    // Now the trigger is there and the shapes still overlap, but the body is off, so the other
    // condition is tested alone.
    f.collector.get_component<BoxCollider>()->is_trigger = true;
    f.body.set_enabled(false); // two colliders alone never meet
    f.t.clock.run_frames(2);
    EXPECT_TRUE(f.coin_log.others.empty());

    f.body.set_enabled(true);
    f.body.set_frozen(true); // a frozen body still reports contacts
    f.t.clock.run_frames(1);
    EXPECT_EQ(f.coin_log.others.size(), 1u);
}

TEST(Physics, BodiesStepWithImpulsesGravityDampingAndFreezing) {
    TestEngine t;
    t.engine.physics().gravity = {0.0f, -10.0f};
    Node& parent = t.scene().create_node("Container");
    parent.transform().x = 5.0f;
    Node& node = parent.create_child("Coin");
    auto& body = node.add_component<Body2D>();
    body.mass = 2.0f;
    body.gravity_scale = 0.5f;
    body.linear_damping = 1.0f;
    // Acts as an impulse: 4 divided by the mass of 2 changes the velocity at once, before a step.
    // The torque is added as it is, without the mass.
    body.add_force({4.0f, 0.0f}); // +2 per second
    body.add_torque(90.0f);
    EXPECT_FLOAT_EQ(body.velocity.x, 2.0f);
    EXPECT_FLOAT_EQ(body.angular_velocity, 90.0f);

    t.engine.tick(0.5);
    // v = ((2, 0) + (0, -10 × 0.5 × 0.5)) / (1 + 0.5): (4/3, -5/3); moved by v × 0.5
    EXPECT_FLOAT_EQ(body.velocity.x, 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(body.velocity.y, -5.0f / 3.0f);
    // The coin moves 4/3 × 0.5 = 2/3 from the parent's 5. The rotation checked below is 90 × 0.5 =
    // 45, so linear damping leaves the spin alone.
    EXPECT_FLOAT_EQ(world_position(node).x, 5.0f + 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(world_position(node).y, -5.0f / 6.0f);
    EXPECT_FLOAT_EQ(node.transform().rotation, 45.0f);

    body.set_frozen(true);
    // Pushed while frozen, the body must neither move in the next step nor keep the push as
    // velocity afterwards.
    body.add_force({100.0f, 0.0f});
    const Vector3 held = world_position(node);
    t.engine.tick(0.5);
    EXPECT_EQ(world_position(node), held);
    EXPECT_EQ(body.velocity, Vector2{});
}

} // namespace
} // namespace engine
