// A simple 2D body: it moves its node by its velocity each physics step (physics.h). Forces and
// torques are impulses: they change the velocity at once, by the impulse over the mass (the
// inertia for torques). Each step, in this order: gravity × gravity scale is added to the
// velocity, the damping slows it (v × 1 / (1 + damping × dt)), and the node moves by velocity ×
// dt in world units and turns by the angular velocity × dt. A frozen body keeps its place: its
// velocities are zero and forces do nothing until it is unfrozen; its colliders still report
// trigger contacts.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world_transform.h"

namespace engine {

class Body2D : public Component {
public:
    Vector2 velocity;              // world units per second
    float angular_velocity = 0.0f; // degrees per second, counter-clockwise
    float linear_damping = 0.0f;
    float angular_damping = 0.0f;
    float gravity_scale = 1.0f;
    float mass = 1.0f;    // values not above 0 count as 1
    float inertia = 1.0f; // values not above 0 count as 1

    void add_force(Vector2 impulse);
    void add_torque(float impulse);
    bool frozen() const { return frozen_; }
    void set_frozen(bool frozen);

    // One step of `dt` seconds under `gravity` (called by the physics step).
    void step(double dt, Vector2 gravity);

protected:
    // Subclasses that override these must call them.
    void on_enabled() override;
    void on_disabled() override;

private:
    bool frozen_ = false;
};

} // namespace engine
