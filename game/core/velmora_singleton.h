// The base of every manager asset: one long-lived service of the game that receives the
// application's lifecycle from the boot object (`Manager`), which forwards each event to every
// manager in boot order. A manager overrides only the hooks it needs; by convention it resets its
// state in `onAwake` and subscribes to other managers' events in `onStart`.
#pragma once

#include "engine/assets/asset.h"
#include "engine/engine.h"

class VelmoraSingleton : public engine::Asset {
public:
    // Hooks, in slot order; each does nothing here.
    virtual void onStart() {} // once, on the boot object's first frame
    virtual void onAwake() {} // once, when the boot object is created
    // Every frame. This one does nothing but note that the boot object may stop calling it.
    virtual void onFrame() { frameHookUnused_ = true; }
    virtual void onPause(bool /*paused*/) {}  // the application is paused (true) or resumed
    virtual void onFocus(bool /*focused*/) {} // the application gains (true) or loses focus
    virtual void onDisable() {}               // the boot object is disabled
    virtual void onQuit() {}                  // the application is quitting

    // Whether `onFrame` turned out to be this base's: the boot object leaves it out of the frames.
    bool frameHookUnused() const { return frameHookUnused_; }

protected:
    explicit VelmoraSingleton(engine::Engine& engine) : engine_(engine) {}

    // The engine's services (log, routines, random source) for the manager's own work.
    engine::Engine& engine() const { return engine_; }

private:
    engine::Engine& engine_;
    bool frameHookUnused_ = false;
};
