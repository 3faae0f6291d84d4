// The `state` section of the load sequence.
#include "game/assembly/game_assembly.h"
#include "game/automation/state_writers.h"
#include "game/core/manager.h"

// Reports how far the boot object has got through its load sequence. Without a game or a boot
// object the document gets no "load" key, rather than one holding nulls.
void WriteLoadState(const StateContext& context, nlohmann::ordered_json& document) {
    const Manager* boot = context.game != nullptr ? context.game->boot_object() : nullptr;
    if (boot == nullptr) {
        return;
    }
    document["load"] = {{"finished", boot->loadSequenceFinished()},
                        {"value", StateFloat(Manager::loadValue())},
                        {"loginError", Manager::loginError()}};
}
