// The `state` section of the offline earnings: whether the panel is shown, the gold it offers and
// the time away it was computed for.
#include "game/automation/state_writers.h"
#include "game/economy/offline_panel_ui.h"

void WriteOfflineState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const OfflinePanelUI* offline = OfflinePanelUI::Instance();
    if (offline == nullptr) {
        return;
    }
    document["offline"] = {
        {"open", offline->IsShown()},
        {"gold", StateNumber(static_cast<double>(offline->goldGained))},
        {"away", offline->time.count()},
    };
}
