// The routine host of the manager assets.
#include "game/core/routine_host.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

void RoutineHost::on_registered() {
    // The managers' countdowns and delayed calls run on across scene loads, as the managers do.
    engine().scenes().keep_across_scenes(node());
}

engine::RoutineHandle RoutineHost::StartRoutine(engine::Routine routine) {
    return start_routine(std::move(routine));
}

void RoutineHost::StopRoutine(engine::RoutineHandle handle) {
    stop_routine(handle);
}

engine::RoutineHandle RoutineHost::InvokeMethod(std::function<void()> method, float delay) {
    return start_routine(MethodDelay(std::move(method), delay));
}

engine::Routine RoutineHost::MethodDelay(std::function<void()> method, float delay) {
    co_await engine::wait_seconds(delay);
    method();
}
