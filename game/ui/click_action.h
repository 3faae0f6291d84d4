// Runs an action when the button on its node is clicked; the subscription lives as long as the
// button's node. For the screens' buttons that call one thing and need no component of their own.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"

#include <functional>
#include <utility>

class ClickAction : public engine::Component {
public:
    explicit ClickAction(std::function<void()> action) : action_(std::move(action)) {}

protected:
    void on_created() override {
        if (auto* button = node().get_component<engine::ui::Button>()) {
            clicked_ = button->on_click.connect([this] { action_(); });
        }
    }

private:
    std::function<void()> action_;
    engine::Connection clicked_;
};
