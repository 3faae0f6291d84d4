// The board's particles: a plant's gold sparkles burst as it pays, a cell's leaves and sparkles
// as a merge completes there (not on a swap), the rain falls exactly while the speed boost runs
// (also one already running when the board starts) and the fireflies glow with the earnings
// boost.
#include "tests/game/board/board_world.h"

#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/board/board_particles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using board_testing::BoardWorld;
using Type = BonoManager::UpgradeType;

engine::ParticleSystem& Effect(BoardWorld& world, std::string_view name) {
    engine::Node* node = world.t.engine.scenes().find(name);
    EXPECT_NE(node, nullptr) << name;
    // GoogleTest's ASSERT macros need a void function, so this helper can use EXPECT alone. The
    // null fallback lets the second check print the name of a missing node instead of reading a
    // component through it.
    auto* effect = node != nullptr ? node->get_component<engine::ParticleSystem>() : nullptr;
    EXPECT_NE(effect, nullptr) << name;
    return *effect;
}

engine::ParticleSystem& Sparkles(const Item& plant) {
    return *plant.goldParticle->get_component<engine::ParticleSystem>();
}

TEST(BoardParticles, APlantsPaymentBurstsItsGoldSparklesAtThePlant) {
    BoardWorld world;
    world.Start();
    world.Plant({1});
    const Item& plant = *world.Cell(0).item;
    engine::ParticleSystem& sparkles = Sparkles(plant);
    EXPECT_EQ(sparkles.alive_count(), 0u);

    // The balance changes on the frame of the payment and the run stops there, so the burst is
    // inspected before it ages. The limit of 2.5 s covers a whole 2-second gold cycle, wherever in
    // it the plant stands after Plant().
    const Coin before = world.gold.realCoinAmount(CoinType::Gold);
    ASSERT_TRUE(world.t.clock.run_until(
        [&] { return world.gold.realCoinAmount(CoinType::Gold) != before; }, 2.5));
    EXPECT_EQ(sparkles.alive_count(), static_cast<std::size_t>(sparkles.burst));
    const engine::Vector2 at = world.CellAt(0);
    // Particle positions are compared with the cell in world units. The margin of 1 leaves room
    // for the spread of the burst.
    for (const engine::ParticleSystem::Particle& particle : sparkles.particles()) {
        EXPECT_LT(std::abs(particle.position.x - at.x), 1.0f);
        EXPECT_LT(std::abs(particle.position.y - at.y), 1.0f);
    }
    // The wait has to stay below the 2-second gold cycle, or the next payment would refill the
    // count.
    world.t.clock.run_for(1.1);
    EXPECT_EQ(sparkles.alive_count(), 0u) << "gone within about a second";
}

TEST(BoardParticles, AMergeBurstsLeavesAndSparklesOnItsCellAndASwapDoesNot) {
    BoardWorld world;
    world.Start();
    // Cells 0 and 1 merge into a level 2 on cell 1, which then matches the level 2 waiting on cell
    // 2 for the second merge.
    world.Plant({1, 1, 2});
    const Holder& target = world.Cell(1);
    world.Drag(0, world.CellAt(1));
    // The merge completes some time after the finger lets go, so the test waits for the level
    // itself. Stopping on that frame is what allows the counts below to equal a whole burst.
    ASSERT_TRUE(world.t.clock.run_until([&] { return world.PlantLevel(1) == 2; }, 2.0));
    EXPECT_EQ(target.mergeLeaves->alive_count(),
              static_cast<std::size_t>(target.mergeLeaves->burst));
    EXPECT_EQ(target.mergeSparkles->alive_count(),
              static_cast<std::size_t>(target.mergeSparkles->burst));
    // With a burst of 0 the two equalities above would hold without a single particle.
    EXPECT_GT(target.mergeLeaves->burst, 0);

    // The sprites drawn this frame include the burst, above the plants.
    world.t.platform.set_record_sprites(true);
    // Recording was off until now, so another frame has to be drawn before there are sprites to
    // look at.
    world.t.clock.run_frames(1);
    int leaves = 0;
    for (const engine::SpriteDrawItem& sprite : world.t.platform.drawn_sprites()) {
        if (sprite.picture == board_particles::kLeaf) {
            ++leaves;
            EXPECT_EQ(sprite.sorting_layer, "Effects");
        }
    }
    // The count runs over the whole screen, so leaves drawn for another cell would break the
    // equality too.
    EXPECT_EQ(leaves, target.mergeLeaves->burst);

    ASSERT_TRUE(world.Settle());
    world.t.clock.run_for(1.5);
    ASSERT_EQ(target.mergeLeaves->alive_count(), 0u);
    // The merged plant is the next one to be dragged, so its appear clip has to be over first.
    world.t.clock.run_for(BoardWorld::kAppear);
    world.Drag(1, world.CellAt(2)); // two plants of level 2: the one on cell 2 is level 2 too
    ASSERT_TRUE(world.Settle());
    // This wait is bounded on both sides: the merge must have completed, yet no leaf may have
    // expired, because the full burst is expected below.
    world.t.clock.run_for(0.6);
    EXPECT_EQ(world.PlantLevel(2), 3);
    EXPECT_EQ(world.Cell(2).mergeLeaves->alive_count(),
              static_cast<std::size_t>(world.Cell(2).mergeLeaves->burst));

    // Cell 0 has been empty since the first merge, so the new plant can go there.
    world.Plant({1});
    world.Drag(0, world.CellAt(2)); // a level 1 onto a level 3: they swap
    ASSERT_TRUE(world.Settle());
    world.t.clock.run_for(1.5);
    EXPECT_EQ(world.PlantLevel(2), 1);
    for (int id : {0, 2}) {
        EXPECT_EQ(world.Cell(id).mergeLeaves->alive_count(), 0u) << id;
    }
}

