// The tutorial framework's manager, as the board reaches it: whether a tutorial is running, and
// the calls that start and check tutorials. Until the tutorials are built no tutorial runs here
// and both calls do nothing; the real manager asset replaces this file under the same names.
#pragma once

class TutorialManager {
public:
    // The one tutorial manager; the real manager asset may be absent, so callers test for none.
    static TutorialManager* Instance();

    bool inTutorial = false;
    void ActivateTutorials() {}
    void CheckInTutorial() {}
};
