// A button: raises `on_click` when clicked while it can be used (its node active, the button
// enabled and interactable). `press_button` is how automation and tests press one by its
// node's name.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <string>
#include <string_view>

namespace engine {
class SceneTree;
}

namespace engine::ui {

class Button : public Component {
public:
    Event<> on_click;

    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable) { interactable_ = interactable; }
    // Active, enabled and interactable.
    bool usable() const;
    // Raises `on_click` when usable; says whether it did.
    bool click();

private:
    bool interactable_ = true;
};

// The outcome of pressing a button by name: pressed, or why not.
struct ButtonPress {
    bool pressed = false;
    std::string error;
    explicit operator bool() const { return pressed; }
};

// Clicks the first usable button on a node named `name` (kept scene first, depth first). When
// there is none, says why: no such button, only inactive ones, or only ones not interactable.
ButtonPress press_button(SceneTree& tree, std::string_view name);

} // namespace engine::ui
