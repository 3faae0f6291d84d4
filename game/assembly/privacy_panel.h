// The consent panel of the first start ("privacyPanel"): a parchment screen of its own canvas
// with the game's logo, a few words on the privacy policy, a button that opens the policy and
// one that accepts it. Accepting tells the profile (ServerManager::AcceptPrivacyPolicy) and
// hides the panel. It is built hidden: the boot shows it while the policy is not accepted.
#pragma once

#include <string_view>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace privacy_panel {

// Names of the objects that the boot, tests and automation reach.
inline constexpr std::string_view kPanel = "privacyPanel";
inline constexpr std::string_view kPolicyButton = "PrivacyPolicyButton";
inline constexpr std::string_view kAcceptButton = "PrivacyAcceptButton";

// Builds the panel, hidden, as a root object of `scene`; returns its root.
engine::Node& Build(engine::Scene& scene);

} // namespace privacy_panel
