// The `state` section of the tutorials.
#include "game/automation/state_writers.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial_scripts/tutorial_ui.h"

#include "engine/scene/scene_tree.h"

// Describes the running tutorial and its phase, the unlocked buttons and the finished tutorials
// from the manager, then what the overlay displays. The manager holds the intended text and the
// overlay the shown one, so "text" and "shownText" are separate keys.
void WriteTutorialState(const StateContext& context, nlohmann::ordered_json& document) {
    const TutorialManager* manager = TutorialManager::Instance();
    if (manager == nullptr) {
        return;
    }
    nlohmann::ordered_json section;
    const Tutorial* running = manager->currentTutorial();
    section["running"] = running != nullptr ? nlohmann::ordered_json(running->name()) : nullptr;
    section["phase"] = running != nullptr ? nlohmann::ordered_json(manager->phase()) : nullptr;
    // Without a current phase these four keys are absent, not null, unlike "running" and "phase"
    // above.
    if (const Tutorial::Phase* phase = manager->CurrentPhase()) {
        section["text"] = phase->text;
        section["target"] = phase->hasTarget() ? nlohmann::ordered_json(phase->target) : nullptr;
        section["merge"] = phase->merge;
        section["itemsCanBeDragged"] = phase->itemsCanBeDragged;
    }
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    // Walks the name table rather than the active set, so the names come out in the table's order
    // whatever order the buttons were unlocked in.
    for (const MainButtonName& each : kMainButtonNames) {
        if (SharesButton(manager->activeButtons(), each.button)) {
            buttons.push_back(each.name);
        }
    }
    section["unlockedButtons"] = std::move(buttons);
    nlohmann::ordered_json done = nlohmann::ordered_json::array();
    for (const auto& tutorial : manager->tutorials()) {
        if (tutorial->isDone) {
            done.push_back(tutorial->name());
        }
    }
    section["done"] = std::move(done);
    // Only the first overlay found is read; with none in the scene its three keys are left out. An
    // empty highlight name is written as null.
    const std::vector<TutorialUI*> overlays = context.engine.scenes().find_components<TutorialUI>();
    if (!overlays.empty()) {
        section["shownText"] = overlays.front()->shownText();
        section["revealing"] = overlays.front()->revealing();
        section["highlighted"] = overlays.front()->highlighted().empty()
                                     ? nlohmann::ordered_json(nullptr)
                                     : nlohmann::ordered_json(overlays.front()->highlighted());
    }
    document["tutorial"] = std::move(section);
}
