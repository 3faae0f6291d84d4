// The scene component on which manager assets start their routines: manager assets are not in
// the scene, so they borrow its frame loop. One host per run: a second one destroys its own node.
// The host's node stays when another scene loads, so what it runs goes on.
#pragma once

#include "game/core/scene_singleton.h"

#include <functional>

class RoutineHost : public SceneSingleton<RoutineHost> {
public:
    // Starts a routine already called, as in `StartRoutine(BoostTimer())`; the handle stops it
    // later. The routine must own what it uses: a coroutine lambda's captures die with the lambda.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    // Stops a routine started on this host.
    void StopRoutine(engine::RoutineHandle handle);
    // Calls `method` once after `delay` seconds of game time.
    engine::RoutineHandle InvokeMethod(std::function<void()> method, float delay);

protected:
    void on_registered() override;

private:
    engine::Routine MethodDelay(std::function<void()> method, float delay);
};
