// `dev tutorial NAME`: a tutorial started whatever its trigger says.
#include "game/automation/script_runner.h"
#include "game/tutorial/tutorial_manager.h"

// Starts one tutorial by name, or finishes them all for the word "done", which is tested before
// the lookup and so is reserved. A tutorial that is done, or any start while another is running,
// is refused.
ScriptRunner::Answer ScriptRunner::DevTutorial(const Arguments& args) {
    if (args.size() != 1) {
        return std::nullopt;
    }
    TutorialManager* manager = TutorialManager::Instance();
    if (manager == nullptr) {
        return ScriptError("dev tutorial: no tutorial manager is loaded");
    }
    if (args[0] == "done") {
        manager->FinishAll();
        return nlohmann::ordered_json{{"ok", true}, {"tutorial", "done"}};
    }
    Tutorial* tutorial = manager->Find(args[0]);
    if (tutorial == nullptr) {
        return ScriptError("dev tutorial: no tutorial named \"" + args[0] + "\"");
    }
    if (tutorial->isDone) {
        return ScriptError("dev tutorial: " + args[0] + " is done");
    }
    // Must precede Activate, so a refused request leaves the tutorial's phases alone.
    if (manager->inTutorial) {
        return ScriptError("dev tutorial: " + std::string(manager->currentTutorial()->name()) +
                           " is running");
    }
    tutorial->Activate(); // its phases, built anew
    // The start can still be refused; only a successful one runs a frame and reports the phase.
    if (!manager->StartTutorial(*tutorial, 0)) {
        return ScriptError("dev tutorial: " + args[0] + " did not start");
    }
    RunFrames(1);
    return nlohmann::ordered_json{{"ok", true}, {"tutorial", args[0]}, {"phase", manager->phase()}};
}
