// The gold counter's sun icon: it pulses (trigger "Change") whenever arriving gold raises the
// shown balance.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <string_view>

namespace engine {
class Animator;
}

class SunAnimationController : public engine::Component {
public:
    static constexpr std::string_view kTrigger = "Change";

    engine::Animator* sunAnimator = nullptr;

protected:
    void on_started() override;
    void on_destroyed() override;

private:
    engine::Connection onFakeCoins_;
};
