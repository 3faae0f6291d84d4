// Emitting, moving and ageing particles.
#include "engine/scene/particle_system.h"

#include "engine/engine.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Rounding may leave a rate's sum just under a whole particle (ten tenths of one add up to
// 0.9999999999999999); within this much it counts as whole, so no particle is lost.
constexpr double kRoundOff = 1e-9;

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

void ParticleSystem::Play() {
    playing_ = true;
    Emit(burst);
}

void ParticleSystem::Stop() {
    playing_ = false;
    pending_ = 0.0;
}

void ParticleSystem::Clear() {
    particles_.clear();
    born_.clear();
    ages_.clear();
    ends_.clear();
    alive_ = 0;
    unlaunched_from_ = 0;
    waiting_.clear();
    moved_to_ = steps_;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::particles() const {
    CatchUp();
    CloseHoles();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        particles_[i].age = ages_[i];
    }
    return particles_;
}

void ParticleSystem::CloseHoles() const {
    if (alive_ == particles_.size()) {
        return;
    }
    ++pool_passes_;
    // The particles before the first hole stay where they are.
    const std::size_t first =
        static_cast<std::size_t>(std::find(born_.begin(), born_.end(), kHole) - born_.begin());
    std::size_t kept = first;
    std::size_t unlaunched_from = unlaunched_from_ <= first ? unlaunched_from_ : 0;
    for (std::size_t i = first + 1; i < particles_.size(); ++i) {
        if (i == unlaunched_from_) {
            unlaunched_from = kept;
        }
        if (born_[i] != kHole) {
            particles_[kept] = particles_[i];
            born_[kept] = born_[i];
            ages_[kept] = ages_[i];
            ends_[kept] = ends_[i];
            ++kept;
        }
    }
    if (unlaunched_from_ >= particles_.size()) {
        unlaunched_from = kept;
    }
    particles_.resize(kept);
    born_.resize(kept);
    ages_.resize(kept);
    ends_.resize(kept);
    unlaunched_from_ = unlaunched_from;
}

void ParticleSystem::Launch() const {
    for (std::size_t i = unlaunched_from_; i < particles_.size(); ++i) {
        if (born_[i] == kHole) {
            continue;
        }
        // Until now the velocity held the direction (radians) and the speed drawn at its birth.
        Particle& particle = particles_[i];
        const float radians = particle.velocity.x;
        const float speed = particle.velocity.y;
        particle.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
        if (particle.age > 0.0f) {
            Move(particle, particle.age, launch_gravity_);
        }
        ++launches_;
    }
    unlaunched_from_ = particles_.size();
}

void ParticleSystem::CatchUp() const {
    Launch();
    if (waiting_.empty()) {
        return;
    }
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        if (born_[i] == kHole) {
            continue;
        }
        const std::uint64_t from = std::max(born_[i], moved_to_);
        for (const Steps& run : waiting_) {
            for (std::uint64_t step = std::max(from, run.first); step < run.first + run.count;
                 ++step) {
                Move(particles_[i], run.dt, run.gravity);
            }
        }
    }
    waiting_.clear();
    moved_to_ = steps_;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && alive_ < max_particles; ++i) {
        Spawn(0.0f);
    }
}

ParticleSystem::Look ParticleSystem::look(const Particle& particle) const {
    const float t =
        particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
    const float width = particle.size * mix(1.0f, size_end_factor, t);
    Look look;
    look.size = {width, width * aspect};
    look.tint = {mix(start_tint.r, end_tint.r, t), mix(start_tint.g, end_tint.g, t),
                 mix(start_tint.b, end_tint.b, t), mix(start_tint.a, end_tint.a, t)};
    if (fade_in > 0.0f && t < fade_in) {
        look.tint.a *= t / fade_in;
    }
    if (fade_out > 0.0f && t > 1.0f - fade_out) {
        look.tint.a *= (1.0f - t) / fade_out;
    }
    return look;
}

