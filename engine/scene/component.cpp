// Components: the flags and routine helpers shared by every behaviour.
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace engine {

Engine& Component::engine() const {
    return node_->engine();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    node_->tree().refresh(*this);
}

bool Component::is_active_and_enabled() const {
    return live_;
}

RoutineHandle Component::start_routine(Routine routine) {
    if (destroyed_ || !node_->active_in_hierarchy()) {
        // An inactive host cannot run routines; the routine is dropped unstarted.
        engine().log().warning("A routine cannot start on the inactive node \"" + node_->name() +
                               "\"");
        return {};
    }
    return engine().routines().start(*this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) {
    engine().routines().stop(handle);
}

void Component::stop_all_routines() {
    engine().routines().stop_all(*this);
}

} // namespace engine
