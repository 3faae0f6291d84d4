// The counters at the top of the board: the gold and the gems, each on a pill with its icon, and
// the player's level on a star beside the experience bar. They show what the wallet shows (the
// shown balances, which the flying coins catch up) and follow it every frame, so every grant,
// payment and level rise appears without subscribing to each of them. Display only: the pointer
// passes through to the board below.
//
// Each counter's icon has a collector (RecollectorController with a trigger collider tagged
// "Recolector") that flying coins of its currency fly to: gold and gems, and the star for the
// experience symbols of merges. The collectors are world objects under the bar's node, put on
// their icons through the main camera again in the late step after the screen, its safe area or
// the camera changed, since those move the icons while the collectors themselves only follow
// balance changes.
// The collectors' names ("GoldRecolector", ...) are kept on purpose: scenes and tests find them.
#pragma once

#include "engine/scene/camera_view.h"
#include "engine/scene/component.h"
#include "game/core/coin.h"

#include <optional>
#include <string_view>

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui
class RecollectorController;

class TopBar : public engine::Component {
public:
    // The names of the bar's objects.
    static constexpr std::string_view kName = "TopBar";
    static constexpr std::string_view kGold = "GoldCounter";
    static constexpr std::string_view kGems = "GemsCounter";
    static constexpr std::string_view kLevel = "LevelCounter";
    static constexpr std::string_view kGoldCollector = "GoldRecolector";
    static constexpr std::string_view kGemsCollector = "GemsRecolector";
    static constexpr std::string_view kXPCollector = "XPRecolector";
    // The side of a collector's square, in world units: about an icon on the board's camera.
    static constexpr float kCollectorSize = 1.0f;

    // Builds the bar across the top of `parent` (a stretched interface node) and returns it.
    static TopBar& Build(engine::Node& parent);

    engine::ui::Text* goldText = nullptr;
    engine::ui::Text* gemsText = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::ui::Image* experienceFill = nullptr; // filled from the left by the level's progress
    RecollectorController* goldCollector = nullptr;
    RecollectorController* gemsCollector = nullptr;
    RecollectorController* xpCollector = nullptr;

protected:
    void on_started() override { Refresh(); }
    void on_late_step(double /*dt*/) override;

private:
    // Writes the wallet's figures; texts are only set when they change (each new text is drawn
    // anew by the back end), and only written when their figure changed.
    void Refresh();

    struct Shown {
        Coin gold;
        Coin gems;
        int level = 0;
    };
    std::optional<Shown> shown_;
    std::optional<engine::ScreenView> placedFor_; // the view the collectors were placed in
};
