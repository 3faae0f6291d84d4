// The sun pickup.
#include "game/board/gold.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "game/economy/gold_manager.h"

Gold::Gold() {
    animation_operation("Destroy", [this] { Destroy(); });
}

void Gold::on_started() {
    co_time = start_routine(WaitAndCollect());
}

engine::Routine Gold::WaitAndCollect() {
    co_await engine::wait_seconds(waitTime);
    Collect();
}

void Gold::on_pointer_enter(const engine::PointerEvent& /*event*/) {
    Collect();
}

void Gold::on_pointer_drag(const engine::PointerEvent& /*event*/) {
    Collect();
}

void Gold::on_pointer_up(const engine::PointerEvent& /*event*/) {
    Collect();
}

void Gold::Collect() {
    if (gotten) {
        return;
    }
    // Set before anything else, so a pointer entry followed by a drag, a release or the end of the
    // wait still pays once.
    gotten = true;
    // Ends the wait when the pointer came first. When the wait itself ran out, this call is made
    // from inside that routine, for which Collect is the last step.
    stop_routine(co_time);
    if (_itemInfo != nullptr) {
        if (GoldManager* gold = GoldManager::Required(engine())) {
            // With goldEarnings 5 and delay 3 the pickup pays 15 gold in one payment.
            gold->AddCoins(_itemInfo->goldEarnings * _itemInfo->delay, CoinType::Gold, false);
        }
    }
    if (animator != nullptr) {
        animator->set_trigger(kExitTrigger);
    }
    if (goldCollider != nullptr) {
        goldCollider->set_enabled(false);
    }
}

void Gold::Destroy() {
    engine::Node& pickup = node().parent() != nullptr ? *node().parent() : node();
    pickup.destroy();
}
