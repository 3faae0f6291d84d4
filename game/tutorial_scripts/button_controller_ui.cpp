// A main-screen button following the unlocked set.
#include "game/tutorial_scripts/button_controller_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/audio_manager.h"

void ButtonControllerUI::on_started() {
    if (auto* button = node().get_component<engine::ui::Button>()) {
        listening_ += button->on_click.connect([this] { PlaySound(); });
    }
    TutorialManager* manager = TutorialManager::Instance();
    if (manager == nullptr) {
        return; // no tutorials: every button stays as it was built
    }
    listening_ +=
        manager->onActiveButtonsChanged.connect([this](MainButtons buttons) { Apply(buttons); });
    Apply(manager->activeButtons());
}

void ButtonControllerUI::on_destroyed() {
    listening_.clear();
}

void ButtonControllerUI::PlaySound() const {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(kSound);
    }
}

void ButtonControllerUI::Apply(MainButtons buttons) {
    if (buttonType == MainButtons::None) {
        return; // a button no tutorial unlocks is always there
    }
    node().set_active(SharesButton(buttons, buttonType));
}