TEST(BoardParticles, TheRainFallsExactlyWhileTheSpeedBoostRunsAndTheFirefliesWithTheEarnings) {
    BoardWorld world;
    world.Start();
    engine::ParticleSystem& rain = Effect(world, board_scene::kRain);
    engine::ParticleSystem& fireflies = Effect(world, board_scene::kFireflies);
    world.t.clock.run_for(1.0);
    EXPECT_FALSE(rain.is_playing());
    EXPECT_EQ(rain.alive_count(), 0u);
    EXPECT_FALSE(fireflies.is_playing());

    world.bono.StartBoost(Type::Speed);
    // No frame runs between starting a boost and this check, so the effect has to switch within
    // the call itself. The same holds for EndBoost below.
    EXPECT_TRUE(rain.is_playing());
    EXPECT_FALSE(fireflies.is_playing());
    world.t.clock.run_for(1.0);
    EXPECT_GT(rain.alive_count(), 30u);
    EXPECT_EQ(fireflies.alive_count(), 0u);

    world.bono.StartBoost(Type::Earning);
    EXPECT_TRUE(fireflies.is_playing());
    world.bono.EndBoost(world.bono.GetBoost(Type::Speed));
    EXPECT_FALSE(rain.is_playing());
    EXPECT_TRUE(fireflies.is_playing());
    EXPECT_GT(rain.alive_count(), 0u) << "the drops in the air fall on";
    world.t.clock.run_for(2.0);
    EXPECT_EQ(rain.alive_count(), 0u);
    // The fireflies must outlast the end of the other boost: each effect follows its own boost
    // type.
    EXPECT_GT(fireflies.alive_count(), 0u);

    // A boost that runs out by itself.
    world.bono.StartBoost(Type::Speed);
    // The checks stand one second before and one second after the end of the boost, so they don't
    // depend on the exact frame on which it runs out.
    world.t.clock.run_for(BonoManager::kBoostSeconds - 1.0);
    EXPECT_TRUE(rain.is_playing());
    world.t.clock.run_for(2.0);
    EXPECT_FALSE(world.bono.inBoost(Type::Speed));
    EXPECT_FALSE(rain.is_playing());
}

TEST(BoardParticles, ABoostAlreadyRunningWhenTheBoardStartsHasItsEffectAtOnce) {
    BoardWorld world;
    // Both boosts start before the scene is built, when no board exists to be told of them. The
    // board therefore has to ask for the running boosts as it starts, and Start() gives it a
    // single frame for that.
    world.bono.StartBoost(Type::Speed);
    world.bono.StartBoost(Type::Earning);
    world.Start();
    EXPECT_TRUE(Effect(world, board_scene::kRain).is_playing());
    EXPECT_TRUE(Effect(world, board_scene::kFireflies).is_playing());
    world.t.clock.run_for(0.5);
    EXPECT_GT(Effect(world, board_scene::kRain).alive_count(), 0u);
}

} // namespace
