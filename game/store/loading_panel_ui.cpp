// The cover shown while a rewarded video loads.
#include "game/store/loading_panel_ui.h"

#include "engine/scene/node.h"
#include "game/store/google_ads_manager.h"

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
    if (loadPanel != nullptr) {
        loadPanel->set_active(true);
    }
    if (loading != nullptr) {
        loading->set_active(true);
    }
}

void LoadingPanelUI::Hide() {
    if (loadPanel != nullptr) {
        loadPanel->set_active(false);
    }
    if (loading != nullptr) {
        loading->set_active(false);
    }
}
