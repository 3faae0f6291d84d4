// The debug window without a screen: each frame's widgets are kept as a list (the last frame's
// stays readable until the next one begins), and a test or a script presses a button, hovers a
// widget or types into a field; the press and the typing take effect the next time the widget
// is listed, as a click would.
#pragma once

#include "engine/debug/debug_gui.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class RecordingDebugGui final : public DebugGui {
public:
    enum class Kind { Window, Label, Button, Field, Toolbar, TableHeader, TableRow, Separator };

    struct Widget {
        Kind kind = Kind::Label;
        std::string label; // the whole label, "##" id included
        std::string value; // a field's text, the toolbar's chosen name, a row's cells
        bool warning = false;
        bool secret = false;
    };

    // Starts a new frame's list when the frame number changed.
    void begin_frame(std::uint64_t frame);

    void begin_window(std::string_view title, ui::Vec2 position, ui::Vec2 size,
                      float drag_strip) override;
    void end_window() override {}
    void begin_region(std::string_view, float) override {}
    void end_region() override {}
    void label(std::string_view text, bool warning) override;
    bool button(std::string_view label, bool warning) override;
    bool button_at(std::string_view label, ui::Rect place) override;
    void label_at(std::string_view text, ui::Rect place) override;
    bool text_field(std::string_view label, std::string& value, bool secret) override;
    int toolbar(std::string_view id, const std::vector<std::string>& names, int selected) override;
    void same_line() override {}
    void separator() override;
    bool hovered() override;
    void begin_table(std::string_view id, const std::vector<std::string>& headers) override;
    void table_row(const std::vector<std::string>& cells) override;
    void end_table() override {}

    // Widgets are named by their whole label, their shown text or their id after "##".
    // The next listing of the button (or toolbar entry) named `label` reports a press.
    void press(std::string label);
    // The next listing of the field named `label` takes `text` as typed.
    void type(std::string label, std::string text);
    // The pointer rests on the widget named `label`; empty: on none.
    void hover(std::string label) { hovered_label_ = std::move(label); }

    // The widgets of the last frame listed, in order.
    const std::vector<Widget>& widgets() const { return widgets_; }
    // The first listed widget of `kind` named `label`; none if absent.
    const Widget* find(Kind kind, std::string_view label) const;
    // The shown texts of every label of the last frame, in order.
    std::vector<std::string> texts() const;
    // Whether a press or typing waits for its widget.
    bool pending() const { return pressed_.has_value() || typed_.has_value(); }

private:
    Widget& add(Kind kind, std::string_view label);

    std::vector<Widget> widgets_;
    std::uint64_t frame_ = 0;
    std::optional<std::string> pressed_;
    std::optional<std::pair<std::string, std::string>> typed_;
    std::string hovered_label_;
};

} // namespace engine
