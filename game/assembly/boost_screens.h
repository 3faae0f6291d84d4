// The layouts of the rewards around the board in the "Game" scene: the flying bonus pickup over
// the board, the speed panel ("Speed") and the bonus panel ("Bonus"), each laid out inside the
// frame the panel registry gives it.
#pragma once

#include "game/rewards/bonus_delays.h"

#include <string_view>

namespace engine {
class Node;
}

namespace boost_screens {

// Names that tests and automation reach.
inline constexpr std::string_view kBonusPickup = "BonusPickup";
inline constexpr std::string_view kSpeedGems = "BuySpeedGemsButton";
inline constexpr std::string_view kSpeedVideo = "SpeedVideoButton";
inline constexpr std::string_view kCloseSpeed = "CloseSpeedButton"; // the frame's close button
inline constexpr std::string_view kBonusGems = "BonusGemsButton";
inline constexpr std::string_view kBonusVideo = "BonusFreeButton";

// The pickup, hidden until its timer brings it in, with the authored delays.
void BuildBonusPickup(engine::Node& parent, const BonusDelays& delays);
void BuildSpeedScreen(engine::Node& screen);
// `close`: the frame's close button, which the bonus tutorial holds until it lets go.
void BuildBonusScreen(engine::Node& screen, engine::Node* close);

} // namespace boost_screens
