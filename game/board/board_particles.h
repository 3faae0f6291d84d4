// The looks of the board's particle effects, each a ParticleSystem set up on the node it is given
// and drawn on the "Effects" layer: a plant's gold sparkles (a burst rising from the plant as it
// pays), a merge's leaves and sparkles (bursts thrown out of the cell), the speed boost's rain
// falling over the whole screen and the earnings boost's fireflies drifting over the board. The
// bursts play when asked; the rain and the fireflies emit while BoostParticles plays them.
#pragma once

#include <string_view>

namespace engine {
class Node;
class ParticleSystem;
} // namespace engine

namespace board_particles {

inline constexpr std::string_view kSparkle = "particle_sparkle";
inline constexpr std::string_view kLeaf = "particle_leaf";
inline constexpr std::string_view kRaindrop = "particle_raindrop";
inline constexpr std::string_view kFirefly = "particle_firefly";

// About a second of warm gold sparkles rising from a paying plant and fading.
engine::ParticleSystem& AddGoldSparkles(engine::Node& node);
// The merge's burst: leaves tumbling out of the cell and falling, and pale gold sparkles.
engine::ParticleSystem& AddMergeLeaves(engine::Node& node);
engine::ParticleSystem& AddMergeSparkles(engine::Node& node);
// Rain from a band above the top of the screen, `width` wide, falling to its bottom.
engine::ParticleSystem& AddRain(engine::Node& node, float width);
// Soft lights appearing anywhere in a box of `width` by `height` and drifting slowly.
engine::ParticleSystem& AddFireflies(engine::Node& node, float width, float height);

} // namespace board_particles
