// One scripted tutorial: an ordered list of phases that the tutorial manager walks through. A
// script (BeginTutorial and the others) builds its phases and subscribes its start trigger in
// `Activate`; once ended it is done for good and holds no phases.
#pragma once

#include "game/tutorial/main_buttons.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Tutorial {
public:
    // One step of a tutorial; a new phase shows nothing, points at nothing and locks nothing
    // but the other controls.
    struct Phase {
        MainButtons activeButtons = MainButtons::None; // unlocked when the phase begins
        std::function<void()> activeAction;            // run when the phase begins
        std::function<void()> deactiveAction;          // run when the phase is left
        std::string text;               // the info panel's text, already looked up in the language
        std::string target;             // the name of the scene object pointed at
        bool merge = false;             // the merge hint in place of the pointer at the target
        bool itemsCanBeDragged = false; // when false, only the target plant can be dragged
        float circleScale = 1.0f;       // the highlight circle's uniform scale
        float delay = 0.0f;             // game seconds before the highlight is shown

        bool showsText() const { return !text.empty(); }
        bool hasTarget() const { return !target.empty(); }
    };

    virtual ~Tutorial() = default;

    // The script's class name, for the logs, the state document and `dev tutorial`.
    virtual std::string_view name() const = 0;

    // Builds the phases and subscribes the start trigger (the base does nothing).
    virtual void Activate() {}
    // Done for good: the phases are dropped and the start trigger let go.
    virtual void End();

    // The phase at `index`, or none past the last one.
    const Phase* GetPhase(int index) const;
    int maxPhases() const { return static_cast<int>(phases.size()); }

    int id = 0; // the index in the manager's list, given when the manager is created
    bool isDone = false;
    std::vector<Phase> phases;
};
