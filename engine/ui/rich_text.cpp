// Parsing rich-text markup.
#include "engine/ui/rich_text.h"

#include <charconv>

namespace engine::ui {
namespace {

// Turns markup into runs in a single pass. Parser::run splits the text at line breaks and angle
// brackets, and its helpers append runs in the colour on top of a stack. A bracket that opens no
// understood tag becomes plain text and scanning resumes right after it, so what follows is still
// parsed. A Parser serves one text, because run moves its runs out.
std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// The whole string must be one number that fits an int: "12x", an empty string or an overflow
// gives nothing, and the tag is then drawn as written.
std::optional<int> sprite_index(std::string_view digits) {
    int index = 0;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return index;
}

class Parser {
public:
    explicit Parser(Color base) : colors_{base} {}

    std::vector<TextRun> run(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            const char c = text[at];
            if (c == '\n') {
                line_break();
                ++at;
            } else if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                line_break();
                at += 2;
            } else if (c == '<') {
                const std::size_t close = text.find('>', at);
                // Only the bracket itself is emitted on failure. "a<b>" yields "a", "<" and "b>",
                // which literal joins into one run.
                if (close == std::string_view::npos || !tag(text.substr(at + 1, close - at - 1))) {
                    literal("<");
                    ++at;
                } else {
                    at = close + 1;
                }
            } else {
                // Searching from at + 1 guarantees progress when the current character is a lone
                // '\r', which is kept as text.
                const std::size_t next = text.find_first_of("\r\n<", at + 1);
                const std::size_t end = next == std::string_view::npos ? text.size() : next;
                literal(text.substr(at, end - at));
                at = end;
            }
        }
        return std::move(runs_);
    }

private:
    // Applies a tag (without its angle brackets); false when it is not one we understand.
    bool tag(std::string_view inner) {
        if (inner == "br") {
            line_break();
            return true;
        }
        if (inner == "/color") {
            // The base colour at the bottom is not popped, so colors_.back() stays valid after
            // stray closing tags.
            if (colors_.size() > 1) {
                colors_.pop_back();
            }
            return true;
        }
        constexpr std::string_view kColor = "color=";
        if (inner.starts_with(kColor)) {
            if (auto color = parse_hex_color(inner.substr(kColor.size()))) {
                colors_.push_back(*color);
                return true;
            }
            return false;
        }
        constexpr std::string_view kSprite = "sprite=";
        if (inner.starts_with(kSprite)) {
            if (auto index = sprite_index(inner.substr(kSprite.size()))) {
                runs_.push_back({TextRun::Kind::Sprite, {}, *index, colors_.back()});
                return true;
            }
        }
        return false;
    }

    void literal(std::string_view text) {
        // Only the last run can grow, so a sprite or line break between two texts keeps them apart
        // even in one colour.
        if (!runs_.empty() && runs_.back().kind == TextRun::Kind::Text &&
            runs_.back().color == colors_.back()) {
            runs_.back().text += text;
        } else {
            runs_.push_back({TextRun::Kind::Text, std::string(text), -1, colors_.back()});
        }
    }

    void line_break() { runs_.push_back({TextRun::Kind::LineBreak, {}, -1, colors_.back()}); }

    std::vector<Color> colors_;
    std::vector<TextRun> runs_;
};

} // namespace

std::optional<Color> parse_hex_color(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        return std::nullopt;
    }
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // i + 1 skips the '#', and each pair fills one channel: "#FF8000" gives 255/255, 128/255 and
    // 0.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto high = hex_digit(text[i + 1]);
        const auto low = hex_digit(text[i + 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextRun> parse_rich_text(std::string_view text, Color base) {
    return Parser(base).run(text);
}

} // namespace engine::ui
