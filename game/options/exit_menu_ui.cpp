// The exit prompt's two answers.
#include "game/options/exit_menu_ui.h"

#include "engine/engine.h"
#include "game/ui/menu_buttons_controller.h"
#include "game/ui/resource_manager.h"

// Both answers look up their target on each press and do nothing when it is missing; quitting and
// hiding the prompt are left to that target.
void ExitMenuUI::QuitFlorimbo() {
    if (ResourceManager* resources = ResourceManager::Required(engine())) {
        resources->QuitApplication();
    }
}

void ExitMenuUI::CloseExitMenu() {
    if (MenuButtonsController* controller = MenuButtonsController::Required(engine())) {
        controller->HidePanel(kPanel);
    }
}
