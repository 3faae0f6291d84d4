// Assembling the flying coins of the game screen.
#include "game/assembly/flying_coins.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/template.h"
#include "game/board/coin_controller.h"
#include "game/board/coin_creator.h"
#include "game/board/coins_ui.h"
#include "game/board/recollector_controller.h"

#include <string>

namespace flying_coins {
namespace {

// A coin of `picture`, with the flight CoinController gives every coin, shown at kCoinSize.
engine::Template CoinOf(std::string name, std::string picture) {
    engine::Template coin = CoinController::MakeTemplate(std::move(name), std::move(picture));
    return {coin.name, [build = coin.build](engine::Node& node) {
                build(node);
                if (auto* sprite = node.get_component<engine::Sprite>()) {
                    sprite->size = {kCoinSize, kCoinSize};
                }
            }};
}

// Keeps the coin templates alive as long as the creator that points at them.
class CoinTemplates : public engine::Component {
public:
    const engine::Template gold = CoinOf("GoldCoin", "icon_gold");
    const engine::Template gems = CoinOf("GemCoin", "icon_gem");
    const engine::Template xp = CoinOf("XPCoin", "xp_symbol");
};

engine::Node* NodeOf(const RecollectorController* collector) {
    return collector != nullptr ? &collector->node() : nullptr;
}

} // namespace

CoinCreator& Build(engine::Scene& scene, const CoinsUI& bar) {
    engine::Node& container = scene.create_node(std::string(kContainer));
    engine::Node& node = scene.create_node(std::string(kCreator));
    const auto& templates = node.add_component<CoinTemplates>();
    auto& creator = node.add_component<CoinCreator>();
    // The board's view is about twice as wide as the pushes are sized for: a wider burst.
    creator.forceModifier = kBurst;
    creator.coinsInfo = {
        {CoinType::Gold, &templates.gold, &container, NodeOf(bar.goldCollector)},
        {CoinType::Gems, &templates.gems, &container, NodeOf(bar.gemsCollector)},
        {CoinType::XP, &templates.xp, &container, NodeOf(bar.xpCollector)},
    };
    return creator;
}

} // namespace flying_coins
