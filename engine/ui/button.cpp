// Buttons, and pressing one by name.
#include "engine/ui/button.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace engine::ui {

// Gates a button's click event on its being usable, and finds and presses a button by its node's
// name. press_button searches the tree, clicks the first usable match and otherwise explains the
// failure from what it saw on the way.
bool Button::usable() const {
    return interactable_ && is_active_and_enabled();
}

bool Button::click() {
    if (!usable()) {
        return false;
    }
    on_click.publish();
    return true;
}

ButtonPress press_button(SceneTree& tree, std::string_view name) {
    Button* usable = nullptr;
    bool found = false;
    bool found_active = false;
    tree.for_each_node([&](Node& node) {
        // The callback cannot end the walk, so once a button is found the remaining nodes are
        // skipped here.
        if (usable != nullptr || node.name() != name) {
            return;
        }
        for (const auto& component : node.components()) {
            auto* button = dynamic_cast<Button*>(component.get());
            if (button == nullptr) {
                continue;
            }
            found = true;
            found_active = found_active || button->is_active_and_enabled();
            if (button->usable()) {
                usable = button;
                return;
            }
        }
    });
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (usable != nullptr) {
        // Clicked only after the walk, so that on_click handlers do not run while the tree is
        // being traversed.
        usable->click();
        return {true, {}};
    }
    if (!found) {
        return {false, "no button named " + quoted};
    }
    // One active match is enough to get past this, even if other buttons of that name are
    // inactive.
    if (!found_active) {
        return {false, "the button " + quoted + " is not active"};
    }
    return {false, "the button " + quoted + " is not interactable"};
}

} // namespace engine::ui
