// Node transforms in world units.
#include "engine/scene/world_transform.h"

#include "engine/scene/node.h"

#include <numbers>

namespace engine {
namespace {

// Converts places between a node's local units and the world's. world_transform recurses up to the
// root and composes on the way back down, caching nothing, so each call costs one step per
// ancestor. set_world_position goes the other way, through the inverse of the parent's transform.
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

Vector2 rotated(Vector2 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    const float radians = degrees * kRadiansPerDegree;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

Vector2 WorldTransform::apply(Vector2 local) const {
    // Scale comes before rotation: with scale 2 and rotation 90, local (1, 0) becomes (2, 0), then
    // (0, 2), and the position is added last.
    const Vector2 turned = rotated({local.x * scale_x, local.y * scale_y}, rotation);
    return {position.x + turned.x, position.y + turned.y};
}

Vector2 WorldTransform::inverse(Vector2 world) const {
    // Undoes apply in reverse order: position, rotation, then scale. An axis of zero scale gives 0
    // rather than a division by zero.
    const Vector2 unturned = rotated(world - position.xy(), -rotation);
    return {scale_x != 0.0f ? unturned.x / scale_x : 0.0f,
            scale_y != 0.0f ? unturned.y / scale_y : 0.0f};
}

WorldTransform compose(const WorldTransform& parent, float x, float y, float depth, float scale_x,
                       float scale_y, float rotation) {
    WorldTransform world;
    const Vector2 at = parent.apply({x, y});
    world.position = {at.x, at.y, parent.position.depth + depth};
    world.scale_x = parent.scale_x * scale_x;
    world.scale_y = parent.scale_y * scale_y;
    world.rotation = parent.rotation + rotation;
    return world;
}

WorldTransform world_transform(const Node& node) {
    const WorldTransform parent =
        node.parent() != nullptr ? world_transform(*node.parent()) : WorldTransform{};
    const Transform& t = node.transform();
    return compose(parent, t.x, t.y, t.depth, t.scale_x, t.scale_y, t.rotation);
}

Vector3 world_position(const Node& node) {
    return world_transform(node).position;
}

void set_world_position(Node& node, Vector3 position) {
    Transform& t = node.transform();
    if (node.parent() == nullptr) {
        t.x = position.x;
        t.y = position.y;
        t.depth = position.depth;
        return;
    }
    const WorldTransform parent = world_transform(*node.parent());
    const Vector2 local = parent.inverse(position.xy());
    t.x = local.x;
    t.y = local.y;
    // Depth ignores the parent's scale and rotation, so a difference is enough: world depth 5
    // under a parent at 3 is stored as 2.
    t.depth = position.depth - parent.position.depth;
}

} // namespace engine
