// The one pointer (mouse, or the first finger on a touch screen) delivered to the interface's
// elements (engine/ui): a press and release on the same button clicks it; a slider follows the
// pointer from the press on; a scroll view scrolls by the wheel and by dragging its content (a
// drag that moves a scroll view does not click the button it started on); a press on an input
// field starts editing it, with typed text, backspace and enter, and a press elsewhere ends the
// edit. Elements are found afresh at every event (topmost first, as the hit tests order them),
// so nothing is kept across frames that a scene change could destroy, except the field being
// edited, which is looked up in the tree before each use.
#pragma once

#include "engine/core/geometry.h"

#include <functional>
#include <string_view>

namespace engine {
class SceneTree;
}

namespace engine::ui {
class InputField;
}

namespace sdl {

class PointerRouter {
public:
    // Screen pixels from the bottom-left corner, y up.
    void press(engine::SceneTree& tree, engine::ui::Vec2 point);
    void move(engine::SceneTree& tree, engine::ui::Vec2 point);
    void release(engine::SceneTree& tree, engine::ui::Vec2 point);
    // Wheel notches: positive scrolls up (towards the top of the content).
    void wheel(engine::SceneTree& tree, engine::ui::Vec2 point, float notches);

    void type(engine::SceneTree& tree, std::string_view text);
    void backspace(engine::SceneTree& tree);
    void enter(engine::SceneTree& tree);

    bool pressed() const { return pressed_; }
    // The field being edited, when it is still in the tree.
    engine::ui::InputField* editing(const engine::SceneTree& tree) const;

    // Called with true when editing starts and false when it ends (the window turns text input
    // on and off).
    std::function<void(bool)> on_text_input;

    // How far (pixels) the pointer moves before a drag scrolls instead of clicking.
    static constexpr float kDragThreshold = 12.0f;
    // Canvas units scrolled per wheel notch.
    static constexpr float kWheelStep = 80.0f;

private:
    void stop_editing(engine::SceneTree& tree);

    bool pressed_ = false;
    bool scrolling_ = false;
    engine::ui::Vec2 press_point_;
    engine::ui::Vec2 last_point_;
    engine::ui::InputField* editing_ = nullptr;
};

} // namespace sdl
