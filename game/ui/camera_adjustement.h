// Adapts the main interface and the board camera to the screen's shape, once, when it is
// created (tall_screen.h):
//   tall      the rectangles of `notchedObjects` move down by the top inset and those of
//             `notchedObjectsBottom` up by the bottom inset; the interface scaler matches the
//             width; the main camera's orthographic size becomes 10.26
//   wide      the interface scaler matches the height; the orthographic size becomes 9.6
//   standard  (exactly 9:16) the assembled settings stay
// "Adjustement" is kept on purpose: the game's design and its log lines name it so.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine::ui {
class RectTransform;
class ScreenScaler;
} // namespace engine::ui

class CameraAdjustement : public engine::Component {
public:
    static constexpr float kTallOrthographicSize = 10.26f;
    static constexpr float kWideOrthographicSize = 9.6f;

    // Set when the screen is assembled; each may be left out.
    engine::ui::ScreenScaler* mainScaler = nullptr;
    std::vector<engine::ui::RectTransform*> notchedObjects;
    std::vector<engine::ui::RectTransform*> notchedObjectsBottom;

protected:
    void on_created() override;

private:
    void AdjustTall();
    void AdjustWide();
    void SetOrthographicSize(float size);
};
