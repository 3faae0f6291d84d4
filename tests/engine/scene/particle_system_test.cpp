// Particle systems: bursts and the pool's cap, lifetimes, stopping, emission at a rate with its
// fractions carried over, freezing while paused or inactive, seeded replays, world and local
// particles, and the sprites they are drawn as.
#include "engine/scene/particle_system.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing_support::TestEngine;

// Frames of a quarter of a second: exact in binary, so lives end on the frame they should.
constexpr double kQuarter = 0.25;

struct Particles : ::testing::Test {
    TestEngine t;
    Node* node = nullptr;
    ParticleSystem* system = nullptr;

    Particles() {
        node = &t.scene().create_node("Sparks");
        system = &node->add_component<ParticleSystem>();
        system->picture = "spark";
        system->max_particles = 100;
        system->lifetime_min = system->lifetime_max = 100.0f;
    }

    void Tick(int frames, double dt = kQuarter) {
        for (int i = 0; i < frames; ++i) {
            t.engine.tick(dt);
        }
    }
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> at;
        for (const ParticleSystem::Particle& particle : system->particles()) {
            at.push_back(particle.position);
        }
        return at;
    }
};

TEST_F(Particles, ABurstGivesItsCountUpToThePoolsSize) {
    system->burst = 5;
    system->Play();
    EXPECT_EQ(system->alive_count(), 5u);
    EXPECT_FALSE(system->is_playing()) << "a burst alone emits nothing afterwards";

    system->max_particles = 8;
    system->Play();
    EXPECT_EQ(system->alive_count(), 8u) << "the second burst fills the pool and stops there";
    system->Emit(3);
    EXPECT_EQ(system->alive_count(), 8u);
    Tick(4);
    EXPECT_EQ(system->alive_count(), 8u);

    system->Clear();
    EXPECT_EQ(system->alive_count(), 0u);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
    system->lifetime_min = 0.5f;
    system->lifetime_max = 1.0f;
    system->Emit(40);
    Tick(1);
    EXPECT_EQ(system->alive_count(), 40u);
    Tick(2); // 0.75 s: some of the shorter lives are over
    EXPECT_GT(system->alive_count(), 0u);
    EXPECT_LT(system->alive_count(), 40u);
    for (const ParticleSystem::Particle& particle : system->particles()) {
        EXPECT_GT(particle.lifetime, particle.age);
    }
    Tick(1); // 1 s: every life is over
    EXPECT_EQ(system->alive_count(), 0u);
}

TEST_F(Particles, StoppingEndsTheEmissionButTheLivingFinish) {
    system->emission_rate = 4.0f; // one a frame
    system->lifetime_min = system->lifetime_max = 1.0f;
    system->Play();
    Tick(2);
    ASSERT_EQ(system->alive_count(), 2u);
    system->Stop();
    EXPECT_FALSE(system->is_playing());
    Tick(2);
    EXPECT_EQ(system->alive_count(), 2u) << "no new particle, and the two still live";
    Tick(2);
    EXPECT_EQ(system->alive_count(), 0u);
}

TEST_F(Particles, TheRateCarriesFractionsOverFromFrameToFrame) {
    system->emission_rate = 2.5f; // 0.625 of a particle a frame
    system->Play();
    std::vector<std::size_t> alive;
    for (int frame = 0; frame < 8; ++frame) {
        Tick(1);
        alive.push_back(system->alive_count());
    }
    EXPECT_EQ(alive, (std::vector<std::size_t>{0, 1, 1, 2, 3, 3, 4, 5}));

    // A tenth of a particle a frame at 30 frames a second: ten tenths add up to just under 1,
    // and rounding must not lose that particle.
    system->Clear();
    system->Stop();
    system->emission_rate = 3.0f;
    system->Play();
    Tick(30, 1.0 / 30.0);
    EXPECT_EQ(system->alive_count(), 3u);
}

