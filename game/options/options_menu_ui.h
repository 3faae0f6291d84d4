// The options panel ("Options"): two tabs, the player's statistics (level, gold per second, gold
// earned, own place in the ranking, nickname and its renaming) and the settings (music and
// effects volumes, language). Each showing opens the statistics tab, refreshes the figures and
// puts the current nickname into the field. A rename is refused with a toast when the name is
// shorter than six characters ("Alert_Characters"), when the nickname already changed today
// ("Alert_Day") or when it is the nickname already held ("Alert_NameUse"); otherwise the backend
// is asked and its answer toasted ("Alert_Name" or "Alert_NameUse"); without a login it says so
// ("Alert_NoConnection") instead of asking.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class InputField;
class Slider;
class Text;
} // namespace engine::ui

// One tab of a two-tab switch: its content, and its button with the button's image.
struct OptionsTab {
    engine::Node* content = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Image* image = nullptr;
};

// Shows one of two tabs: the shown tab's content on, its image the selected icon and its button
// unusable; the other the other way round.
void ShowOptionsTab(const OptionsTab& shown, const OptionsTab& hidden,
                    const std::string& selectedIcon, const std::string& unselectedIcon);

class OptionsMenuUI : public engine::Component {
public:
    static constexpr std::string_view kPanel = "Options";
    static constexpr std::string_view kLeaderboard = "Gold Earned";
    static constexpr std::string_view kAlertId = "AlertUsername";
    static constexpr std::size_t kMinNameLength = 6;
    // The backend's display names are at most 25 characters.
    static constexpr std::size_t kMaxNameLength = 25;

    // Set when the panel is built.
    OptionsTab statsTab;
    OptionsTab settingsTab;
    std::string selectedIcon;
    std::string unselectedIcon;
    std::string languageIcon; // a language button's picture; the one in use shows selectedIcon
    engine::ui::InputField* nicknameField = nullptr;
    engine::ui::Text* nicknameText = nullptr; // what the field shows
    engine::ui::Slider* musicSlider = nullptr;
    engine::ui::Slider* fxSlider = nullptr;
    engine::ui::Text* playerIdText = nullptr;
    engine::ui::Text* versionText = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::ui::Text* goldPerSecondText = nullptr;
    engine::ui::Text* goldEarnedText = nullptr;
    engine::ui::Text* rankText = nullptr;
    // The language selector's buttons, one per entry of LanguageManager::GetLanguages().
    std::vector<engine::ui::Button*> languageButtons;

    void ShowStats();
    void ShowSettings();
    // Level, gold per second, gold earned, and the player's place when the ranking allows a read.
    void RefreshStats();
    // The field's submit and the rename button.
    void ChangeName();

protected:
    void on_started() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_late_step(double dt) override;
    void on_destroyed() override;

private:
    void Shown();
    void RestoreField();
    // Restores the field, keeps the result and shows the toast `alertId`.
    void Answer(std::string_view alertId);
    void ShowRank(const std::string& rank);
    // The texts that follow the language and the figures; no backend read.
    void RefreshTexts();
    void RefreshFigures();
    // The player's place, read when the ranking's cool-down allows it.
    void RefreshRank();
    void RefreshLanguageButtons();

    engine::Connections connections_;
    // Answers that come after the panel is gone find this false.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool showing_ = false; // shown since the last late step
};
