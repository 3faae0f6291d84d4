// The scripts' shared trigger, waits, texts and phase shapes.
#include "game/tutorial_scripts/scripted_tutorial.h"

#include "game/board/items_manager.h"
#include "game/economy/gold_manager.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"

// Supplies what the scripts share: the start attempt, the text look-up, ready-made phases and
// checks of the board and levels. A trigger calls TryStart, a phase's begin action subscribes into
// `waiting`, the awaited event calls Advance, and the manager's NextPhase runs the end action that
// clears `waiting`.
void ScriptedTutorial::End() {
    trigger.clear();
    waiting.clear();
    Tutorial::End();
}

void ScriptedTutorial::TryStart() {
    TutorialManager* manager = Manager();
    if (manager != nullptr && manager->StartTutorial(*this, 0)) {
        // Kept when the start is refused because another tutorial runs, so a later event can try
        // again.
        trigger.clear();
    }
}

std::string ScriptedTutorial::Text(std::string_view id) const {
    if (LanguageManager* language = LanguageManager::Instance()) {
        return language->GetText(id);
    }
    return std::string(id);
}

Tutorial::Phase ScriptedTutorial::TextPhase(std::string_view id) const {
    Phase phase;
    phase.text = Text(id);
    return phase;
}

Tutorial::Phase ScriptedTutorial::PanelPhase(std::string_view target, std::string_view panel) {
    Phase phase;
    phase.target = std::string(target);
    phase.activeAction = [this, panel = std::string(panel)] {
        waiting += MenuButtonsController::onMenuOpenedInfo.connect(
            [this, panel](const std::string& opened) {
                if (opened == panel) {
                    Advance();
                }
            });
    };
    phase.deactiveAction = StopWaiting();
    return phase;
}

Tutorial::Phase ScriptedTutorial::ActionPhase(std::function<void()> action) {
    Phase phase;
    phase.activeAction = [action = std::move(action)] {
        if (action) {
            action();
        }
        // NextPhase is called without the check Advance makes, so `action` must not advance or
        // replace the tutorial itself.
        if (TutorialManager* manager = Manager()) {
            manager->NextPhase();
        }
    };
    return phase;
}

void ScriptedTutorial::Advance() const {
    TutorialManager* manager = Manager();
    // A callback that comes after this script has ended must not push another script's phase
    // forward.
    if (manager != nullptr && manager->currentTutorial() == this) {
        manager->NextPhase();
    }
}

bool ScriptedTutorial::BoardClear() {
    const MenuButtonsController* panels = MenuButtonsController::Instance();
    return panels != nullptr && !panels->isSomePanelOpened();
}

int ScriptedTutorial::MergeLevel() {
    const ItemsManager* items = ItemsManager::Instance();
    // Without an items manager the level is 0, below each minimum the scripts test.
    return items != nullptr ? items->currMergeLevel : 0;
}

int ScriptedTutorial::PlayerLevel() {
    const GoldManager* wallet = GoldManager::Instance();
    return wallet != nullptr ? wallet->GetLevel() : 0;
}
