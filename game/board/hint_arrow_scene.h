// The merge hint's part of the board: the hint controller on its own node with the hand (picture
// "hint_hand", drawn above the plants) as its child, and the shop button it points at.
//
// Until the main panel's buy button exists, the board gets a button of its own, "ShopButton"
// below the grid: a world object with an interface Button (pressed by name, as automation does,
// or tapped with the pointer) that buys the plant the shop sells and puts it on a free cell.
// A board that already has a node named "ShopButton" keeps it, and the hint points at that one.
#pragma once

#include <string_view>

namespace engine {
class Node;
}

class ArrowController;

namespace hint_arrow_scene {

inline constexpr std::string_view kHintArrow = "HintArrow";
inline constexpr std::string_view kArrow = "Arrow";
inline constexpr std::string_view kShopButton = "ShopButton";
inline constexpr std::string_view kHandPicture = "hint_hand";
inline constexpr std::string_view kShopButtonPicture = "button_green";
inline constexpr std::string_view kController = "HintArrow";
// The buy button's sound, and the toast when the board has no free cell (text id, toast id).
inline constexpr std::string_view kBuySound = "BuyItem";
inline constexpr std::string_view kSpaceAlertText = "Alert_Space";
inline constexpr std::string_view kSpaceAlertId = "Space";
// Where the stand-in shop button stands (world units), centred below the grid.
inline constexpr float kShopButtonX = 0.0f;
inline constexpr float kShopButtonY = -7.4f;

// Adds the hint controller, its hand and (when `board` has none) the shop button under `board`,
// and returns the controller.
ArrowController& BuildHintArrow(engine::Node& board);

} // namespace hint_arrow_scene
