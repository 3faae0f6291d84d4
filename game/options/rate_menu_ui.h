// The rating panel ("Rate", "RatePanel"): each showing puts the picture of the player's highest
// plant on its icon; its buttons rate the game in the store or decline, and the back key hides
// "Rate".
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string_view>

namespace engine::ui {
class Image;
}

class RateMenuUI : public engine::Component {
public:
    static constexpr std::string_view kPanel = "Rate";
    static constexpr std::string_view kTutorialPanel = "RatePanel";

    // Set when the panel is built.
    engine::ui::Image* icon = nullptr;

    // The rate button: the store page opens, and the panel closes.
    void Rate();
    // The "later" button: one more decline, and the panel closes.
    void NotNow();
    // The picture of the highest plant reached.
    void RefreshIcon();

protected:
    void on_enabled() override { RefreshIcon(); }

private:
    void Close();
};
