// The tutorial framework's manager, as the board reaches it: whether a tutorial is running, and
// the calls that start and check tutorials. The game has no tutorials: the one manager runs none
// and both calls do nothing.
#pragma once

class TutorialManager {
public:
    // The one tutorial manager; never none, though callers test for none as for every manager.
    static TutorialManager* Instance();

    bool inTutorial = false;
    void ActivateTutorials() {}
    void CheckInTutorial() {}
};
