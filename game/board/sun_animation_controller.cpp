// The gold counter's icon reacting to arriving gold.
#include "game/board/sun_animation_controller.h"

#include "engine/animation/animator.h"
#include "game/economy/gold_manager.h"

// Fires the icon's animator trigger for each fake-coin event of type Gold. The handler captures
// this component, so the connection made at start is cut on destruction.
void SunAnimationController::on_started() {
    if (GoldManager* gold = GoldManager::Required(engine())) {
        onFakeCoins_ = gold->onFakeCoinsAdded.connect([this](CoinType type) {
            if (type == CoinType::Gold && sunAnimator != nullptr) {
                sunAnimator->set_trigger(kTrigger);
            }
        });
    }
}

void SunAnimationController::on_destroyed() {
    onFakeCoins_.disconnect();
}
