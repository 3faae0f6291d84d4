// The reference-resolution scaler of a canvas: the interface is authored for one screen size,
// and on another screen it is scaled to match the width, the height, or a blend of both
// (`match` 0 is width, 1 is height), blended in log space so that halving one side and
// doubling the other at 0.5 keeps the scale at 1.
#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace engine::ui {

class ScreenScaler : public Component {
public:
    explicit ScreenScaler(Vec2 reference_resolution = {1080.0f, 1920.0f}, float match = 0.0f);

    // The scale of canvas units to pixels on a screen of `screen` pixels; 1 for sizes that are
    // not above 0.
    static float scale_factor_for(Vec2 screen, Vec2 reference, float match);

    Vec2 reference_resolution() const { return reference_; }
    void set_reference_resolution(Vec2 reference) { reference_ = reference; }
    float match() const { return match_; }
    // Clamped to [0, 1].
    void set_match(float match);

    // The scale on the device's screen.
    float scale_factor() const;

private:
    Vec2 reference_;
    float match_ = 0.0f;
};

} // namespace engine::ui
