// The `state` sections of the engine itself: the scene, the frame clock and the pause.
#include "engine/engine.h"
#include "game/automation/script_time.h"
#include "game/automation/state_writers.h"

void WriteRunState(const StateContext& context, nlohmann::ordered_json& document) {
    const engine::Scene* scene = context.engine.scenes().active_scene();
    document["scene"] =
        scene != nullptr ? nlohmann::ordered_json(scene->name()) : nlohmann::ordered_json();
    document["frame"] = context.engine.time().frame;
    document["time"] = StateNumber(ScriptGameTime(context.engine));
    document["paused"] = context.paused;
}
