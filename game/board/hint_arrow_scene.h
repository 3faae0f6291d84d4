// The merge hint's part of the board: the hint controller on its own node with the hand (picture
// "hint_hand", drawn above the plants) as its child, and the shop button it points at.
//
// The buy button is the board's own, "ItemGeneratorButton" below the grid: a world object with
// an interface Button (pressed by name, as automation does, or tapped with the pointer); the main
// screen's panel (GamePanelUI) buys the bound plant when it is clicked and writes its price and
// picture. A board that already has a node named "ItemGeneratorButton" keeps it, and the hint
// points at that one.
//
// The button's label, "Buy" (text id "Button_Buy") over the price beside the plant's picture, is
// an interface element, laid out like the buttons of the screens, on a canvas of its own under
// the button, one that takes no pointer; it is put over the button through the main camera in
// the late step after the button moved or the screen or the camera changed.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Node;
}

class ArrowController;
class GameManager;

namespace hint_arrow_scene {

inline constexpr std::string_view kHintArrow = "HintArrow";
inline constexpr std::string_view kArrow = "Arrow";
inline constexpr std::string_view kShopButton = "ItemGeneratorButton";
inline constexpr std::string_view kHandPicture = "hint_hand";
inline constexpr std::string_view kShopButtonPicture = "button_green";
// The label's canvas under the button, and its two texts.
inline constexpr std::string_view kShopLabel = "ItemGeneratorLabel";
inline constexpr std::string_view kShopTitle = "ItemGeneratorTitle";
inline constexpr std::string_view kShopPrice = "ItemGeneratorPrice";
inline constexpr std::string_view kShopPicture = "ItemGeneratorPicture";
inline constexpr std::string_view kBuyText = "Button_Buy";
inline constexpr std::string_view kController = "HintArrow";
// The buy button's sound, and the toast when the board has no free cell (text id, toast id).
inline constexpr std::string_view kBuySound = "BuyItem";
inline constexpr std::string_view kSpaceAlertText = "Alert_Space";
inline constexpr std::string_view kSpaceAlertId = "Space";
// Where the shop button stands (world units), centred below the grid.
inline constexpr float kShopButtonX = 0.0f;
inline constexpr float kShopButtonY = -7.4f;

// Adds the hint controller, its hand and (when `board` has none) the shop button under `board`,
// all reading the board `controller`, and returns the hint controller.
ArrowController& BuildHintArrow(engine::Node& board, GameManager& controller);

// How many times the label of the shop button `button` was put over it (0 without a label).
std::uint64_t ShopLabelPlacings(const engine::Node& button);
// How many times that label took the button's world place to compare it (0 without a label).
std::uint64_t ShopLabelButtonReads(const engine::Node& button);

} // namespace hint_arrow_scene
