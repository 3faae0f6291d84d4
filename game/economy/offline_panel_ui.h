// The offline-earnings panel, as the board and the merge hint reach it: whether it is shown, and
// the event raised when it opens. Until the panel is built it is never open; the real panel
// replaces this file under the same names.
#pragma once

#include "engine/core/event.h"

class OfflinePanelUI {
public:
    // Whether the offline-earnings panel is shown.
    static inline bool opened = false;
    static inline engine::Event<> onPanelOpened;
};
