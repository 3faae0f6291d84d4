// The rating panel: the highest plant's picture, and the two answers.
#include "game/options/rate_menu_ui.h"

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "game/board/items_manager.h"
#include "game/social/server_manager.h"
#include "game/ui/menu_buttons_controller.h"

void RateMenuUI::RefreshIcon() {
    const ItemsManager* items = ItemsManager::Instance();
    if (icon == nullptr || items == nullptr) {
        return;
    }
    if (const ItemsManager::Item* highest = items->getCurrentItem()) {
        icon->set_sprite(highest->graphic.sprite);
    }
}

void RateMenuUI::Rate() {
    if (ServerManager* profile = ServerManager::Required(engine())) {
        profile->RateApp();
    }
    Close();
}

void RateMenuUI::NotNow() {
    if (ServerManager* profile = ServerManager::Required(engine())) {
        profile->NotRateApp();
    }
    Close();
}

void RateMenuUI::Close() {
    MenuButtonsController* controller = MenuButtonsController::Required(engine());
    if (controller == nullptr) {
        return;
    }
    // The one screen answers to both names: whichever of them opened it closes.
    for (const std::string_view name : {kPanel, kTutorialPanel}) {
        if (controller->isPanelOpened(name)) {
            controller->HidePanel(name);
        }
    }
}
