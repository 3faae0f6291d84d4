// An immediate-mode debug window: a component lists its widgets every frame (in its frame step)
// and learns at once whether a button was pressed or a field edited. The window's back end
// draws them with Dear ImGui over the game (platform/sdl/imgui_debug_gui.h); without a window
// the engine's recording one (recording_debug_gui.h) keeps the frame's widgets so that tests
// and scripts can read them, press buttons and type into fields.
//
// Labels may carry an id after "##" ("Add##friend-id"): only the text before it is shown, and
// the whole label tells apart widgets that show the same text. Positions and sizes are in
// window units from the window's top-left corner, y down.
#pragma once

#include "engine/core/geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DebugGui {
public:
    virtual ~DebugGui() = default;

    // Opens the window `title`: first at `position` with `size`, later where it was dragged
    // (by its top strip, `drag_strip` high). Every widget until end_window goes into it.
    virtual void begin_window(std::string_view title, ui::Vec2 position, ui::Vec2 size,
                              float drag_strip) = 0;
    virtual void end_window() = 0;

    // A scrolling region from the current line down to `bottom` (window units from the top).
    virtual void begin_region(std::string_view id, float bottom) = 0;
    virtual void end_region() = 0;

    // One line of text; `warning`: drawn in red.
    virtual void label(std::string_view text, bool warning = false) = 0;
    // A button; true in the frame it was pressed. `warning`: its text is drawn in red.
    virtual bool button(std::string_view label, bool warning = false) = 0;
    // A button or a line of text at a fixed place in the window.
    virtual bool button_at(std::string_view label, ui::Rect place) = 0;
    virtual void label_at(std::string_view text, ui::Rect place) = 0;
    // A one-line field editing `value`; true in the frame it changed. `secret`: shown masked.
    virtual bool text_field(std::string_view label, std::string& value, bool secret = false) = 0;
    // A row of toggles; the index chosen (`selected` while none is clicked).
    virtual int toolbar(std::string_view id, const std::vector<std::string>& names,
                        int selected) = 0;
    // The next widget goes on the same line as the last one.
    virtual void same_line() = 0;
    virtual void separator() = 0;
    // Whether the pointer is over the last widget.
    virtual bool hovered() = 0;

    // A table with these column headers, filled row by row until end_table.
    virtual void begin_table(std::string_view id, const std::vector<std::string>& headers) = 0;
    virtual void table_row(const std::vector<std::string>& cells) = 0;
    virtual void end_table() = 0;
};

// The text a label shows: what stands before "##".
std::string_view shown_text(std::string_view label);
// Whether `wanted` names the widget of `label`: its whole label, its shown text or its id after
// "##" (how tests and scripts name widgets).
bool names_widget(std::string_view wanted, std::string_view label);

} // namespace engine
