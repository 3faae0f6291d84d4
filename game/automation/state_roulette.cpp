// The `state` section of the roulette: whether it spins, the wheel's angle, the sector drawn and
// the sector under the pointer.
#include "game/automation/state_writers.h"
#include "game/rewards/roullete_menu_ui.h"

void WriteRouletteState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const RoulleteMenuUI* roulette = RoulleteMenuUI::Instance();
    if (roulette == nullptr) {
        return;
    }
    document["roulette"] = {
        {"spinning", roulette->spinning},
        {"angle", StateFloat(roulette->Angle())},
        {"result", roulette->resultSelected},
        {"underPointer", RoulleteMenuUI::SectorUnderPointer(roulette->Angle())},
        {"videos", roulette->VideosText()},
    };
}
