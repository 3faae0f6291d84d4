// The offline-earnings panel, as the board and the merge hint reach it: whether it is shown, and
// the event raised when it opens. The game has no such panel, so it is never open.
#pragma once

#include "engine/core/event.h"

class OfflinePanelUI {
public:
    // Whether the offline-earnings panel is shown.
    static inline bool opened = false;
    static inline engine::Event<> onPanelOpened;
};
