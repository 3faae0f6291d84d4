// Where a node is in the world. A node's Transform is relative to its parent: the parent's
// rotation and scale apply to the child's position, depths add up, scales multiply and
// rotations add (no shear: a rotated parent with unequal scales scales its children's positions
// but not their shapes). Roots are in world units.
#pragma once

#include <cmath>

namespace engine {

class Node;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(const Vector2&, const Vector2&) = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float squared_length() const { return x * x + y * y; }
};

// A point in the world: x and y, and the depth (smaller is nearer the camera).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;

    Vector2 xy() const { return {x, y}; }
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

// A node's transform in world units.
struct WorldTransform {
    Vector3 position;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float rotation = 0.0f; // degrees, counter-clockwise

    // A point given in this transform's local units, in world units.
    Vector2 apply(Vector2 local) const;
    // A world point in this transform's local units (the origin for a zero scale).
    Vector2 inverse(Vector2 world) const;
};

// `local` (a child's transform relative to `parent`) in world units.
WorldTransform compose(const WorldTransform& parent, float x, float y, float depth, float scale_x,
                       float scale_y, float rotation);

WorldTransform world_transform(const Node& node);
Vector3 world_position(const Node& node);
// Moves the node so that its world position is `position`; its rotation and scale stay.
void set_world_position(Node& node, Vector3 position);

} // namespace engine
