// Colliders: hit areas of a node in the world, a circle or a box, placed at an offset from the
// node (in its local units, so the node's rotation and scale apply). A collider is on its node's
// layer (Node::layer). It takes part in point queries and trigger contacts while it is enabled
// and its node is active in the hierarchy and not being destroyed. Colliders never push each
// other: there is no collision response, only queries and trigger contacts (physics.h).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world_transform.h"

#include <cstdint>
#include <string>

namespace engine {

class Node;

// A collider's area in world units.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vector2 centre;
    float radius = 0.0f;   // circles
    Vector2 half_size;     // boxes: half the width and height
    float rotation = 0.0f; // boxes: degrees, counter-clockwise

    // Edges included.
    bool contains(Vector2 point) const;
    bool overlaps(const ColliderShape& other) const;
};

class Collider : public Component {
public:
    Vector2 offset;
    // A trigger reports contacts (TriggerListener) with the colliders of moving bodies.
    bool is_trigger = false;
    // A free label that listeners read (for example the collector of flying coins).
    std::string tag;

    // Unique for the run: contacts and the pointer remember colliders by it.
    std::uint64_t id() const { return id_; }
    // Whether it takes part in queries and contacts now.
    bool in_play() const;
    virtual ColliderShape world_shape() const = 0;
    bool contains(Vector2 world_point) const { return world_shape().contains(world_point); }

protected:
    Collider();
    // Subclasses that override these must call them.
    void on_enabled() override;
    void on_disabled() override;

private:
    std::uint64_t id_;
};

// The radius is scaled by the larger of the node's two world scales.
class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f) : radius(radius) {}
    float radius;
    ColliderShape world_shape() const override;
};

// The box turns with the node.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vector2 size = {1.0f, 1.0f}) : size(size) {}
    Vector2 size;
    ColliderShape world_shape() const override;
};

// Whether the node or one of its ancestors is waiting to be removed at the end of the frame.
bool is_being_destroyed(const Node& node);

} // namespace engine
