// The slider's value and range.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Keeps a value inside a range. Both setters and set_range go through assign, which clamps and
// reports a change, so the event follows only a real one.
float Slider::normalized_value() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::set_value(float value) {
    if (assign(value)) {
        on_value_changed.publish(value_);
    }
}

void Slider::set_value_without_notify(float value) {
    assign(value);
}

void Slider::set_range(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) {
        return;
    }
    min_ = min;
    // Keeps min_ <= max_, which std::clamp in assign requires: 5 to 2 becomes 5 to 5.
    max_ = std::max(min, max);
    set_value(value_);
}

bool Slider::assign(float value) {
    if (std::isnan(value)) {
        return false;
    }
    const float clamped = std::clamp(value, min_, max_);
    if (clamped == value_) {
        return false;
    }
    value_ = clamped;
    return true;
}

} // namespace engine::ui