TEST_F(Particles, AParticleBornDuringAFrameHasMovedSinceItsMoment) {
    system->emission_rate = 2.0f;
    system->speed_min = system->speed_max = 1.0f; // straight up
    system->Play();
    Tick(1, 0.75); // due at 0.5 s: a quarter of a second old at the frame's end
    ASSERT_EQ(system->alive_count(), 1u);
    EXPECT_FLOAT_EQ(system->particles()[0].age, 0.25f);
    EXPECT_NEAR(system->particles()[0].position.y, 0.25f, 1e-6f);
    EXPECT_NEAR(system->particles()[0].position.x, 0.0f, 1e-6f);
}

TEST_F(Particles, SpeedDirectionGravityAndSpinMoveEachParticle) {
    node->transform().x = 1.0f;
    node->transform().depth = -0.5f;
    system->speed_min = system->speed_max = 2.0f;
    system->direction = 0.0f; // to the right
    system->gravity = -4.0f;
    system->spin_min = system->spin_max = 90.0f;
    system->Emit(1);
    Tick(2);
    const ParticleSystem::Particle& particle = system->particles()[0];
    EXPECT_NEAR(particle.position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(particle.position.y, -0.75f, 1e-5f) << "pulled down a little more each frame";
    EXPECT_FLOAT_EQ(particle.position.depth, -0.5f);
    EXPECT_NEAR(particle.velocity.y, -2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(particle.rotation, 45.0f);
}

TEST_F(Particles, NothingMovesWhileTheApplicationIsPausedOrTheNodeIsInactive) {
    system->emission_rate = 4.0f;
    system->speed_min = system->speed_max = 1.0f;
    system->Play();
    Tick(2);
    const std::vector<Vector3> before = Positions();
    ASSERT_EQ(before.size(), 2u);

    t.engine.set_paused(true);
    Tick(3);
    EXPECT_EQ(Positions(), before) << "paused: neither moved nor emitted";
    t.engine.set_paused(false);
    Tick(1);
    EXPECT_EQ(system->alive_count(), 3u);

    const std::vector<Vector3> moving = Positions();
    node->set_active(false);
    Tick(3);
    EXPECT_EQ(Positions(), moving);
    EXPECT_TRUE(collect_sprites(t.engine.scenes()).empty()) << "hidden while inactive";
    node->set_active(true);
    EXPECT_EQ(collect_sprites(t.engine.scenes()).size(), 3u);
    Tick(1);
    EXPECT_EQ(system->alive_count(), 4u);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    auto setUp = [](ParticleSystem& s) {
        s.burst = 6;
        s.lifetime_min = 1.0f;
        s.lifetime_max = 3.0f;
        s.speed_min = 0.5f;
        s.speed_max = 2.0f;
        s.spread = 360.0f;
        s.size_min = 0.2f;
        s.size_max = 0.5f;
        s.emitter_box = {2.0f, 1.0f};
        s.emission_rate = 3.0f;
        s.Play();
    };
    TestEngine other;
    auto& replay = other.scene().create_node("Sparks").add_component<ParticleSystem>();
    setUp(*system);
    setUp(replay);
    for (int frame = 0; frame < 6; ++frame) {
        t.engine.tick(kQuarter);
        other.engine.tick(kQuarter);
    }
    ASSERT_EQ(system->alive_count(), replay.alive_count());
    for (std::size_t i = 0; i < system->alive_count(); ++i) {
        EXPECT_EQ(system->particles()[i].position, replay.particles()[i].position);
        EXPECT_EQ(system->particles()[i].size, replay.particles()[i].size);
    }
    EXPECT_NE(system->particles()[0].position, system->particles()[1].position)
        << "each particle its own draws";
}

// The moves wait until the particles are looked at: looking every frame or only at the end gives
// the same particles, through frames of changing length, a change of gravity, births and deaths.
TEST_F(Particles, LookingOnlyAtTheEndGivesWhatLookingEveryFrameGives) {
    TestEngine other;
    auto& watched = other.scene().create_node("Sparks").add_component<ParticleSystem>();
    for (ParticleSystem* s : {system, &watched}) {
        s->max_particles = 20;
        s->lifetime_min = 0.5f;
        s->lifetime_max = 4.0f;
        s->speed_min = 0.5f;
        s->speed_max = 2.0f;
        s->spread = 360.0f;
        s->spin_min = -90.0f;
        s->spin_max = 90.0f;
        s->gravity = -1.5f;
        s->emission_rate = 6.0f;
        s->Play();
    }
    const double lengths[] = {1.0 / 30.0, 1.0 / 60.0, 0.05}; // more runs than ever wait
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 150) {
            system->gravity = watched.gravity = 0.5f;
        }
        t.engine.tick(lengths[frame % 3]);
        other.engine.tick(lengths[frame % 3]);
        ASSERT_EQ(watched.particles().size(), watched.alive_count());
    }
    ASSERT_EQ(system->alive_count(), watched.alive_count());
    ASSERT_GT(system->alive_count(), 5u);
    for (std::size_t i = 0; i < system->alive_count(); ++i) {
        const ParticleSystem::Particle& lazy = system->particles()[i];
        const ParticleSystem::Particle& eager = watched.particles()[i];
        EXPECT_EQ(lazy.position, eager.position);
        EXPECT_EQ(lazy.velocity, eager.velocity);
        EXPECT_EQ(lazy.rotation, eager.rotation);
        EXPECT_EQ(lazy.age, eager.age);
    }
}

