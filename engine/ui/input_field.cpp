// The input field's text and limit.
#include "engine/ui/input_field.h"

namespace engine::ui {

// Limits text by whole code points and announces changes; typing and a new limit both go through
// set_text, so the cut and the event follow one path.
std::string_view first_code_points(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // UTF-8 continuation bytes are 10xxxxxx. For bytes C3 A9 61 and count 1, the cut falls at
        // 2, after the whole letter.
        const bool continues = (byte & 0xC0u) == 0x80u;
        if (!continues) {
            if (seen == count) {
                return text.substr(0, at);
            }
            ++seen;
        }
    }
    return text;
}

void InputField::set_text(std::string text) {
    if (limit_ > 0) {
        text.resize(first_code_points(text, limit_).size());
    }
    // Compared after the cut, so typing into a full field publishes nothing.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    on_value_changed.publish(text_);
}

void InputField::type(std::string_view typed) {
    set_text(text_ + std::string(typed));
}

void InputField::end_edit() {
    on_end_edit.publish(text_);
}

void InputField::set_character_limit(std::size_t limit) {
    limit_ = limit;
    set_text(text_);
}

} // namespace engine::ui
