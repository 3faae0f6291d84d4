// A guard for a scene that needs a backend login: when it is created without a session, the
// boot scene (build index 0) loads at once, so that the load sequence logs in again before the
// scene is played. With a session it does nothing.
//
// No shipped scene holds one yet: the Game scene is reached only through the load sequence,
// which plays on local data when a device that logged in before cannot log in, so guarding it
// would send such a device back to the boot for ever. A scene that cannot work offline places it.
#pragma once

#include "engine/scene/component.h"

#include <cstddef>

class LoginChecker : public engine::Component {
public:
    static constexpr std::size_t kBootSceneIndex = 0;

protected:
    void on_created() override;
};
