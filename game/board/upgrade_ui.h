// The upgrades screen (`UpgradesMenuUI`): one card (`UpgradeUI`) per authored upgrade, where the
// player feeds plants of the required merge level from the board into the upgrade. A card shows
// the upgrade's title and symbol, the plant it asks for, the plants fed so far, the factor now
// and the next one, and how many matching plants stand on the board; a maxed upgrade shows its
// completed panel instead. Its words come from the language documents ("Upgrade_..."); the
// upgrades' titles are authored content, shown as they are written, like the plants' names.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/economy/bono_manager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
class Slider;
class Text;
} // namespace engine::ui

class UpgradeUI : public engine::Component {
public:
    static constexpr std::string_view kMaxed = "Maxed"; // in English
    static constexpr std::string_view kMaxedText = "Upgrade_Maxed";

    // Set when the card is assembled.
    engine::ui::Text* title = nullptr;
    engine::ui::Text* titleCompleted = nullptr;
    engine::ui::Text* info = nullptr;
    engine::ui::Text* data = nullptr;
    engine::ui::Text* available = nullptr;
    engine::ui::Text* amount = nullptr;
    engine::ui::Slider* amountSlider = nullptr;
    engine::ui::Image* amountFill = nullptr; // draws the bar's value
    engine::ui::Image* icon = nullptr;
    engine::ui::Image* iconUpgrade = nullptr;
    engine::ui::Image* iconUpgradeCompleted = nullptr;
    engine::ui::Image* upgradeButtonImage = nullptr;
    std::string enabledSprite = "button_green";
    std::string disabledSprite = "button_grey";
    engine::Node* infoPanel = nullptr;
    engine::Node* completedPanel = nullptr;
    std::string speedSprite = "upgrade_speed";
    std::string earningsSprite = "upgrade_earnings";
    std::string offlineSprite = "upgrade_offline";
    std::string discountSprite = "upgrade_discount";

    // The shortest general form of a factor or count ("1.1", "2").
    static std::string Number(double value);

    BonoManager::UpgradeType type() const { return type_; }
    void SetUpgrade(const BonoManager::Upgrade& upgrade);
    // The feed button: one plant of the required level from the board, when there is one.
    void AddItem();

    void RefreshProgress(BonoManager::UpgradeType updated);
    void RefreshLevel(BonoManager::UpgradeType updated);
    void RefreshAvailability();
    void RefreshTint();

protected:
    void on_enabled() override;
    void on_destroyed() override;

private:
    const BonoManager::Upgrade* upgrade() const;

    BonoManager::UpgradeType type_ = BonoManager::UpgradeType::Speed;
    bool set_ = false;
    engine::Connections listening_;
};

class UpgradesMenuUI : public engine::Component {
public:
    static constexpr std::string_view kPanel = "Upgrades";
    // A card is named this followed by the upgrade's type ("Upgrade_Speed"), its feed button
    // "UpgradeFeed_Speed".
    static constexpr std::string_view kCardPrefix = "Upgrade_";
    static constexpr std::string_view kFeedPrefix = "UpgradeFeed_";
    static constexpr float kRowGap = 16.0f;

    // Set when the screen is assembled.
    engine::Template cardTemplate; // a node with an UpgradeUI and a node "Feed" below it
    engine::Node* container = nullptr;

    const std::vector<UpgradeUI*>& cards() const { return cards_; }

protected:
    void on_started() override;

private:
    std::vector<UpgradeUI*> cards_;
};
