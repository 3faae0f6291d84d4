// The cover over the whole screen while a rewarded video is being fetched: the player waits for
// the video instead of playing on under it. It shows when a load starts and hides when the load
// ends, whether the video came or not.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

class LoadingPanelUI : public engine::Component {
public:
    // Set when the screen is assembled: the covering panel and its animated text.
    engine::Node* loadPanel = nullptr;
    engine::Node* loading = nullptr;

    void Show();
    void Hide();

protected:
    // Subscribes to the video's load events and starts hidden.
    void on_started() override;
    void on_destroyed() override;

private:
    void SetShown(bool shown);

    engine::Connections connections_;
};
