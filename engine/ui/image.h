// An image of the interface: a sprite by name, tinted by a colour, drawn whole or filled in
// part (a bar, a radial timer). The front end draws it; headless records it.
#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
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
    // Where the sprite starts, in sprite widths and heights: the sprite repeats, so the image
    // shows it shifted by that much and wrapped around (a scrolling background). Each part is
    // kept in [0, 1); a part that is not a finite number leaves that part as it was. Whole fill
    // only.
    Vec2 texture_offset() const { return texture_offset_; }
    void set_texture_offset(Vec2 offset) {
        const auto wrapped = [](float value, float previous) {
            if (!std::isfinite(value)) {
                return previous;
            }
            const float turn = value - std::floor(value);
            return turn < 1.0f ? turn : 0.0f; // a tiny negative value rounds up to 1
        };
        texture_offset_ = {wrapped(offset.x, texture_offset_.x),
                           wrapped(offset.y, texture_offset_.y)};
    }
    // The turn of the drawn picture about its rectangle's centre, degrees counter-clockwise (a
    // wheel). Whole fill without a texture offset only; layout and hit tests keep the rectangle.
    float rotation() const { return rotation_; }
    void set_rotation(float degrees) {
        if (std::isfinite(degrees)) {
            rotation_ = degrees;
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
    Vec2 texture_offset_;
    float rotation_ = 0.0f;
    bool raycast_target_ = true;
};

} // namespace engine::ui
