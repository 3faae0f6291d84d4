// A text element of the interface: its string and colour. The back end draws it; headless
// records it, so tests read what the player would see. The string may carry rich-text markup
// (inline icons, colours, line breaks: rich_text.h); `runs` is what a renderer draws.
//
// A text with no canvas on its node or above it is a text in the world (a label over the board):
// it has no rectangle, so it is drawn centred on its node, one line `world_line_height` world
// units tall (times the node's world scale), among the sprites on `world_sorting_layer` at
// `world_order` (engine/scene/sprite.h, collect_sprites). On a canvas these three are unused.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/rich_text.h"

#include <string>
#include <vector>

namespace engine::ui {

// Where the lines of a text sit across its box.
enum class TextAlignment {
    Center,
    Left, // a list or a log: each line starts at the box's left edge
};

class Text final : public Component {
public:
    Text() = default;
    explicit Text(std::string text, Color color = Color::white())
        : text_(std::move(text)), color_(color) {}

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    const Color& color() const { return color_; }
    void set_color(Color color) { color_ = color; }
    // The string parsed into runs, in the text's colour outside colour tags.
    std::vector<TextRun> runs() const { return parse_rich_text(text_, color_); }
    TextAlignment alignment() const { return alignment_; }
    void set_alignment(TextAlignment alignment) { alignment_ = alignment; }
    // The picture its inline icons ("<sprite=0>") show; empty: the game's own (the gold coin).
    const std::string& inline_icon() const { return inline_icon_; }
    void set_inline_icon(std::string picture) { inline_icon_ = std::move(picture); }

    float world_line_height = 0.5f;
    std::string world_sorting_layer = "Effects";
    int world_order = 0;

private:
    std::string text_;
    Color color_ = Color::white();
    TextAlignment alignment_ = TextAlignment::Center;
    std::string inline_icon_;
};

} // namespace engine::ui
