// A one-line input field: its text, kept within a limit of characters (code points of UTF-8,
// so that a name with accents is never cut in the middle of a letter; 0: no limit), with
// `on_value_changed` as the text changes and `on_end_edit` when the player is done editing.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

class InputField : public Component {
public:
    Event<const std::string&> on_value_changed;
    Event<const std::string&> on_end_edit;

    const std::string& text() const { return text_; }
    // Cut to the limit.
    void set_text(std::string text);
    // What the player types: added at the end, as far as the limit allows.
    void type(std::string_view typed);
    // The player leaves the field (enter, or a touch elsewhere).
    void end_edit();

    std::size_t character_limit() const { return limit_; }
    // Also cuts the text now when it is longer.
    void set_character_limit(std::size_t limit);

    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable) { interactable_ = interactable; }

private:
    std::string text_;
    std::size_t limit_ = 0;
    bool interactable_ = true;
};

// The first `count` code points of UTF-8 text (all of it when shorter).
std::string_view first_code_points(std::string_view text, std::size_t count);

} // namespace engine::ui
