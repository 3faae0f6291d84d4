// A slider: a value kept within [min, max] (0 to 1 unless set), raising `on_value_changed`
// whenever the value actually changes.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine::ui {

class Slider : public Component {
public:
    Event<float> on_value_changed;

    float value() const { return value_; }
    float min_value() const { return min_; }
    float max_value() const { return max_; }
    // Where the value stands between min and max, in [0, 1]; 0 when they are equal.
    float normalized_value() const;

    // Clamped to the range; not-a-number is ignored.
    void set_value(float value);
    // The same, without raising the event (a screen redrawing what it shows).
    void set_value_without_notify(float value);
    // A max below min becomes min; the value is clamped into the new range (and the event
    // raised if that moved it).
    void set_range(float min, float max);

    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable) { interactable_ = interactable; }

private:
    // Sets the clamped value; says whether it changed.
    bool assign(float value);

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool interactable_ = true;
};

} // namespace engine::ui
