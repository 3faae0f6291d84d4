// The main screen's heads-up display over the board (GamePanelUI): the buttons down both sides
// of the board that open the panels, each with its picture and its label, the badges on them,
// the gold per second under the counters, the boost indicators with their countdowns and the
// nickname in the bottom-left corner, and the buy button's price and picture (the button itself
// is the board's, under the grid).
#pragma once

#include "game/tutorial/main_buttons.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {
class Node;
class Scene;
class SceneTree;
} // namespace engine
class GamePanelUI;

namespace main_screen {

inline constexpr std::string_view kPanel = "GamePanel";
inline constexpr std::string_view kGoldPerSecond = "GoldPerSecond";
inline constexpr std::string_view kFreeBadge = "FreeBadge";
inline constexpr std::string_view kClaimBadge = "ClaimBadge";
inline constexpr std::string_view kVideoBadge = "VideoBadge";
inline constexpr std::string_view kUpgradeBadge = "UpgradeBadge";
inline constexpr std::string_view kSpeedBoost = "SpeedBoost";
inline constexpr std::string_view kEarningBoost = "EarningBoost";
inline constexpr std::string_view kSpeedTime = "SpeedTime";
inline constexpr std::string_view kEarningsTime = "EarningsTime";
inline constexpr std::string_view kUsername = "Username";
inline constexpr std::string_view kBundleTime = "BundleTime";

// One button: its object's name (the tutorials point at it), the panel it opens, its label's
// text id, its picture and its tutorial flag.
struct MainButton {
    std::string_view name;
    std::string_view panel;
    std::string_view textId;
    std::string_view picture;
    MainButtons flag;
};
std::span<const MainButton> Buttons();

// Builds the display under `hud` (a stretched interface node), wired to the board of `scene`.
GamePanelUI& Build(engine::Scene& scene, engine::Node& hud);

// How many times the side buttons were fitted beside the board's cells (0 without the display):
// they are fitted again only after the screen, the camera or the cells' layout changed.
std::uint64_t ColumnFits(const engine::SceneTree& tree);

} // namespace main_screen
