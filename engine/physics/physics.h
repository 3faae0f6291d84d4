// The engine's physics: point queries on a named layer, the bodies' steps and trigger contacts.
//
// Each frame, after the routines and before the late steps (engine.h), the step moves every
// body that is in play (in the order the bodies were enabled), then looks for contacts between
// each body's colliders (those on the body's own node) and every other collider in play on
// another node, a pair counting when at least one of the two is a trigger; layers do not matter
// here. A pair that touches now and did not at the previous step raises on_trigger_enter once,
// on the listeners of both nodes (first the body's side, then the other), each told the other
// collider; it raises again only after the two have been apart for a step. Pairs are found in
// body order, then in the order the colliders were enabled.
#pragma once

#include "engine/scene/world_transform.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Body2D;
class Collider;
class Node;
class SceneTree;

// Implemented by components that want trigger contacts; called while the component is active
// and enabled.
class TriggerListener {
public:
    virtual void on_trigger_enter(Collider& other) = 0;

protected:
    ~TriggerListener() = default;
};

class Physics {
public:
    explicit Physics(SceneTree& tree) : tree_(tree) {}
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vector2 gravity{0.0f, -9.81f};

    // Every collider in play on `layer` that contains the point, in tree order (kept scene
    // first, depth first, components in their node's order).
    std::vector<Collider*> overlap_point(std::string_view layer, Vector2 world_point) const;
    // The colliders in play, in the order they were enabled.
    std::vector<Collider*> colliders_in_play() const;
    // The collider in play with this id (Collider::id), or none.
    Collider* collider_in_play(std::uint64_t id) const;
    // Moves whenever a collider is added or removed, so that what keeps colliders (the pointer's
    // targets) knows when to take them again.
    std::uint64_t colliders_version() const { return colliders_version_; }

    // One step of `dt` seconds (called by the engine's frame).
    void step(double dt);

    // Colliders and bodies add themselves while they are enabled and active.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Body2D& body);
    void remove(Body2D& body);

private:
    void raise_enter(Collider& own, Collider& other);

    SceneTree& tree_;
    std::vector<Collider*> colliders_;
    std::uint64_t colliders_version_ = 0;
    std::vector<Body2D*> bodies_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> contacts_;
};

// Whether `a` comes before `b` in tree order (kept scene first, then depth first).
bool before_in_tree(const SceneTree& tree, const Node& a, const Node& b);

} // namespace engine
