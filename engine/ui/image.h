// An image of the interface: a sprite by name, tinted by a colour, drawn whole or filled in
// part (a bar, a radial timer). The front end draws it; headless records it.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::ui {

enum class ImageFill {
    Whole,      // the whole sprite, whatever the fill amount
    Horizontal, // from the left edge
    Vertical,   // from the bottom edge
    Radial,     // clockwise from the top
};

class Image : public Component {
public:
    Image() = default;
    explicit Image(std::string sprite, Color color = Color::white())
        : sprite_(std::move(sprite)), color_(color) {}

    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string sprite) { sprite_ = std::move(sprite); }
    const Color& color() const { return color_; }
    void set_color(Color color) { color_ = color; }
    ImageFill fill() const { return fill_; }
    void set_fill(ImageFill fill) { fill_ = fill; }
    // The part drawn by a filled image, in [0, 1].
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount) {
        if (!std::isnan(amount)) {
            fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
        }
    }
    // Whether the pointer stops at this image (hit_test.h).
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool target) { raycast_target_ = target; }

private:
    std::string sprite_;
    Color color_ = Color::white();
    ImageFill fill_ = ImageFill::Whole;
    float fill_amount_ = 1.0f;
    bool raycast_target_ = true;
};

} // namespace engine::ui
