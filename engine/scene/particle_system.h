// A particle system: small sprites emitted from its node that move, turn, grow or shrink and
// fade over their life, each drawn as one sprite of the system's picture (collect_sprites).
//
// Particles live in a pool of max_particles made once: once it is warm nothing is allocated per
// frame, and an emission that finds the pool full is dropped. Every random choice (life, speed,
// direction, size, turn, place in the emitter's box) is drawn from the engine's random source,
// so a seeded run replays the same particles. They advance with game time in the frame step:
// nothing moves while the application is paused or while the node is inactive (the particles
// wait, hidden, and go on where they were once it is active again).
//
// Each frame step ages the particles at once (their ages decide which live, and so whether the
// pool has room for the next), but their moves wait until they are next looked at
// (`particles()`): then each is moved by the same steps in the same order, giving what moving it
// every frame would. So does a new particle's velocity (a cosine and a sine of its drawn
// direction) and its move since its moment: its draws are made at birth, in their order, and only
// their use waits. A run that never looks (headless) never pays for the moves. Likewise a
// particle whose life ended leaves a hole that is closed up (the others keeping their order) when
// the particles are looked at or the pool needs its place.
//
// Sizes, speeds, gravity and the emitter's box are in world units. By default a particle stays
// in the world where it was emitted (a plant being dragged leaves its sparkles behind); with
// world_space off, particles move with the node and their positions are in its local units.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/world_transform.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class ParticleSystem final : public Component {
public:
    struct Particle {
        Vector3 position; // world units (node-local units when the system moves with its node)
        Vector2 velocity; // units per second
        float age = 0.0f; // seconds since it was emitted
        float lifetime = 1.0f;
        float size = 1.0f;     // its width at birth
        float rotation = 0.0f; // degrees, counter-clockwise
        float spin = 0.0f;     // degrees per second
    };

    // How a particle is drawn at its age.
    struct Look {
        Vector2 size;
        Color tint;
    };

    // What each particle draws, and where in the drawing order (as a Sprite's fields).
    std::string picture;
    std::string sorting_layer = "Default";
    int order = 0;

    // The pool's size: never more particles alive at once.
    std::size_t max_particles = 64;
    // Particles per second while playing; fractions carry over from frame to frame.
    float emission_rate = 0.0f;
    // Particles emitted at once by Play().
    int burst = 0;

    float lifetime_min = 1.0f; // seconds
    float lifetime_max = 1.0f;
    float speed_min = 0.0f; // units per second
    float speed_max = 0.0f;
    // The direction particles leave in (degrees, counter-clockwise from +x: 90 is up) and the
    // width of the cone around it (degrees; 360 is every way).
    float direction = 90.0f;
    float spread = 0.0f;
    // Added to the vertical speed every second; negative pulls down.
    float gravity = 0.0f;

    // The width at birth, and the factor it reaches at the end of the life.
    float size_min = 1.0f;
    float size_max = 1.0f;
    float size_end_factor = 1.0f;
    // Height over width of the drawn particle (a raindrop is taller than wide).
    float aspect = 1.0f;
    // Colour and alpha at birth and at the end of the life, mixed in between.
    Color start_tint = Color::white();
    Color end_tint = Color::white();
    // The shares of its life over which a particle's alpha rises from 0 at its start and falls
    // to 0 at its end, on top of the tints: it appears and goes softly while staying solid in
    // between.
    float fade_in = 0.0f;
    float fade_out = 0.0f;

    // The angle at birth and the turn per second (degrees, counter-clockwise).
    float rotation_min = 0.0f;
    float rotation_max = 0.0f;
    float spin_min = 0.0f;
    float spin_max = 0.0f;

    // Particles are born anywhere in a box of this width and height centred on the node (its
    // very position when both are 0).
    Vector2 emitter_box{0.0f, 0.0f};
    // On: particles stay where they were emitted. Off: they move with the node.
    bool world_space = true;

    // Emits the burst and starts emitting at emission_rate (when it is above 0).
    void Play();
    // Stops emitting; the living particles finish their life.
    void Stop();
    // Removes every living particle at once.
    void Clear();
    // Emits up to `count` particles now, as many as the pool has room for.
    void Emit(int count);

    // Emitting at its rate: Play() was called and Stop() not since, with a rate above 0.
    bool is_playing() const { return playing_ && emission_rate > 0.0f; }
    std::size_t alive_count() const { return alive_; }
    // The living particles, oldest first, moved up to now.
    const std::vector<Particle>& particles() const;
    // A living particle's size and tint at its age.
    Look look(const Particle& particle) const;
    // Passes over the pool so far (ageing, closing up holes), for tests to count.
    std::uint64_t pool_passes() const { return pool_passes_; }
    // Particles given their velocity so far (a cosine and a sine each), for tests to count.
    std::uint64_t launches() const { return launches_; }

protected:
    void on_frame(double dt) override;
    void on_disabled() override;
    void on_paused(bool paused) override;

private:
    // Moves, turns and ages every particle by `dt` seconds and lets those past their life go.
    void Advance(float dt);
    // Emits one particle that was born `age` seconds ago.
    void Spawn(float age);
    void Move(Particle& particle, float dt, float pull) const;
    // Makes the moves that wait, the launches first.
    void CatchUp() const;
    // Gives the particles born since the last look their velocity and their move since their
    // moment (born during a frame), as they would have had at birth.
    void Launch() const;

    // Frame steps whose moves wait, equal ones merged: `count` steps of `dt` under `gravity`
    // from the step numbered `first`.
    struct Steps {
        std::uint64_t first = 0;
        std::uint32_t count = 0;
        float dt = 0.0f;
        float gravity = 0.0f;
    };
    // More waiting runs than this (steps of changing length) are made at once, so what waits
    // stays small.
    static constexpr std::size_t kMaxWaitingRuns = 64;

    // Closes up the holes the ended particles left.
    void CloseHoles() const;

    static constexpr std::uint64_t kHole = ~std::uint64_t{0};

    // First, beside the pool: what every frame step reads, most systems doing nothing with it.
    bool paused_ = false;
    bool playing_ = false;
    mutable std::vector<Particle> particles_; // the living ones, and holes
    // The step each particle was born after, or kHole for a hole.
    mutable std::vector<std::uint64_t> born_;
    // Beside each: its age (Particle::age holds it only once looked at) and the age it ends at
    // (its lifetime; kHoleEnd for a hole), apart so that the ageing of a frame is one tight loop.
    mutable std::vector<float> ages_;
    mutable std::vector<float> ends_;
    static constexpr float kHoleEnd = std::numeric_limits<float>::infinity();
    std::size_t alive_ = 0;
    std::uint64_t steps_ = 0;            // frame steps taken with particles alive
    mutable std::uint64_t moved_to_ = 0; // every particle is moved by the steps before this one
    mutable std::vector<Steps> waiting_;
    mutable std::uint64_t pool_passes_ = 0;
    mutable std::uint64_t launches_ = 0;
    // The particles from this one on are not launched yet, and were born under this gravity.
    mutable std::size_t unlaunched_from_ = 0;
    float launch_gravity_ = 0.0f;
    double pending_ = 0.0; // the fraction of a particle the rate has emitted but not yet given
};

} // namespace engine
