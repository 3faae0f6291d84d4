// The boot object: the scene component of the first scene that holds every manager asset in boot
// order (`listSO`) and forwards each lifecycle event to each of them, strictly in that order,
// within the same call. On its first frame it applies the device settings (never sleep, one
// touch, 30 frames per second), starts every manager and then runs the load sequence as a routine.
// It survives every scene change.
#pragma once

#include "engine/scene/component.h"
#include "game/core/velmora_singleton.h"

#include <vector>

class Manager : public engine::Component {
public:
    explicit Manager(std::vector<VelmoraSingleton*> managers, engine::Node* privacy = nullptr)
        : listSO(std::move(managers)), privacyPanel(privacy) {}

    // Every manager asset, in the order in which they receive lifecycle events.
    std::vector<VelmoraSingleton*> listSO;
    // The privacy-consent panel that the load sequence shows.
    engine::Node* privacyPanel = nullptr;

    // Whether the load sequence has run to its end.
    bool loadSequenceFinished() const { return loadSequenceFinished_; }

    static constexpr int targetFrameRate = 30;

protected:
    void on_created() override;
    void on_started() override;
    void on_frame(double dt) override;
    void on_paused(bool paused) override;
    void on_focused(bool focused) override;
    void on_disabled() override;
    void on_quitting() override;

private:
    // The steps from boot to play: there are none, so it finishes at once (the window then opens
    // the board).
    engine::Routine LoadSequence();

    bool loadSequenceFinished_ = false;
};
