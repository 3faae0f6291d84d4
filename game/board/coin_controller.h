// A flying coin: it carries part of an on-top grant to its currency's counter and, when it
// touches the counter's collector (a collider tagged "Recolector"), raises the shown balance by
// its value, once.
//
// The flight: the coin creator launches it with a random push and spin; for `launchTime`
// seconds the body carries it. Then it homes in on its target (the collector given by the
// creator, or the first collector of its currency in the scene) in a straight line, at a speed
// that rises by `homingAcceleration` every second and never falls below what reaches the target
// `arrivalTime` seconds after launch, so every coin arrives, however far its push carried it.
// The tag "Recolector" is kept on purpose: the counters' collectors carry it.
#pragma once

#include "engine/physics/physics.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/core/coin.h"
#include "game/economy/coin_type.h"

#include <string>
#include <string_view>

namespace engine {
class Node;
}

class CoinController : public engine::Component, public engine::TriggerListener {
public:
    // The tag of the collider that counts a coin, and the sound of counted gold and gems.
    static constexpr std::string_view kCollectorTag = "Recolector";
    static constexpr std::string_view kSound = "Gold";
    // An experience coin stays in sight this long after it arrives.
    static constexpr double kExperienceLinger = 0.25;

    Coin value;
    CoinType type = CoinType::Gold;
    bool canAdd = true; // false once counted

    float launchTime = 0.3f;          // seconds carried by the launch alone
    float arrivalTime = 1.5f;         // seconds after launch by which the coin has arrived
    float homingAcceleration = 30.0f; // world units per second, per second

    // Sets both, makes the coin countable again and puts its collider back on its node.
    void SetValue(Coin newValue, CoinType newType);
    // The node the coin flies to; none: the first collector of its currency.
    void SetTarget(engine::Node* collector) { target_ = collector; }
    engine::Node* Target() const { return target_; }

    void on_trigger_enter(engine::Collider& other) override;

    // A coin to launch: a sprite, a small collider, a body without gravity, this component.
    static engine::Template MakeTemplate(std::string name, std::string picture);

protected:
    void on_started() override;
    void on_frame(double dt) override;

private:
    engine::Routine RemoveLater();
    void Home(double dt);

    engine::Node* target_ = nullptr;
    double age_ = 0.0;
    float speed_ = 0.0f;
    bool homing_ = false;
};
