// The exit prompt ("Exit"): one button quits the game through the resource manager (records are
// saved as on every quit), the other hides the prompt.
#pragma once

#include "engine/scene/component.h"

#include <string_view>

class ExitMenuUI : public engine::Component {
public:
    static constexpr std::string_view kPanel = "Exit";

    void QuitFlorimbo();
    void CloseExitMenu();
};
