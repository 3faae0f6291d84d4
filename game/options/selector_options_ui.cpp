// The plain tab switch.
#include "game/options/selector_options_ui.h"

// Each handler passes the same two tabs to ShowOptionsTab in opposite order.
void SelectorOptionsUI::ShowStats() {
    ShowOptionsTab(statsTab, otherTab, selectedIcon, unselectedIcon);
}

void SelectorOptionsUI::ShowOther() {
    ShowOptionsTab(otherTab, statsTab, selectedIcon, unselectedIcon);
}
