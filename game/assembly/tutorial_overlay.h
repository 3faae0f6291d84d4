// The tutorials' part of the "Game" scene: the "TutoCenter" marker in the middle of the board,
// the highlight circle (a world picture above the plants) and the info panel over the screens,
// whose full-screen tap continues the tutorial.
#pragma once

#include <string_view>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace tutorial_overlay {

inline constexpr std::string_view kOverlay = "TutorialOverlay";
inline constexpr std::string_view kCircle = "TutorialCircle";
inline constexpr std::string_view kInfoPanel = "TutorialInfo";
inline constexpr std::string_view kText = "TutorialText";
// The tap that continues a text phase (`tap TutorialNextButton` in scripts).
inline constexpr std::string_view kNextButton = "TutorialNextButton";

// `board`: the board's root node; `canvas`: the interface canvas (the panel goes last on it).
void Build(engine::Scene& scene, engine::Node& board, engine::Node& canvas);

} // namespace tutorial_overlay