// Every field of every particle, bit for bit, through a rain's run: births into a pool that fills,
// deaths, frames of changing length, gravity and its change, emissions between frames, a box and
// a cone, looked at now and then. The
// figure is what these particles gave when they were first made; a change to the particles or to
// the random source that moves any of them by one bit, or draws once more or less, changes it.
TEST_F(Particles, ASeededRunGivesTheSameParticlesBitForBitAsEver) {
    t.engine.random().range(0, 1); // the seed's first draw, so the figure does not start at it
    system->max_particles = 24;
    system->emission_rate = 30.0f;
    system->lifetime_min = 0.4f;
    system->lifetime_max = 1.1f;
    system->speed_min = 1.0f;
    system->speed_max = 3.0f;
    system->direction = 250.0f;
    system->spread = 40.0f;
    system->gravity = -2.0f;
    system->size_min = 0.1f;
    system->size_max = 0.3f;
    system->rotation_min = -10.0f;
    system->rotation_max = 10.0f;
    system->spin_min = -45.0f;
    system->spin_max = 45.0f;
    system->emitter_box = {4.0f, 0.5f};
    node->transform().x = 1.5f;
    node->transform().y = -2.0f;
    system->Play();
    std::uint64_t fold = 14695981039346656037ull;
    const auto add = [&fold](float value) {
        fold = (fold ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull;
    };
    const double lengths[] = {1.0 / 60.0, 1.0 / 60.0, 1.0 / 30.0, 0.1};
    for (int frame = 0; frame < 900; ++frame) {
        if (frame == 400) {
            system->gravity = 1.0f; // between two looks, with particles born under each
        }
        if (frame == 401 || frame == 650) {
            system->Emit(3);
        }
        t.engine.tick(lengths[(frame / 7) % 4]);
        if (frame % 13 != 0) {
            continue;
        }
        for (const ParticleSystem::Particle& p : system->particles()) {
            for (const float value :
                 {p.position.x, p.position.y, p.position.depth, p.velocity.x, p.velocity.y, p.age,
                  p.lifetime, p.size, p.rotation, p.spin}) {
                add(value);
            }
        }
    }
    add(t.engine.random().range(0.0f, 1.0f)); // the draws after the run's
    EXPECT_EQ(fold, 15575621862581173470ull);
}

// A frame passes over the pool once, ageing the particles and letting go of those whose life
// ended; while the pool has room and nobody looks, their holes wait, and so do the living's
// velocities: only the particles alive when looked at are given theirs, each once.
TEST_F(Particles, AFramePassesOverThePoolOnceWhetherParticlesEndInItOrNot) {
    system->emission_rate = 4.0f; // one a frame
    system->lifetime_min = system->lifetime_max = 1.0f;
    system->Play();
    Tick(2);
    const std::uint64_t before = system->pool_passes();
    Tick(30); // from the fourth frame on, one ends every frame
    EXPECT_EQ(system->pool_passes() - before, 30u);
    EXPECT_EQ(system->alive_count(), 4u);
    EXPECT_EQ(system->launches(), 0u);
    EXPECT_EQ(system->particles().size(), 4u);
    EXPECT_EQ(system->launches(), 4u);
    Tick(1);
    EXPECT_EQ(system->particles().size(), 4u);
    EXPECT_EQ(system->launches(), 5u) << "the one born since";
}

TEST_F(Particles, WorldParticlesStayWhereBornAndLocalOnesFollowTheirNode) {
    system->Emit(1);
    auto& follows = node->create_child("Trail").add_component<ParticleSystem>();
    follows.world_space = false;
    follows.lifetime_min = follows.lifetime_max = 100.0f;
    follows.Emit(1);
    node->transform().x = 3.0f;
    node->transform().rotation = 90.0f;

    const std::vector<SpriteDrawItem> items = collect_sprites(t.engine.scenes());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].node, "Sparks");
    EXPECT_FLOAT_EQ(items[0].transform.position.x, 0.0f);
    EXPECT_EQ(items[1].node, "Trail");
    EXPECT_FLOAT_EQ(items[1].transform.position.x, 3.0f);
    EXPECT_FLOAT_EQ(items[1].transform.rotation, 90.0f) << "turned with its node";
    EXPECT_FLOAT_EQ(items[1].transform.scale_x, 1.0f);
}

