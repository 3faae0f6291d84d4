// The board's particle effects.
#include "game/board/board_particles.h"

#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"

#include <string>

namespace board_particles {
namespace {

// Each function attaches one ParticleSystem to the node it is given, through Add, then overrides
// the settings that shape its effect and returns the system for the caller to keep. The one-shot
// effects set `burst`, the continuous ones `emission_rate`; a field not set here keeps the
// component's default. The orders passed to Add, 0 to 4, give each effect its own place in the
// shared layer.
constexpr std::string_view kLayer = "Effects";

engine::ParticleSystem& Add(engine::Node& node, std::string_view picture, int order) {
    // The picture and layer names are copied into strings the system owns, so the caller's views
    // needn't outlive the call.
    auto& system = node.add_component<engine::ParticleSystem>();
    system.picture = std::string(picture);
    system.sorting_layer = std::string(kLayer);
    system.order = order;
    return system;
}

} // namespace

engine::ParticleSystem& AddGoldSparkles(engine::Node& node) {
    auto& sparkles = Add(node, kSparkle, 0);
    // Room for two bursts of 8, for a plant that pays again while its last sparkles are still up.
    sparkles.max_particles = 16;
    sparkles.burst = 8;
    sparkles.lifetime_min = 0.6f;
    sparkles.lifetime_max = 1.0f;
    sparkles.speed_min = 0.8f;
    sparkles.speed_max = 1.8f;
    sparkles.direction = 90.0f;
    sparkles.spread = 80.0f;
    // One leaving straight up at 1.8 still rises at 0.6 after the longest life of 1 second; one at
    // 0.8 stops after about 0.67 seconds.
    sparkles.gravity = -1.2f; // they slow as they rise
    sparkles.size_min = 0.26f;
    sparkles.size_max = 0.46f;
    sparkles.size_end_factor = 0.35f;
    sparkles.start_tint = {1.0f, 0.86f, 0.35f, 1.0f};
    sparkles.end_tint = {1.0f, 0.62f, 0.15f, 1.0f};
    sparkles.fade_in = 0.08f;
    sparkles.fade_out = 0.5f;
    sparkles.emitter_box = {1.3f, 0.9f};
    return sparkles;
}

engine::ParticleSystem& AddMergeLeaves(engine::Node& node) {
    auto& leaves = Add(node, kLeaf, 1);
    leaves.max_particles = 8;
    leaves.burst = 7;
    leaves.lifetime_min = 0.7f;
    leaves.lifetime_max = 1.1f;
    leaves.speed_min = 1.6f;
    leaves.speed_max = 3.2f;
    leaves.spread = 360.0f;
    // Even a leaf thrown straight up at 3.2 turns after 3.2 / 5 = 0.64 seconds, before the
    // shortest life of 0.7 ends, so it is seen to fall.
    leaves.gravity = -5.0f; // thrown out, then falling
    leaves.size_min = 0.36f;
    leaves.size_max = 0.52f;
    leaves.size_end_factor = 0.75f;
    leaves.fade_out = 0.35f;
    leaves.rotation_min = 0.0f;
    leaves.rotation_max = 360.0f;
    leaves.spin_min = -270.0f;
    leaves.spin_max = 270.0f;
    leaves.emitter_box = {0.6f, 0.6f};
    return leaves;
}

engine::ParticleSystem& AddMergeSparkles(engine::Node& node) {
    auto& sparkles = Add(node, kSparkle, 2);
    sparkles.max_particles = 12;
    sparkles.burst = 10;
    sparkles.lifetime_min = 0.4f;
    sparkles.lifetime_max = 0.8f;
    sparkles.speed_min = 0.8f;
    sparkles.speed_max = 2.6f;
    sparkles.spread = 360.0f;
    sparkles.size_min = 0.25f;
    sparkles.size_max = 0.5f;
    sparkles.size_end_factor = 0.2f;
    sparkles.start_tint = {1.0f, 0.95f, 0.7f, 1.0f};
    sparkles.end_tint = {1.0f, 0.8f, 0.35f, 1.0f};
    sparkles.fade_out = 0.5f;
    sparkles.emitter_box = {0.8f, 0.8f};
    return sparkles;
}

engine::ParticleSystem& AddRain(engine::Node& node, float width) {
    auto& rain = Add(node, kRaindrop, 4);
    rain.max_particles = 96;
    // At most about 60 x 1.5 = 90 drops are alive at once, so the limit of 96 doesn't thin the
    // rain. Raise the two together.
    rain.emission_rate = 60.0f;
    // Some drops fall the whole screen, the others end on their way: rain seen in depth.
    rain.lifetime_min = 0.9f;
    rain.lifetime_max = 1.5f;
    // By speed and life alone a drop travels from 12 x 0.9 = 10.8 units to 15 x 1.5 = 22.5.
    rain.speed_min = 12.0f;
    rain.speed_max = 15.0f;
    rain.direction = -90.0f;
    rain.size_min = 0.12f;
    rain.size_max = 0.16f;
    rain.aspect = 4.0f; // the raindrop picture's height over its width
    rain.start_tint = {1.0f, 1.0f, 1.0f, 0.85f};
    rain.end_tint = {1.0f, 1.0f, 1.0f, 0.6f};
    rain.fade_in = 0.05f;
    rain.fade_out = 0.15f;
    rain.emitter_box = {width, 0.5f};
    return rain;
}

engine::ParticleSystem& AddFireflies(engine::Node& node, float width, float height) {
    auto& fireflies = Add(node, kFirefly, 3);
    fireflies.max_particles = 32;
    // With lives of up to 5 seconds this keeps about 20 lights at most, within the limit of 32.
    fireflies.emission_rate = 4.0f;
    fireflies.lifetime_min = 3.0f;
    fireflies.lifetime_max = 5.0f;
    fireflies.speed_min = 0.15f;
    fireflies.speed_max = 0.5f;
    fireflies.spread = 360.0f;
    fireflies.gravity = 0.04f; // a slow rise
    fireflies.size_min = 0.7f;
    fireflies.size_max = 1.0f;
    fireflies.size_end_factor = 0.8f;
    fireflies.end_tint = {0.85f, 1.0f, 0.7f, 1.0f}; // from warm gold towards green
    fireflies.fade_in = 0.3f;
    fireflies.fade_out = 0.4f;
    fireflies.emitter_box = {width, height};
    return fireflies;
}

} // namespace board_particles
