// Static names for state that lives in its owner: an event or a flag that the rest of the game
// reaches by the owner's class name ("MenuButtonsController::onMenuOpened") while the state
// itself is a member of the one live owner (`Owner::Instance()`) and dies with it. The names
// hold nothing themselves. With no live owner, connecting hears nothing (an empty connection),
// raising reaches no one, and a flag reads false.
#pragma once

#include "engine/core/event.h"

#include <cstddef>
#include <utility>

template <typename Owner, auto Member> class OwnedEvent {
public:
    template <typename Handler> [[nodiscard]] engine::Connection connect(Handler&& handler) const {
        if (Owner* owner = Owner::Instance()) {
            return (owner->*Member).connect(std::forward<Handler>(handler));
        }
        return {};
    }
    template <typename... Args> void publish(Args&&... args) const {
        if (Owner* owner = Owner::Instance()) {
            (owner->*Member).publish(std::forward<Args>(args)...);
        }
    }
    std::size_t subscriber_count() const {
        const Owner* owner = Owner::Instance();
        return owner != nullptr ? (owner->*Member).subscriber_count() : 0;
    }
};

template <typename Owner, auto Member> class OwnedFlag {
public:
    operator bool() const {
        const Owner* owner = Owner::Instance();
        return owner != nullptr && owner->*Member;
    }
};
