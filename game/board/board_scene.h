// The board of the scene "Game": the board controller, the fifteen cells (children of the grid,
// ids 0 to 14, each with its merge's particles), the bin, the parents of the gold effects
// ("Suns") and of the flying symbols ("Coins"), the boosts' particles ("RainParticles",
// "Fireflies", switched by "BoostParticles"), and the templates of the plant (with its gold
// sparkles), the box, the gold effect and the experience symbol.
// The cells and the bin are hit on the "Interactive" layer; plants and boxes take the pointer.
// Pictures are named for the front end to resolve: "cell", "cell_merge_info", "bin",
// "box_normal", "box_bought", "box_special", "plant_glow", "xp_symbol", the particles'
// (board_particles.h), and each plant level's own sprite (ItemGraphic::sprite).
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace board_scene {

inline constexpr int kCells = 15;
inline constexpr std::string_view kBoard = "Board";
inline constexpr std::string_view kController = "GameManager";
inline constexpr std::string_view kGrid = "Grid";
inline constexpr std::string_view kBin = "Bin";
inline constexpr std::string_view kSuns = "Suns";
inline constexpr std::string_view kCoins = "Coins";
inline constexpr std::string_view kRain = "RainParticles";
inline constexpr std::string_view kFireflies = "Fireflies";
// The bin's id, apart from the cells' 0 to 14.
inline constexpr int kBinId = kCells;
// The cells' spacing on the grid, the size of a cell, and where the grid and the bin stand
// (world units; the Game scene's camera shows 10.8 x 19.2 around the origin on a 9:16 screen).
inline constexpr float kSpacing = 2.6f;
inline constexpr float kCellSize = 2.4f;
inline constexpr float kGridY = 0.8f;
inline constexpr float kBinX = 3.6f;
inline constexpr float kBinY = -7.4f;

// The name of cell `id`'s object: "Holder0" to "Holder14".
std::string CellName(int id);

// Builds the board as a root of `scene` and returns its root node.
engine::Node& Build(engine::Scene& scene);

} // namespace board_scene
