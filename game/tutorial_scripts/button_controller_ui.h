// A main-screen button: shown only while the tutorial manager's unlocked buttons include its own
// flag (a button without a flag is always shown), and chirping "Colibri" when pressed.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/tutorial/main_buttons.h"

#include <string_view>

class ButtonControllerUI : public engine::Component {
public:
    static constexpr std::string_view kSound = "Colibri";

    explicit ButtonControllerUI(MainButtons type) : buttonType(type) {}

    MainButtons buttonType;

    void PlaySound() const;
    // Shown when `buttons` holds this button's flag, else hidden.
    void Apply(MainButtons buttons);

protected:
    void on_started() override;
    void on_destroyed() override;

private:
    engine::Connections listening_;
};
