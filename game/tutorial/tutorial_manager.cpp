// The tutorial manager that runs no tutorial.
#include "game/tutorial/tutorial_manager.h"

TutorialManager* TutorialManager::Instance() {
    static TutorialManager standIn;
    return &standIn;
}