TEST_F(Particles, EachParticleIsASpriteOfItsSizeAndTintSortedWithTheOthers) {
    Scene& scene = t.scene();
    auto sprite = [&](const char* name, const char* layer, int order) {
        auto& s = scene.create_node(name).add_component<Sprite>(std::string("pic"));
        s.sorting_layer = layer;
        s.order = order;
    };
    sprite("dragged", "Canvas", 0);
    sprite("glint", "Effects", 1);
    sprite("plant", "Item", 0);
    system->sorting_layer = "Effects";
    system->size_min = system->size_max = 1.0f;
    system->size_end_factor = 0.5f;
    system->aspect = 2.0f;
    system->start_tint = Color::white();
    system->end_tint = {1.0f, 0.0f, 0.0f, 0.0f};
    system->fade_in = 0.1f;
    system->lifetime_min = system->lifetime_max = 1.0f;
    system->Emit(2);
    Tick(2); // half their life

    const std::vector<SpriteDrawItem> items = collect_sprites(t.engine.scenes());
    std::vector<std::string> names;
    for (const SpriteDrawItem& item : items) {
        names.push_back(item.node);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"plant", "Sparks", "Sparks", "glint", "dragged"}));
    const SpriteDrawItem& spark = items[1];
    EXPECT_EQ(spark.picture, "spark");
    EXPECT_EQ(spark.sorting_layer, "Effects");
    EXPECT_FLOAT_EQ(spark.size.x, 0.75f);
    EXPECT_FLOAT_EQ(spark.size.y, 1.5f);
    EXPECT_EQ(spark.tint, (Color{1.0f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(spark.opacity, 1.0f);

    // Just born, a particle is still fading in; near its end it fades out.
    system->Clear();
    system->Emit(1);
    system->fade_out = 0.2f;
    ParticleSystem::Particle particle = system->particles()[0];
    particle.age = 0.05f;
    EXPECT_NEAR(system->look(particle).tint.a, 0.5f * 0.95f, 1e-6f);
    particle.age = 0.5f;
    EXPECT_FLOAT_EQ(system->look(particle).tint.a, 0.5f) << "neither fade at mid-life";
    particle.age = 0.9f;
    EXPECT_NEAR(system->look(particle).tint.a, 0.5f * 0.1f, 1e-6f);
}

} // namespace
} // namespace engine
