// The flying coin: its homing flight and its arrival at the counter.
#include "game/board/coin_controller.h"

#include "engine/engine.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/scene/world_transform.h"
#include "game/board/recollector_controller.h"
#include "game/economy/gold_manager.h"
#include "game/ui/audio_manager.h"

#include <algorithm>

// A coin drifts under its physics body until launchTime, is then steered by Home each frame, and
// is counted on its first contact with a collider carrying the collector's tag. SetValue arms it
// through canAdd, and on_trigger_enter clears that flag, which ends both steering and counting.
// The target comes from SetTarget or, failing that, from a search by type when the component
// starts.
void CoinController::SetValue(Coin newValue, CoinType newType) {
    value = newValue;
    type = newType;
    canAdd = true;
    if (auto* collider = node().get_component<engine::Collider>()) {
        collider->offset = {};
    }
}

void CoinController::on_started() {
    if (target_ != nullptr) {
        return;
    }
    for (RecollectorController* collector :
         engine().scenes().find_components<RecollectorController>()) {
        if (collector->type == type) {
            target_ = &collector->node();
            return;
        }
    }
}

void CoinController::on_frame(double dt) {
    age_ += dt;
    if (!canAdd || target_ == nullptr || age_ < launchTime) {
        return;
    }
    Home(dt);
}

void CoinController::Home(double dt) {
    if (!homing_) {
        // From here on the coin steers itself; the body still reports its contacts.
        homing_ = true;
        if (auto* body = node().get_component<engine::Body2D>()) {
            // The launch speed is read before the freeze, so homing starts from the pace the push
            // had left.
            speed_ = body->velocity.length();
            body->set_frozen(true);
        }
    }
    const auto seconds = static_cast<float>(dt);
    speed_ += homingAcceleration * seconds;
    const engine::Vector3 at = engine::world_position(node());
    const engine::Vector2 to = engine::world_position(*target_).xy() - at.xy();
    const float distance = to.length();
    // A coin exactly on its target has no direction to go, and step / distance would divide by
    // zero.
    if (distance <= 0.0f) {
        return;
    }
    const double remaining = static_cast<double>(arrivalTime) - age_;
    // due spreads the distance left over the time left: 3 units with 0.5 seconds to go and a frame
    // of 0.1 give 0.6. If speed_ is 4, its own step is only 0.4, so 0.6 is taken. Once no more
    // than a frame remains, due is the whole distance, which also keeps the division away from
    // zero.
    const float due = remaining > dt ? distance * static_cast<float>(dt / remaining) : distance;
    const float step = std::min(distance, std::max(speed_ * seconds, due));
    const engine::Vector2 next = at.xy() + to * (step / distance);
    engine::set_world_position(node(), {next.x, next.y, at.depth});
}

void CoinController::on_trigger_enter(engine::Collider& other) {
    if (other.tag != kCollectorTag || !canAdd) {
        return;
    }
    canAdd = false;
    if (type == CoinType::XP) {
        if (auto* body = node().get_component<engine::Body2D>()) {
            body->set_frozen(true);
        }
        start_routine(RemoveLater());
    } else {
        node().set_active(false);
        node().destroy();
    }
    if (GoldManager* gold = GoldManager::Required(engine())) {
        gold->AddFakeCoins(value, type);
    }
    if (type == CoinType::Gold || type == CoinType::Gems) {
        if (AudioManager* audio = AudioManager::Required(engine())) {
            audio->Play(kSound);
        }
    }
}

engine::Routine CoinController::RemoveLater() {
    co_await engine::wait_seconds(kExperienceLinger);
    node().destroy();
}

engine::Template CoinController::MakeTemplate(std::string name, std::string picture) {
    // The picture is captured by value and copied into each coin's sprite, so one template can
    // make many coins.
    return {std::move(name), [picture = std::move(picture)](engine::Node& node) {
                auto& sprite = node.add_component<engine::Sprite>(picture);
                sprite.sorting_layer = "Effects";
                sprite.size = {0.5f, 0.5f};
                node.add_component<engine::CircleCollider>(0.2f);
                auto& body = node.add_component<engine::Body2D>();
                body.gravity_scale = 0.0f;
                body.linear_damping = 2.0f;
                body.angular_damping = 1.0f;
                node.add_component<CoinController>();
            }};
}
