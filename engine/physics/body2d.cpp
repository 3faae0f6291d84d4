// The simple 2D body.
#include "engine/physics/body2d.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// NaN fails this comparison too and becomes 1, so add_force and add_torque never divide by 0.
float positive_or_one(float value) {
    return value > 0.0f ? value : 1.0f;
}

} // namespace

void Body2D::add_force(Vector2 impulse) {
    if (!frozen_) {
        velocity = velocity + impulse * (1.0f / positive_or_one(mass));
    }
}

void Body2D::add_torque(float impulse) {
    if (!frozen_) {
        angular_velocity += impulse / positive_or_one(inertia);
    }
}

void Body2D::set_frozen(bool frozen) {
    frozen_ = frozen;
    if (frozen) {
        velocity = {};
        angular_velocity = 0.0f;
    }
}

void Body2D::step(double dt, Vector2 gravity) {
    // The negated comparison refuses a NaN step as well as zero and negative ones.
    if (frozen_ || !(dt > 0.0)) {
        return;
    }
    const auto seconds = static_cast<float>(dt);
    velocity = velocity + gravity * (gravity_scale * seconds);
    // Dividing by 1 + damping × dt shrinks the velocity without ever reversing it, however long
    // the step: damping 2 over 0.5 s halves it. Negative damping counts as 0, so it cannot speed
    // the body up.
    velocity =
        velocity * (1.0f / (1.0f + seconds * (linear_damping > 0.0f ? linear_damping : 0.0f)));
    angular_velocity *= 1.0f / (1.0f + seconds * (angular_damping > 0.0f ? angular_damping : 0.0f));
    if (velocity.x != 0.0f || velocity.y != 0.0f) {
        // The position is read and written in world units, so a moving or turned parent does not
        // bend the path; depth passes through unchanged.
        const Vector3 at = world_position(node());
        set_world_position(node(),
                           {at.x + velocity.x * seconds, at.y + velocity.y * seconds, at.depth});
    }
    node().transform().rotation += angular_velocity * seconds;
}

void Body2D::on_enabled() {
    engine().physics().add(*this);
}

void Body2D::on_disabled() {
    engine().physics().remove(*this);
}

} // namespace engine
