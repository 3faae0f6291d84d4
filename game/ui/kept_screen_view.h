// The screen view (engine::screen_view) for what compares it every frame with the view it was
// last placed for (the top bar's collectors, the buy button's label, the side buttons): the main
// camera is looked up again only after the tree's live components changed, and read from the
// camera kept in between, so that a frame which changes nothing costs the screen and the camera's
// place and size alone. The camera's world place is taken again only after a transform in the
// tree may have changed (the tree's transform version moved).
//
// The camera is kept only while it is live (enabled, on an active node): a camera that comes,
// goes, is switched on or off or moves in the tree changes the live components, so the kept one
// is the one the lookup would find. Without a live main camera the lookup runs every time.
#pragma once

#include "engine/scene/camera_view.h"

#include <cstdint>
#include <optional>

namespace engine {
class Camera;
class SceneTree;
} // namespace engine

class KeptScreenView {
public:
    // The view now: the same as engine::screen_view(tree).
    engine::ScreenView Take(const engine::SceneTree& tree);
    // How many times the main camera was looked up.
    std::uint64_t cameraLookups() const { return cameraLookups_; }
    // How many times the camera's world place was taken.
    std::uint64_t cameraPlacings() const { return cameraPlacings_; }

private:
    const engine::Camera* camera_ = nullptr;
    std::optional<std::uint64_t> keptAt_; // the tree's live version when the camera was kept
    std::uint64_t cameraLookups_ = 0;
    engine::Vector2 centre_;
    std::optional<std::uint64_t> placedAt_; // the tree's transform version when centre_ was taken
    std::uint64_t cameraPlacings_ = 0;
};
