// The boot object's lifecycle forwarding.
#include "game/core/manager.h"

#include "engine/engine.h"
#include "engine/scene/node.h"

void Manager::on_created() {
    for (VelmoraSingleton* manager : listSO) {
        manager->onAwake();
    }
    engine().scenes().keep_across_scenes(node());
}

void Manager::on_started() {
    engine::DeviceSettings settings = engine().device_settings();
    settings.sleep_timeout = engine::SleepTimeout::NeverSleep;
    settings.multi_touch = false;
    settings.target_frame_rate = targetFrameRate;
    engine().set_device_settings(settings);
    for (VelmoraSingleton* manager : listSO) {
        manager->onStart();
    }
    start_routine(LoadSequence());
}

void Manager::on_frame(double /*dt*/) {
    for (VelmoraSingleton* manager : listSO) {
        manager->onFrame();
    }
}

void Manager::on_paused(bool paused) {
    for (VelmoraSingleton* manager : listSO) {
        manager->onPause(paused);
    }
}

void Manager::on_focused(bool focused) {
    for (VelmoraSingleton* manager : listSO) {
        manager->onFocus(focused);
    }
}

void Manager::on_disabled() {
    for (VelmoraSingleton* manager : listSO) {
        manager->onDisable();
    }
}

void Manager::on_quitting() {
    for (VelmoraSingleton* manager : listSO) {
        manager->onQuit();
    }
}

engine::Routine Manager::LoadSequence() {
    loadSequenceFinished_ = true;
    co_return;
}
