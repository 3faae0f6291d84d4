// A tutorial's phases and its end.
#include "game/tutorial/tutorial.h"

// Ends a tutorial once and looks up phases; ending clears the list, so pointers from GetPhase
// dangle afterwards.
void Tutorial::End() {
    if (isDone) {
        return;
    }
    phases.clear();
    isDone = true;
}

const Tutorial::Phase* Tutorial::GetPhase(int index) const {
    if (index < 0 || index >= maxPhases()) {
        return nullptr;
    }
    return &phases[static_cast<std::size_t>(index)];
}
