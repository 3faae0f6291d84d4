// The cover shown while a rewarded video loads.
#include "game/store/loading_panel_ui.h"

#include "engine/scene/node.h"
#include "game/store/google_ads_manager.h"

#include <initializer_list>

// Covers the screen with its two nodes while the ads manager loads a video. Starting subscribes to
// the three load events and then hides the cover, even without a manager; destruction drops the
// subscriptions, whose handlers hold this object. A null node is skipped.
void LoadingPanelUI::on_started() {
    if (GoogleAdsManager* video = GoogleAdsManager::Required(engine())) {
        connections_ += video->onVideoIsBeingLoaded.connect([this] { Show(); });
        connections_ += video->onVideoLoaded.connect([this] { Hide(); });
        connections_ += video->onVideoFailedLoaded.connect([this] { Hide(); });
    }
    Hide();
}

void LoadingPanelUI::on_destroyed() {
    connections_.clear();
}

void LoadingPanelUI::Show() {
    SetShown(true);
}

void LoadingPanelUI::Hide() {
    SetShown(false);
}

void LoadingPanelUI::SetShown(bool shown) {
    for (engine::Node* node : {loadPanel, loading}) {
        if (node != nullptr) {
            node->set_active(shown);
        }
    }
}
