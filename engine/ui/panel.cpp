// Showing and hiding panels.
#include "engine/ui/panel.h"

#include "engine/scene/node.h"

namespace engine::ui {

// Keeps no shown flag of its own: it writes and reads the node's active state.
void Panel::set_shown(bool shown) {
    node().set_active(shown);
}

bool Panel::shown() const {
    return node().active_self();
}

bool Panel::visible() const {
    return node().active_in_hierarchy();
}

} // namespace engine::ui
