// SelectorOptionsUI: a plain two-tab switch (the statistics tab at start), for screens that want
// the options panel's tabs without the rest of it.
#pragma once

#include "engine/scene/component.h"
#include "game/options/options_menu_ui.h"

#include <string>

class SelectorOptionsUI : public engine::Component {
public:
    // Set when the screen is built.
    OptionsTab statsTab;
    OptionsTab otherTab;
    std::string selectedIcon;
    std::string unselectedIcon;

    void ShowStats();
    void ShowOther();

protected:
    void on_started() override { ShowStats(); }
};
