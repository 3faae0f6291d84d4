// Fits its node's rectangle to the device's safe area: the anchors become the safe area's
// corners as fractions of the screen, with no offsets. It fits when it is created and again
// whenever the screen or its safe area changes (a resized window, a rotated phone). The node
// needs a RectTransform, laid out on a canvas that covers the screen.
#pragma once

#include "engine/device/screen.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine::ui {

class SafeAreaFitter : public Component {
public:
    // Fits now.
    void fit();

protected:
    void on_created() override { fit(); }
    void on_frame(double dt) override;

private:
    std::optional<ScreenMetrics> fitted_;
};

} // namespace engine::ui
