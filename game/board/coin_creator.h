// The coin creator of the game screen: every grant made on top (GoldManager::onCoinsAddedOnTop)
// becomes a handful of flying coins that carry it to its currency's counter. The grant is split
// evenly over at most `amount` coins, the last coin also carrying what the split leaves over, so
// the coins add up to the grant exactly.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/core/coin.h"
#include "game/economy/coin_type.h"

#include <string_view>
#include <vector>

namespace engine {
class Node;
struct Template;
} // namespace engine

class CoinCreator : public engine::Component {
public:
    // What flies for one currency: the coin template, the parent of the spawned coins, and the
    // collector of the currency's counter.
    struct CoinInfo {
        CoinType type = CoinType::Gold;
        const engine::Template* coinTemplate = nullptr;
        engine::Node* container = nullptr;
        engine::Node* recolector = nullptr;
    };

    static constexpr std::string_view kMissingTypeLog = "No se encuentra el tipo de moneda: ";

    std::vector<CoinInfo> coinsInfo;
    int amount = 10; // the most coins one grant spawns
    bool hasDelay = true;
    float delay = 0.01f;    // between two coins
    float endDelay = 0.01f; // after the last coin, before the collector shows again
    float minForce = 2.0f;
    float maxForce = 4.0f;
    float forceModifier = 1.0f;
    float minTorque = 60.0f; // degrees per second of spin for a unit inertia
    float maxTorque = 180.0f;
    float torqueModifier = 1.0f;
    float minScale = 0.8f;
    float maxScale = 1.2f;

    // Spawns the coins of one grant (started at once, paced by a routine on this component).
    void CreateCoins(Coin grant, CoinType type);

    // How many coins carry `grant`: the grant rounded half to even when it is at most
    // `most`, else `most`; none for a grant that rounds to 0 or less.
    static int CoinCount(Coin grant, int most);

protected:
    void on_started() override;
    void on_destroyed() override;

private:
    engine::Routine SpawnCoins(CoinInfo info, Coin grant);
    void Launch(const CoinInfo& info, Coin coinValue);

    engine::Connection onTop_;
};
