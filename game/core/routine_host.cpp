// The routine host of the manager assets.
#include "game/core/routine_host.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

RoutineHost::~RoutineHost() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void RoutineHost::on_created() {
    if (instance_ != nullptr && instance_ != this) {
        node().destroy();
        return;
    }
    instance_ = this;
    // The managers' countdowns and delayed calls run on across scene loads, as the managers do.
    engine().scenes().keep_across_scenes(node());
}

void RoutineHost::on_destroyed() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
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
