// The loading screen of the boot scene: the game's logo over the sand, the progress bar that
// follows the load sequence, the line that tells of a failed first login, and the version.
#pragma once

#include "engine/scene/scene.h"

#include <string>
#include <string_view>

namespace loading_screen {

inline constexpr std::string_view kName = "LoadingScreen";

// Builds the screen into `scene`; its bar and texts are driven by a LoadUI.
void Build(engine::Scene& scene, const std::string& version);

} // namespace loading_screen
