// The boot object: the scene component of the first scene that holds every manager asset in boot
// order (`listSO`) and forwards each lifecycle event to each of them, strictly in that order,
// within the same call. On its first frame it applies the device settings (never sleep, one
// touch, 30 frames per second), starts every manager and then runs the load sequence, which the
// assembly hands in (it reaches every subsystem), as a routine. It survives every scene change.
//
// It owns the load progress and the login-error flag that the loading screen shows. Both are
// read by the class name (`Manager::loadValue()`) and written only by the load sequence; each
// write raises its event: `onLoadValueChanged(value)` on every write of the progress, and for the
// flag `onLoginErrorReconnect(true)` when it was set before (a retry starts), else
// `onLoginError(new value)`.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "game/core/owned_state.h"
#include "game/core/scene_singleton.h"
#include "game/core/velmora_singleton.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class Manager : public SceneSingleton<Manager> {
    engine::Event<float> loadValueChanged_;
    engine::Event<bool> loginErrorRaised_;
    engine::Event<bool> loginReconnect_;

public:
    // The steps from boot to play, run once from the first frame.
    using LoadSequence = std::function<engine::Routine(Manager&)>;

    explicit Manager(std::vector<VelmoraSingleton*> managers, LoadSequence load = {},
                     engine::Node* privacy = nullptr)
        : listSO(std::move(managers)), privacyPanel(privacy), loadSequence_(std::move(load)) {}

    // Every manager asset, in the order in which they receive lifecycle events; the frames take
    // it at the first.
    std::vector<VelmoraSingleton*> listSO;
    // The privacy-consent panel that the load sequence shows.
    engine::Node* privacyPanel = nullptr;

    // The load progress of the live boot object, from 0 to 1 (0 without one).
    static float loadValue();
    // Whether a first login has failed and is being retried (false without a boot object).
    static bool loginError();
    static constexpr OwnedEvent<Manager, &Manager::loadValueChanged_> onLoadValueChanged{};
    static constexpr OwnedEvent<Manager, &Manager::loginErrorRaised_> onLoginError{};
    static constexpr OwnedEvent<Manager, &Manager::loginReconnect_> onLoginErrorReconnect{};

    // Whether the managers have been started and the load sequence begun.
    bool started() const { return started_; }
    // Whether the load sequence has run to its end (or was cut short by OpenGameOnLocalData).
    bool loadSequenceFinished() const { return loadSequenceFinished_; }
    // How many managers' frame hooks were called: after its first frame, only a manager with a
    // hook of its own is called.
    std::uint64_t frameHookCalls() const { return frameHookCalls_; }

    // A test shortcut to the board: ends the load sequence where it stands, hands the local
    // records in unless they were handed in already this run, switches saving on, sets the
    // progress to 1 and loads "Game" at the end of the frame.
    void OpenGameOnLocalData();

    static constexpr int targetFrameRate = 30;
    static constexpr std::string_view kGameScene = "Game";

protected:
    void on_registered() override;
    void on_started() override;
    void on_frame(double dt) override;
    void on_paused(bool paused) override;
    void on_focused(bool focused) override;
    void on_disabled() override;
    void on_quitting() override;

private:
    // The steps are written in the assembly; they alone write the progress and the flag.
    friend class LoadSequenceSteps;
    void SetLoadValue(float value);
    void SetLoginError(bool value);

    engine::Routine RunLoadSequence();

    float loadValue_ = 0.0f;
    bool loginError_ = false;
    LoadSequence loadSequence_;
    engine::RoutineHandle running_;
    bool started_ = false;
    bool loadSequenceFinished_ = false;
    std::uint64_t frameHookCalls_ = 0;
    // The managers whose frame hook is called, in boot order: `listSO` at the first frame, less
    // each one whose hook turned out to be the base's.
    std::vector<VelmoraSingleton*> framed_;
    bool framedTaken_ = false;
};
