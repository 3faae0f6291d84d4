// The tutorial framework's manager, as the board reaches it: whether a tutorial is running, and
// the calls that start and check tutorials. The game loads no tutorial manager, so no tutorial
// runs and both calls do nothing.
#pragma once

#include "game/core/singleton_asset.h"

class TutorialManager : public SingletonAsset<TutorialManager> {
public:
    explicit TutorialManager(engine::Engine& engine) : SingletonAsset(engine) {}

    bool inTutorial = false;
    // Whether a tutorial runs now; none does while no tutorial manager is loaded.
    static bool AnyRunning() {
        const TutorialManager* tutorials = Instance();
        return tutorials != nullptr && tutorials->inTutorial;
    }
    void ActivateTutorials() {}
    void CheckInTutorial() {}
};
