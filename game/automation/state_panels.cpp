// The `state` section of the panels.
#include "game/automation/state_writers.h"
#include "game/ui/menu_buttons_controller.h"

#include <algorithm>

// Gathers the open panels in the order the controller registered them, then adds its queue and the
// panel now taken from it. Nothing is written without a controller.
void WritePanelState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const MenuButtonsController* controller = MenuButtonsController::Instance();
    if (controller == nullptr) {
        return;
    }
    nlohmann::ordered_json open = nlohmann::ordered_json::array();
    // The output array doubles as the record of names already seen, so it must stay unmoved until
    // the loop ends.
    for (const MenuButtonsController::Menu& menu : controller->panels) {
        // A name registered twice is listed once.
        if (controller->isPanelOpened(menu.type) &&
            std::find(open.begin(), open.end(), menu.type) == open.end()) {
            open.push_back(menu.type);
        }
    }
    const std::string& current = controller->CurrentQueuedPanel();
    document["panels"] = {
        {"open", std::move(open)},
        {"queued", controller->QueuedPanels()},
        {"current", current.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(current)},
    };
}