void ParticleSystem::on_frame(double dt) {
    if (paused_) {
        return;
    }
    if (!particles_.empty()) {
        Advance(static_cast<float>(dt));
    }
    if (!is_playing()) {
        return;
    }
    pending_ += static_cast<double>(emission_rate) * dt;
    const double whole = std::floor(pending_ + kRoundOff);
    pending_ = std::max(pending_ - whole, 0.0);
    // The particles due during this frame, the earliest first: each has lived since its moment.
    const auto due = static_cast<long long>(whole);
    for (long long k = 0; k < due && alive_ < max_particles; ++k) {
        const double age = (pending_ + static_cast<double>(due - 1 - k)) / emission_rate;
        Spawn(static_cast<float>(age));
    }
}

void ParticleSystem::on_disabled() {
    // It will not hear the application come back while it is off.
    paused_ = false;
}

void ParticleSystem::on_paused(bool paused) {
    paused_ = paused;
}

void ParticleSystem::Advance(float dt) {
    // Holes age too, harmlessly: their end lies beyond every age. One pass ages and lets go.
    const std::size_t count = ages_.size();
    float* ages = ages_.data();
    float* ends = ends_.data();
    for (std::size_t i = 0; i < count; ++i) {
        ages[i] += dt;
        if (ages[i] >= ends[i]) [[unlikely]] {
            born_[i] = kHole;
            ends[i] = kHoleEnd;
            --alive_;
        }
    }
    ++pool_passes_;
    if (alive_ == 0) {
        particles_.clear();
        born_.clear();
        ages_.clear();
        ends_.clear();
        unlaunched_from_ = 0;
    }
    // The living particles' move by this step waits with the others.
    if (!waiting_.empty() && waiting_.back().dt == dt && waiting_.back().gravity == gravity) {
        ++waiting_.back().count;
    } else {
        waiting_.push_back({steps_, 1, dt, gravity});
    }
    ++steps_;
    if (alive_ == 0) {
        waiting_.clear();
        moved_to_ = steps_;
    } else if (waiting_.size() > kMaxWaitingRuns) {
        CatchUp();
    }
}

void ParticleSystem::Move(Particle& particle, float dt, float pull) const {
    particle.velocity.y += pull * dt;
    particle.position.x += particle.velocity.x * dt;
    particle.position.y += particle.velocity.y * dt;
    particle.rotation += particle.spin * dt;
}

void ParticleSystem::Spawn(float age) {
    if (particles_.capacity() < max_particles) {
        particles_.reserve(max_particles); // the pool, made once
        born_.reserve(max_particles);
        ages_.reserve(max_particles);
        ends_.reserve(max_particles);
    }
    if (particles_.size() >= max_particles) {
        CloseHoles(); // in order: a particle keeps its place in the drawing order for its life
    }
    RandomSource& random = engine().random();
    Particle particle;
    particle.lifetime = random.range(lifetime_min, lifetime_max);
    const float speed = random.range(speed_min, speed_max);
    const float degrees = direction + random.range(-spread / 2.0f, spread / 2.0f);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Its velocity and the move since its moment wait until it is looked at (Launch): until
    // then the velocity holds the direction and the speed, under the gravity they were born in.
    if (unlaunched_from_ < particles_.size() &&
        std::bit_cast<std::uint32_t>(launch_gravity_) != std::bit_cast<std::uint32_t>(gravity)) {
        Launch();
    }
    launch_gravity_ = gravity;
    particle.velocity = {radians, speed};
    particle.size = random.range(size_min, size_max);
    particle.rotation = random.range(rotation_min, rotation_max);
    particle.spin = random.range(spin_min, spin_max);
    const float dx = random.range(-emitter_box.x / 2.0f, emitter_box.x / 2.0f);
    const float dy = random.range(-emitter_box.y / 2.0f, emitter_box.y / 2.0f);
    if (world_space) {
        const Vector3 origin = world_position(node());
        particle.position = {origin.x + dx, origin.y + dy, origin.depth};
    } else {
        particle.position = {dx, dy, 0.0f};
    }
    if (age > 0.0f) {
        particle.age = age;
    }
    particles_.push_back(particle);
    born_.push_back(steps_);
    ages_.push_back(particle.age);
    ends_.push_back(particle.lifetime);
    ++alive_;
}

} // namespace engine
