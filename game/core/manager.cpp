// The boot object's lifecycle forwarding and its load state.
#include "game/core/manager.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "game/core/data_manager.h"

// Passes the boot object's lifecycle events to the listed managers and keeps the load state that
// the static readers report. Control runs from on_registered, which wakes the managers, to
// on_started, which applies the device settings, starts the managers and launches the load
// sequence as a routine. Frames go through a separate, shrinking list, while the other events walk
// listSO in full.
float Manager::loadValue() {
    const Manager* boot = Instance();
    return boot != nullptr ? boot->loadValue_ : 0.0f;
}

bool Manager::loginError() {
    const Manager* boot = Instance();
    return boot != nullptr && boot->loginError_;
}

void Manager::SetLoadValue(float value) {
    // Stored before the event is raised, so a handler that calls loadValue() on the live boot
    // object reads the new number.
    loadValue_ = value;
    loadValueChanged_.publish(value);
}

void Manager::SetLoginError(bool value) {
    const bool before = loginError_;
    loginError_ = value;
    // The old value picks the event, so clearing a set flag also raises the reconnect event, with
    // true.
    if (before) {
        loginReconnect_.publish(true);
    } else {
        loginErrorRaised_.publish(value);
    }
}

void Manager::on_registered() {
    // The whole list is woken here before on_started calls the first onStart, so a manager's
    // onStart can count on the others being awake.
    for (VelmoraSingleton* manager : listSO) {
        manager->onAwake();
    }
    engine().scenes().keep_across_scenes(node());
}

void Manager::on_started() {
    if (!IsInstance()) {
        return;
    }
    engine::DeviceSettings settings = engine().device_settings();
    settings.sleep_timeout = engine::SleepTimeout::NeverSleep;
    settings.multi_touch = false;
    settings.target_frame_rate = targetFrameRate;
    engine().set_device_settings(settings);
    for (VelmoraSingleton* manager : listSO) {
        manager->onStart();
    }
    started_ = true;
    // The handle is kept so that OpenGameOnLocalData can stop the sequence midway.
    running_ = start_routine(RunLoadSequence());
}

engine::Routine Manager::RunLoadSequence() {
    // Calling an empty std::function would throw, so without a sequence the routine goes straight
    // to finished.
    if (loadSequence_) {
        co_await loadSequence_(*this);
    }
    loadSequenceFinished_ = true;
}

void Manager::OpenGameOnLocalData() {
    // Stopped first, so that the sequence cannot go on writing progress after the shortcut has
    // taken over.
    if (running_) {
        stop_routine(running_);
        running_ = {};
    }
    if (DataManager* store = DataManager::Instance()) {
        store->HandInLocalRecords();
        store->canSave = true;
    }
    // Listeners are not told of 1 a second time when the progress is already there.
    if (loadValue_ != 1.0f) {
        SetLoadValue(1.0f);
    }
    loadSequenceFinished_ = true;
    engine().scenes().load_scene(kGameScene);
}

void Manager::on_frame(double /*dt*/) {
    if (!IsInstance()) {
        return;
    }
    if (!framedTaken_) {
        framedTaken_ = true;
        framed_ = listSO;
    }
    // A base hook notes that it does nothing: its manager leaves the list, which keeps boot order.
    std::size_t kept = 0;
    // Compacts the list while walking it. kept never passes i, so a write lands only on a slot
    // already visited. With A, B, C and B's hook unused, A stays in slot 0, C moves to slot 1 and
    // the list shrinks to two.
    for (std::size_t i = 0; i < framed_.size(); ++i) {
        VelmoraSingleton* manager = framed_[i];
        ++frameHookCalls_;
        manager->onFrame();
        // Asked after the call, because the base hook sets this mark only when it runs; each
        // manager is therefore called at least once.
        if (!manager->frameHookUnused()) {
            framed_[kept++] = manager;
        }
    }
    framed_.resize(kept);
}

void Manager::on_paused(bool paused) {
    // Here and in the hooks below, a Manager that is not the live instance forwards nothing;
    // otherwise the shared managers would get the same event twice.
    if (!IsInstance()) {
        return;
    }
    for (VelmoraSingleton* manager : listSO) {
        manager->onPause(paused);
    }
}

void Manager::on_focused(bool focused) {
    if (!IsInstance()) {
        return;
    }
    for (VelmoraSingleton* manager : listSO) {
        manager->onFocus(focused);
    }
}

void Manager::on_disabled() {
    if (!IsInstance()) {
        return;
    }
    for (VelmoraSingleton* manager : listSO) {
        manager->onDisable();
    }
}

void Manager::on_quitting() {
    if (!IsInstance()) {
        return;
    }
    for (VelmoraSingleton* manager : listSO) {
        manager->onQuit();
    }
}
