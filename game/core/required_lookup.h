// The look-up for the places where a manager must be there: the silent `Instance` answers none
// when it is absent, which is right where a scene is built in part on purpose, but where the
// shipped game always has it, its absence is a wiring error. `Required` answers the same pointer
// and, when it is none, writes "<Type> is missing" to the engine's log, once per type and log, so
// that a frame step that keeps asking does not flood it.
#pragma once

#include "engine/core/log.h"

#include <string>
#include <typeinfo>

namespace required_lookup {

// The class's name as written in the source ("GoldManager").
std::string TypeName(const std::type_info& type);

// Writes "<Type> is missing" the first time this log hears of that type.
void ReportMissing(engine::Log& log, const std::type_info& type);

template <typename T> T* Checked(T* found, engine::Log& log) {
    if (found == nullptr) {
        ReportMissing(log, typeid(T));
    }
    return found;
}

} // namespace required_lookup
