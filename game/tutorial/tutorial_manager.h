// The tutorial framework's manager, as the board reaches it: whether a tutorial is running, and
// the calls that start and check tutorials. Until the tutorials are built the game loads none, so
// no tutorial runs, and both calls do nothing; the real manager asset replaces this file under the
// same names.
#pragma once

#include "game/core/singleton_asset.h"

class TutorialManager : public SingletonAsset<TutorialManager> {
public:
    explicit TutorialManager(engine::Engine& engine) : SingletonAsset(engine) {}

    bool inTutorial = false;
    void ActivateTutorials() {}
    void CheckInTutorial() {}
};
