// The counters at the top of the board: the gold and the gems, each on a pill with its icon, and
// the player's level on a star at the left end of the experience bar. They show the wallet's
// shown balances (which the flying coins catch up): its events mark a counter due and the late
// step writes each due counter once, however many payments the frame made (the gold counter in
// the bar's place only while it is shown, since its long form costs the most). The bar fills
// smoothly towards the level's progress and drops at once after a level-up. While a panel is
// open the bar gives its place to a second gold counter, so that the player sees what there is
// to spend; the main screen's own gold counter is a GoldUI. Display only: the pointer passes
// through to the board below.
//
// Each counter's icon has a collector (RecollectorController with a trigger collider tagged
// "Recolector") that flying coins of its currency fly to: gold and gems, and the star for the
// experience symbols of merges. The collectors are world objects under the bar's node, put on
// their icons through the main camera again in the late step after the screen, its safe area or
// the camera changed, since those move the icons while the collectors themselves only follow
// balance changes.
// The collectors' names ("GoldRecolector", ...) are kept on purpose: scenes and tests find them.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/camera_view.h"
#include "engine/scene/component.h"
#include "game/core/coin.h"
#include "game/economy/coin_type.h"
#include "game/ui/kept_screen_view.h"

#include <cstdint>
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

class CoinsUI : public engine::Component {
public:
    // The names of the bar's objects.
    static constexpr std::string_view kName = "CoinsUI";
    static constexpr std::string_view kGold = "GoldCounter";
    static constexpr std::string_view kPanelGold = "PanelGoldCounter";
    static constexpr std::string_view kGems = "GemsCounter";
    static constexpr std::string_view kLevel = "LevelCounter";
    static constexpr std::string_view kGoldCollector = "GoldRecolector";
    static constexpr std::string_view kGemsCollector = "GemsRecolector";
    static constexpr std::string_view kXPCollector = "XPRecolector";
    // The side of a collector's square, in world units: about an icon on the board's camera.
    static constexpr float kCollectorSize = 1.0f;

    // Builds the bar across the top of `parent` (a stretched interface node) and returns it.
    static CoinsUI& Build(engine::Node& parent);

    engine::ui::Text* gold = nullptr; // the counter shown while a panel is open
    engine::ui::Text* gems = nullptr;
    engine::ui::Text* level = nullptr;
    engine::Node* goldObject = nullptr;
    engine::Node* xpObject = nullptr;
    engine::ui::Image* xpSlider = nullptr; // filled from the left, 0..100 percent
    // How fast the bar fills, in percentage points per second.
    float speed = 5.0f;
    // The bar's target: the level's progress in percent.
    float expValue = 0.0f;
    // What the bar shows now, in percent.
    float sliderValue() const { return sliderValue_; }

    // The main screen's gold counter (a GoldUI, built with the bar), whose icon gold flies to.
    engine::ui::Text* mainGold = nullptr;
    RecollectorController* goldCollector = nullptr;
    RecollectorController* gemsCollector = nullptr;
    RecollectorController* xpCollector = nullptr;

    // How many times a counter's text was made from the wallet, and how many times the bar
    // looked whether a panel is open: at most once a frame each, and none in a frame that changed
    // nothing they show.
    std::uint64_t textsMade() const { return textsMade_; }
    std::uint64_t panelLooks() const { return panelLooks_; }

protected:
    void on_started() override;
    void on_destroyed() override;
    void on_frame(double dt) override;
    void on_late_step(double dt) override;

private:
    // What the wallet's events left to write.
    enum Due : unsigned { kGoldDue = 1, kGemsDue = 2, kLevelDue = 4 };

    void CoinsChanged(CoinType type);
    void WriteDue();
    void RefreshExperience();
    void Swap();
    void SetSlider(float percent);

    float sliderValue_ = 0.0f;
    unsigned due_ = 0;
    // The tree's live components when the bar last looked for an open panel: a panel shown or
    // hidden changes them, announced or not.
    std::optional<std::uint64_t> swappedAt_;
    std::uint64_t textsMade_ = 0;
    std::uint64_t panelLooks_ = 0;
    engine::Connections events_;
    KeptScreenView view_;
    std::optional<engine::ScreenView> placedFor_; // the view the collectors were placed in
};
