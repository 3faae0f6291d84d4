// The base of every manager asset: one long-lived service of the game that receives the
// application's lifecycle from the boot object (`Manager`), which forwards each event to every
// manager in boot order. A manager overrides only the hooks it needs; by convention it resets its
// state in `onAwake` and subscribes to other managers' events in `onStart`.
#pragma once

#include "engine/assets/asset.h"
#include "engine/engine.h"

class VelmoraSingleton : public engine::Asset {
public:
    // Hooks, in slot order; each is empty here.
    virtual void onStart() {}                 // once, on the boot object's first frame
    virtual void onAwake() {}                 // once, when the boot object is created
    virtual void onFrame() {}                 // every frame
    virtual void onPause(bool /*paused*/) {}  // the application is paused (true) or resumed
    virtual void onFocus(bool /*focused*/) {} // the application gains (true) or loses focus
    virtual void onDisable() {}               // the boot object is disabled
    virtual void onQuit() {}                  // the application is quitting

protected:
    explicit VelmoraSingleton(engine::Engine& engine) : engine_(engine) {}

    // The engine's services (log, routines, random source) for the manager's own work.
    engine::Engine& engine() const { return engine_; }

private:
    engine::Engine& engine_;
};
