// The tutorial framework's manager, as the board reaches it: whether a tutorial is running, and
// the calls that start and check tutorials, and whether one was finished. The game loads no
// tutorial manager and authors no tutorial, so none runs, both calls do nothing and every tutorial
// counts as done.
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
    // Whether the tutorial `id` was finished: with no tutorial authored, each counts as done.
    bool isTutorialDone(int /*id*/) const { return true; }
    void ActivateTutorials() {}
    void CheckInTutorial() {}
};
