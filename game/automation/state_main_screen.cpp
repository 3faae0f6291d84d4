// The `state` section of the main screen: what its panel shows now (gold per second, the buy
// button's level and price, the badges, the countdowns) and which counter the top bar shows.
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/text.h"
#include "game/assembly/game_panel_ui.h"
#include "game/automation/state_writers.h"
#include "game/board/coins_ui.h"

namespace {

nlohmann::ordered_json MainScreenText(const engine::ui::Text* text) {
    return text != nullptr ? nlohmann::ordered_json(text->text()) : nlohmann::ordered_json();
}

// Whether the object is drawn: active itself and under active parents.
bool MainScreenShown(const engine::Node* node) {
    return node != nullptr && node->active_in_hierarchy();
}

} // namespace

void WriteMainScreenState(const StateContext& context, nlohmann::ordered_json& document) {
    const auto panels = context.engine.scenes().find_components<GamePanelUI>();
    if (panels.empty()) {
        return;
    }
    const GamePanelUI& panel = *panels.front();
    const ItemsManager::Item* bound = panel.boundItem();
    nlohmann::ordered_json section = {
        {"goldPerSecond", MainScreenText(panel.goldOffline)},
        {"buyLevel",
         bound != nullptr ? nlohmann::ordered_json(bound->mergeLevel) : nlohmann::ordered_json()},
        {"buyPrice", MainScreenText(panel.priceItem)},
        {"badges",
         {{"free", MainScreenShown(panel.freeObject)},
          {"claim", MainScreenShown(panel.claim)},
          {"videos", MainScreenShown(panel.freeVideos)},
          {"upgrade", MainScreenShown(panel.claimUpgrade)}}},
        {"speedBoost", MainScreenShown(panel.speedBoost) ? MainScreenText(panel.speedTime)
                                                         : nlohmann::ordered_json()},
        {"earningsBoost", MainScreenShown(panel.earningBoost) ? MainScreenText(panel.earningsTime)
                                                              : nlohmann::ordered_json()},
        {"bundle", MainScreenText(panel.timeBundle)},
        {"nickname", MainScreenText(panel.username)},
    };
    const auto bars = context.engine.scenes().find_components<CoinsUI>();
    if (!bars.empty()) {
        section["topBar"] = MainScreenShown(bars.front()->goldObject) ? "gold" : "xp";
    }
    document["mainScreen"] = std::move(section);
}
