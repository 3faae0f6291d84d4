// The contents of the gem shop panel ("Gems"): the bundle card at the top with its countdown,
// the grid of gem-pack cards below it, and the note shown while the shop is unavailable. The
// pictures of the packs and what each bundle announces are authored here.
#pragma once

#include "engine/scene/template.h"

#include <string_view>

namespace engine {
class Node;
}

namespace gems_screen {

// Names of the objects that tests and automation reach.
inline constexpr std::string_view kBundleCard = "BundleCard";
inline constexpr std::string_view kCards = "GemsCards";
inline constexpr std::string_view kCountdown = "BundleCountdown";
inline constexpr std::string_view kUnavailable = "GemsUnavailable";
inline constexpr std::string_view kCardButton = "GemsCardButton";

// One gem-pack card; the panel instantiates it once per pack.
engine::Template CardTemplate();

// Dresses `screen` (the panel's frame) with the shop; `card` must outlive it.
void Build(engine::Node& screen, const engine::Template& card);

} // namespace gems_screen
