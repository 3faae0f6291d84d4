// A panel: a screen of the interface that is shown and hidden as a whole (its node's active
// flag). While shown, and if it blocks the pointer, its rectangle counts as being over the
// interface (hit_test.h), so the board under it ignores touches.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {

class Panel : public Component {
public:
    bool blocks_pointer = true;

    void show() { set_shown(true); }
    void hide() { set_shown(false); }
    void set_shown(bool shown);
    // Its own flag, whatever its parents are.
    bool shown() const;
    // Shown, and every parent shown too.
    bool visible() const;
};

} // namespace engine::ui
