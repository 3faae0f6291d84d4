// The recorded debug window.
#include "engine/debug/recording_debug_gui.h"

#include <algorithm>

namespace engine {
// Each recorded widget is appended to one list, while a waiting press or typed text is matched
// against the labels as they are listed. The first match uses the request up; one that matches
// nothing stays pending across frames. begin_frame needs a new number before each frame's widgets,
// or they pile up behind the previous ones. The queries read the same list, so they see only what
// has been listed so far.
bool names_widget(std::string_view wanted, std::string_view label) {
    if (wanted == label || wanted == shown_text(label)) {
        return true;
    }
    // For "Add##friend-id" the id is "friend-id"; a label without the mark has no id to match.
    const std::size_t mark = label.find("##");
    return mark != std::string_view::npos && wanted == label.substr(mark + 2);
}

std::string_view shown_text(std::string_view label) {
    const std::size_t mark = label.find("##");
    return mark == std::string_view::npos ? label : label.substr(0, mark);
}

void RecordingDebugGui::begin_frame(std::uint64_t frame) {
    // A repeated number keeps the list, so several callers can add to the same frame.
    if (frame != frame_) {
        frame_ = frame;
        widgets_.clear();
    }
}

// The reference holds only until the next add, which may move the list's storage.
RecordingDebugGui::Widget& RecordingDebugGui::add(Kind kind, std::string_view label) {
    Widget& widget = widgets_.emplace_back();
    widget.kind = kind;
    widget.label = std::string(label);
    return widget;
}

void RecordingDebugGui::begin_window(std::string_view title, ui::Vec2, ui::Vec2, float) {
    add(Kind::Window, title);
}

void RecordingDebugGui::label(std::string_view text, bool warning) {
    add(Kind::Label, text).warning = warning;
}

bool RecordingDebugGui::button(std::string_view label, bool warning) {
    add(Kind::Button, label).warning = warning;
    if (pressed_ && names_widget(*pressed_, label)) {
        // Cleared at once, so a second button with the same name in this frame does not report the
        // press too.
        pressed_.reset();
        return true;
    }
    return false;
}

bool RecordingDebugGui::button_at(std::string_view label, ui::Rect) {
    return button(label, false);
}

void RecordingDebugGui::label_at(std::string_view text, ui::Rect) {
    label(text, false);
}

bool RecordingDebugGui::text_field(std::string_view label, std::string& value, bool secret) {
    bool changed = false;
    if (typed_ && names_widget(typed_->first, label)) {
        // Compared before the move below empties the typed text. Typing what the field already
        // holds uses up the request but reports no change.
        changed = value != typed_->second;
        value = std::move(typed_->second);
        typed_.reset();
    }
    // Recorded after the typing is applied, so the list shows the new text.
    Widget& widget = add(Kind::Field, label);
    widget.value = value;
    widget.secret = secret;
    return changed;
}

int RecordingDebugGui::toolbar(std::string_view id, const std::vector<std::string>& names,
                               int selected) {
    int chosen = selected;
    if (pressed_) {
        // Entries are compared by their exact names, without the "##" rules. A press that names no
        // entry is left for a later widget.
        const auto at = std::find(names.begin(), names.end(), *pressed_);
        if (at != names.end()) {
            chosen = static_cast<int>(at - names.begin());
            pressed_.reset();
        }
    }
    Widget& widget = add(Kind::Toolbar, id);
    // An index outside the names, such as -1 for no choice, is returned unchanged and leaves the
    // recorded value empty.
    if (chosen >= 0 && chosen < static_cast<int>(names.size())) {
        widget.value = names[static_cast<std::size_t>(chosen)];
    }
    return chosen;
}

void RecordingDebugGui::separator() {
    add(Kind::Separator, "");
}

bool RecordingDebugGui::hovered() {
    // The last record stands for the last widget, so this must be asked before another one is
    // listed.
    return !widgets_.empty() && !hovered_label_.empty() &&
           names_widget(hovered_label_, widgets_.back().label);
}

void RecordingDebugGui::begin_table(std::string_view id, const std::vector<std::string>& headers) {
    Widget& widget = add(Kind::TableHeader, id);
    for (const std::string& header : headers) {
        // The headers "Name" and "Id" become "Name | Id".
        widget.value += (widget.value.empty() ? "" : " | ") + header;
    }
}

void RecordingDebugGui::table_row(const std::vector<std::string>& cells) {
    Widget& widget = add(Kind::TableRow, "");
    for (const std::string& cell : cells) {
        widget.value += (widget.value.empty() ? "" : " | ") + cell;
    }
}

void RecordingDebugGui::press(std::string label) {
    // There is one slot, so a second press before the first is used replaces it.
    pressed_ = std::move(label);
}

void RecordingDebugGui::type(std::string label, std::string text) {
    typed_ = std::make_pair(std::move(label), std::move(text));
}

// The pointer is good only until the list next changes.
const RecordingDebugGui::Widget* RecordingDebugGui::find(Kind kind, std::string_view label) const {
    for (const Widget& widget : widgets_) {
        if (widget.kind == kind && names_widget(label, widget.label)) {
            return &widget;
        }
    }
    return nullptr;
}

std::vector<std::string> RecordingDebugGui::texts() const {
    std::vector<std::string> texts;
    for (const Widget& widget : widgets_) {
        if (widget.kind == Kind::Label) {
            texts.emplace_back(shown_text(widget.label));
        }
    }
    return texts;
}

} // namespace engine
