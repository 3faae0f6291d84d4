// Collider shapes and their overlap tests.
#include "engine/physics/collider.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Counting starts at 1, and the atomic increment gives each collider its own id even if two are
// constructed on different threads.
std::atomic<std::uint64_t> next_collider_id{1};

Vector2 direction(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

float dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// A point in the box's own frame (centre at the origin, axes along its sides).
Vector2 in_box_frame(const ColliderShape& box, Vector2 point) {
    // Projecting onto the box's two side directions undoes its rotation. For a box at the origin
    // turned by 90 degrees, along is (0, 1) and across is (-1, 0), so the world point (0, 2)
    // becomes (2, 0).
    const Vector2 along = direction(box.rotation);
    const Vector2 across{-along.y, along.x};
    const Vector2 d = point - box.centre;
    return {dot(d, along), dot(d, across)};
}

bool circles_overlap(const ColliderShape& a, const ColliderShape& b) {
    const float reach = a.radius + b.radius;
    // Comparing squares avoids a square root. Circles that just touch overlap: radii 1 and 2 with
    // centres 3 apart give 9 <= 9.
    return (a.centre - b.centre).squared_length() <= reach * reach;
}

bool circle_overlaps_box(const ColliderShape& circle, const ColliderShape& box) {
    const Vector2 local = in_box_frame(box, circle.centre);
    // Clamping gives the point of the box closest to the circle's centre. A centre inside the box
    // is its own nearest point, so the distance is 0 and the shapes overlap. std::clamp requires
    // half sizes that are not negative.
    const Vector2 nearest{std::clamp(local.x, -box.half_size.x, box.half_size.x),
                          std::clamp(local.y, -box.half_size.y, box.half_size.y)};
    return (local - nearest).squared_length() <= circle.radius * circle.radius;
}

// Separating axes: two boxes are apart when their shadows on one of the four side directions
// do not meet.
bool boxes_overlap(const ColliderShape& a, const ColliderShape& b) {
    const Vector2 a_along = direction(a.rotation);
    const Vector2 b_along = direction(b.rotation);
    const Vector2 axes[] = {a_along, {-a_along.y, a_along.x}, b_along, {-b_along.y, b_along.x}};
    const Vector2 between = b.centre - a.centre;
    // Half the length of the box's projection on the axis. A box with half sizes 1 and 1 seen at
    // 45 degrees gives about 0.71 + 0.71 = 1.41.
    auto shadow = [](const ColliderShape& box, Vector2 axis) {
        const Vector2 along = direction(box.rotation);
        const Vector2 across{-along.y, along.x};
        return box.half_size.x * std::fabs(dot(axis, along)) +
               box.half_size.y * std::fabs(dot(axis, across));
    };
    for (const Vector2& axis : axes) {
        // One axis with a gap proves the boxes apart. The comparison is strict, so boxes whose
        // edges only meet still overlap.
        if (std::fabs(dot(between, axis)) > shadow(a, axis) + shadow(b, axis)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool ColliderShape::contains(Vector2 point) const {
    if (kind == Kind::Circle) {
        return (point - centre).squared_length() <= radius * radius;
    }
    const Vector2 local = in_box_frame(*this, point);
    return std::fabs(local.x) <= half_size.x && std::fabs(local.y) <= half_size.y;
}

bool ColliderShape::overlaps(const ColliderShape& other) const {
    if (kind == Kind::Circle && other.kind == Kind::Circle) {
        return circles_overlap(*this, other);
    }
    if (kind == Kind::Circle) {
        return circle_overlaps_box(*this, other);
    }
    if (other.kind == Kind::Circle) {
        // The arguments are swapped because the helper takes the circle first; overlap is
        // symmetric, so the answer is the same.
        return circle_overlaps_box(other, *this);
    }
    return boxes_overlap(*this, other);
}

Collider::Collider() : id_(next_collider_id.fetch_add(1)) {}

bool Collider::in_play() const {
    // A node waiting for removal can still hold enabled colliders until the frame ends, so being
    // enabled is not enough.
    return is_active_and_enabled() && !is_being_destroyed(node());
}

void Collider::on_enabled() {
    engine().physics().add(*this);
}

void Collider::on_disabled() {
    engine().physics().remove(*this);
}

ColliderShape CircleCollider::world_shape() const {
    const WorldTransform world = world_transform(node());
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.centre = world.apply(offset);
    // A circle stays a circle under uneven scale. Radius 0.5 at scales 2 and -3 becomes 1.5; the
    // absolute values keep a mirrored node from giving a negative radius.
    shape.radius = radius * std::max(std::fabs(world.scale_x), std::fabs(world.scale_y));
    return shape;
}

ColliderShape BoxCollider::world_shape() const {
    const WorldTransform world = world_transform(node());
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.centre = world.apply(offset);
    // The size is the full width and height, hence the half: a width of 4 at scale -0.5 gives a
    // half width of 1.
    shape.half_size = {size.x * 0.5f * std::fabs(world.scale_x),
                       size.y * 0.5f * std::fabs(world.scale_y)};
    shape.rotation = world.rotation;
    return shape;
}

bool is_being_destroyed(const Node& node) {
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        if (at->is_destroy_pending()) {
            return true;
        }
    }
    return false;
}

} // namespace engine
