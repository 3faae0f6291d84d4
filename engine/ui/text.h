// A text element of the interface: its string and colour. The back end draws it; headless
// records it, so tests read what the player would see.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <string>

namespace engine::ui {

class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string text, Color color = Color::white())
        : text_(std::move(text)), color_(color) {}

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    const Color& color() const { return color_; }
    void set_color(Color color) { color_ = color; }

private:
    std::string text_;
    Color color_ = Color::white();
};

} // namespace engine::ui
