// The layouts of the offline panel, the time-travel screen ("TimeTravel" / "TimeTravelMenu") and
// the roulette ("Roullete") in the "Game" scene. The offline panel is a screen of its own above
// the registered panels (it opens by itself on a return, not by name); the other two are laid
// out inside the frames the panel registry gives them.
#pragma once

#include "game/rewards/time_travel_table.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace reward_screens {

// Names that tests and automation reach.
inline constexpr std::string_view kOfflinePanel = "OfflinePanel";
inline constexpr std::string_view kOfflineScreen = "OfflineScreen";
inline constexpr std::string_view kOfflineCollect = "OfflineCollectButton";
inline constexpr std::string_view kOfflineVideo = "OfflineVideoButton";
inline constexpr std::string_view kOfflineGems = "OfflineGemsButton";
inline constexpr std::string_view kTimeTravelCard = "TimeTravelCard";
inline constexpr std::string_view kTimeTravelBuy = "TimeTravelBuyButton";
inline constexpr std::string_view kRoulleteWheel = "RoulleteWheel";
inline constexpr std::string_view kRoulleteGems = "RoulleteGemsButton";
inline constexpr std::string_view kRoulleteVideo = "RoulleteVideoButton";

// The offline panel under `parent`, hidden; `backKeyPressed` says whether the key went down.
void BuildOfflineScreen(engine::Node& parent, std::function<bool()> backKeyPressed);
// The cards, in order, each named kTimeTravelCard followed by its index.
void BuildTimeTravelScreen(engine::Node& screen, const std::vector<TimeTravelCard>& cards);
// `close`: the frame's close button, hidden while the wheel turns.
void BuildRoulleteScreen(engine::Node& screen, engine::Node* close,
                         std::function<bool()> backKeyPressed);

} // namespace reward_screens
