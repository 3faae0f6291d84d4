// The `state` sections of the plant shop and the level-up screen: every catalogue level as its
// shop card offers it (locked, or for gold, gems or a video, with the price), and the reward
// the level screen pays when it closes.
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "game/automation/state_writers.h"
#include "game/board/item_ui.h"
#include "game/board/items_manager.h"
#include "game/board/level_menu_ui.h"
#include "game/economy/bono_manager.h"

#include <string_view>

namespace {

constexpr std::string_view kLevelScreenContent = "LevelContent";

nlohmann::ordered_json ShopItemPrice(const ItemsManager::Item& item, ItemUI::Offer offer) {
    switch (offer) {
    case ItemUI::Offer::Gold:
        return static_cast<double>(item.goldPrice * BonoManager::discountMultiplier());
    case ItemUI::Offer::Gems:
        return item.gemsPrice;
    case ItemUI::Offer::Locked:
    case ItemUI::Offer::Video:
        break;
    }
    return nullptr;
}

} // namespace

void WriteItemScreensState(const StateContext& context, nlohmann::ordered_json& document) {
    if (const ItemsManager* items = ItemsManager::Instance()) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const auto& item : items->getItems()) {
            const ItemUI::Offer offer = ItemUI::OfferOf(*item);
            rows.push_back({
                {"level", item->mergeLevel},
                {"offer", ItemUI::OfferName(offer)},
                {"price", ShopItemPrice(*item, offer)},
                {"priceText", ItemUI::PriceText(context.engine, *item)},
            });
        }
        document["shopItems"] = std::move(rows);
    }
    // The screen waits hidden between level-ups: looked for among every node, shown or not.
    const LevelMenuUI* screen = nullptr;
    context.engine.scenes().for_each_node([&screen](engine::Node& node) {
        if (screen == nullptr && node.name() == kLevelScreenContent) {
            screen = node.get_component<LevelMenuUI>();
        }
    });
    if (screen == nullptr) {
        return;
    }
    nlohmann::ordered_json pending = nullptr;
    if (const auto& reward = screen->pendingReward()) {
        pending = {
            {"level", reward->level},
            {"gems", reward->gems},
            {"goldSeconds", reward->goldSeconds},
        };
    }
    document["levelUp"] = {{"pending", std::move(pending)}};
}
