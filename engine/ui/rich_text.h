// Rich text: the markup that texts of the interface carry, parsed into runs a renderer draws in
// order. Understood:
//   "<sprite=N>"                inline icon N of the text's icon set
//   "<color=#RRGGBB>" ... "</color>" (also #RRGGBBAA; nested; an unclosed colour runs to the end)
//   a line break: "\n", "\r\n" or "<br>"
// Anything else that looks like a tag is drawn as it is written; a stray "</color>" is dropped.
#pragma once

#include "engine/core/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct TextRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text; // Text runs
    int sprite = -1;  // Sprite runs
    Color color;      // Text and Sprite runs

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs of `text`, drawn in `base` colour outside colour tags. Neighbouring text of one
// colour is one run.
std::vector<TextRun> parse_rich_text(std::string_view text, Color base);

// "#RRGGBB" or "#RRGGBBAA" (either case), or nothing.
std::optional<Color> parse_hex_color(std::string_view text);

} // namespace engine::ui
