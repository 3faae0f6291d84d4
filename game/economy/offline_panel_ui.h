// The offline-earnings panel, as the board and the merge hint reach it: whether it is shown, and
// the event raised when it opens. The game builds no such panel yet, so no scene has one and it
// is never open.
#pragma once

#include "engine/core/event.h"
#include "game/core/owned_state.h"
#include "game/core/scene_singleton.h"

class OfflinePanelUI : public SceneSingleton<OfflinePanelUI> {
    bool shown_ = false;
    engine::Event<> panelOpened_;

public:
    // Whether the live panel is shown, and its opening.
    static constexpr OwnedFlag<OfflinePanelUI, &OfflinePanelUI::shown_> opened{};
    static constexpr OwnedEvent<OfflinePanelUI, &OfflinePanelUI::panelOpened_> onPanelOpened{};

    // Shows the panel and raises onPanelOpened; hides it.
    void Open() {
        shown_ = true;
        panelOpened_.publish();
    }
    void Close() { shown_ = false; }
};
