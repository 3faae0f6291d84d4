// Spawning the flying coins of an on-top grant.
#include "game/board/coin_creator.h"

#include "engine/engine.h"
#include "engine/physics/body2d.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "game/board/coin_controller.h"
#include "game/economy/gold_manager.h"

#include <cmath>

// A grant announced by the wallet is paid out in coins by a routine: CreateCoins picks the
// currency's entry, SpawnCoins hides the collector, splits the grant and paces the launches, and
// Launch gives each coin its push, value and target. The connection is held in onTop_ and cut on
// destruction because its callback captures this component.
void CoinCreator::on_started() {
    if (GoldManager* gold = GoldManager::Required(engine())) {
        onTop_ = gold->onCoinsAddedOnTop.connect(
            [this](Coin grant, CoinType type) { CreateCoins(grant, type); });
    }
}

void CoinCreator::on_destroyed() {
    onTop_.disconnect();
}

int CoinCreator::CoinCount(Coin grant, int most) {
    const double value = grant;
    // The negated comparison also catches NaN, which a plain value <= 0.0 would let through.
    if (!(value > 0.0)) {
        return 0;
    }
    if (value > most) {
        return most;
    }
    double whole = std::floor(value);
    const double rest = value - whole;
    // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 0.5 gives 0, so no coin
    // flies.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return static_cast<int>(whole);
}

void CoinCreator::CreateCoins(Coin grant, CoinType type) {
    for (const CoinInfo& info : coinsInfo) {
        if (info.type == type) {
            start_routine(SpawnCoins(info, grant));
            return;
        }
    }
    engine().log().error(std::string(kMissingTypeLog) + CoinTypeName(type));
}

// info is taken by value because the coroutine outlives the call; a reference into coinsInfo could
// dangle across a wait.
engine::Routine CoinCreator::SpawnCoins(CoinInfo info, Coin grant) {
    if (info.recolector != nullptr) {
        info.recolector->set_active(false);
    }
    const int count = CoinCount(grant, amount);
    for (int k = 1; k <= count; ++k) {
        // For 25 over 10 coins each gets floor(2.5) = 2, and the last gets 2 + 5 = 7, so the sum
        // is 25. A count of 0 skips the loop and the division with it.
        Coin coinValue = std::floor(grant / count);
        if (k == count) {
            coinValue += std::fmod(static_cast<double>(grant), static_cast<double>(count));
        }
        Launch(info, coinValue);
        if (hasDelay) {
            co_await engine::wait_seconds(delay);
        }
    }
    co_await engine::wait_seconds(endDelay);
    if (info.recolector != nullptr) {
        info.recolector->set_active(true);
    }
}

void CoinCreator::Launch(const CoinInfo& info, Coin coinValue) {
    if (info.coinTemplate == nullptr || info.container == nullptr) {
        return;
    }
    engine::Node& coin = engine::instantiate(*info.coinTemplate, *info.container);
    // Each draw in its own statement: the order of the draws is part of a seeded replay.
    engine::RandomSource& random = engine().random();
    // The factor comes from the whole span -1 to 1, so with the default forces the push on an axis
    // lies between -4 and 4 and may be close to 0.
    const float signX = random.range(-1.0f, 1.0f);
    const float forceX = random.range(minForce, maxForce) * forceModifier;
    const float signY = random.range(-1.0f, 1.0f);
    const float forceY = random.range(minForce, maxForce) * forceModifier;
    const float signTorque = random.range(-1.0f, 1.0f);
    const float torque = random.range(minTorque, maxTorque) * torqueModifier;
    const float scale = random.range(minScale, maxScale);

    if (auto* body = coin.get_component<engine::Body2D>()) {
        body->add_force({signX * forceX, signY * forceY});
        body->add_torque(signTorque * torque);
    }
    coin.transform().scale_x = scale;
    coin.transform().scale_y = scale;
    if (auto* controller = coin.get_component<CoinController>()) {
        controller->SetValue(coinValue, info.type);
        controller->SetTarget(info.recolector);
    }
}
