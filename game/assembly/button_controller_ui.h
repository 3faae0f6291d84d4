// One main-screen button: the tutorial flag it answers to, and the hummingbird's chirp when it
// is pressed. Until the tutorials unlock buttons one by one, every button is shown.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "game/tutorial/main_buttons.h"
#include "game/ui/audio_manager.h"

#include <string_view>

class ButtonControllerUI : public engine::Component {
public:
    static constexpr std::string_view kSound = "Colibri";

    explicit ButtonControllerUI(MainButtons type) : buttonType(type) {}

    MainButtons buttonType = MainButtons::None;

    void PlaySound() {
        if (AudioManager* audio = AudioManager::Required(engine())) {
            audio->Play(kSound);
        }
    }

protected:
    void on_created() override {
        if (auto* button = node().get_component<engine::ui::Button>()) {
            pressed_ = button->on_click.connect([this] { PlaySound(); });
        }
    }

private:
    engine::Connection pressed_;
};
