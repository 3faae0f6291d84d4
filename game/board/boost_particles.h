// Switches the board's two boost effects: the rain falls while the speed boost runs and the
// fireflies glow while the earnings boost runs, from the moment a boost starts (or from the
// board's start, when a saved boost is still running) until it ends; the particles in the air
// then finish their life. It follows the upgrades manager's boost events and, for a save loaded
// later, its multiplier changes.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
} // namespace engine

class BoostParticles : public engine::Component {
public:
    engine::ParticleSystem* rainParticles = nullptr;
    engine::ParticleSystem* fireflies = nullptr;

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    // Each effect emits exactly while its boost runs.
    void Refresh();

    engine::Connections listening_;
};
