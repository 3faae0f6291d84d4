// The plant shop's list: its cards, their layout and the opening scroll.
#include "game/board/shop_items_panel_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/board/item_ui.h"
#include "game/board/items_manager.h"

#include <algorithm>

// Builds the cards once when the panel starts, restacks them on every late step, and scrolls to
// the opening position at the start and each time the panel is enabled after it. That position is
// plain arithmetic on the card count, the highest merge level and diff. CreateCards has to run
// first, because layout and scroll both read cards_.
float ShopItemsPanelUI::OpeningPosition(int entries, int highestMergeLevel, int diff) {
    const int d = highestMergeLevel - diff;
    // With 10 entries, level 6 and diff 2, d is 4 and index 3, giving 1 - 3/9, about 0.67. A d of
    // 10 or more gives 0, the bottom, and a d of 0 or less is clamped to 1.
    const int index = d < 0 ? -1 : std::min(entries, d) - 1;
    if (entries <= 1) {
        return 1.0f; // one card, or none: nothing to scroll
    }
    return std::clamp(1.0f - static_cast<float>(index) / static_cast<float>(entries - 1), 0.0f,
                      1.0f);
}

void ShopItemsPanelUI::on_started() {
    CreateCards();
    started_ = true;
    LayOut();
    ScrollToOpening();
}

void ShopItemsPanelUI::on_enabled() {
    // Being enabled before the cards exist does nothing here; on_started does its own scroll.
    if (started_) {
        ScrollToOpening();
    }
}

void ShopItemsPanelUI::on_late_step(double /*dt*/) {
    LayOut();
}

void ShopItemsPanelUI::CreateCards() {
    ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr || container == nullptr) {
        return;
    }
    for (const auto& entry : items->getItems()) {
        engine::Node& node = engine::instantiate(cardTemplate, *container);
        const std::string level = std::to_string(entry->mergeLevel);
        node.set_name(std::string(kCardPrefix) + level);
        auto* card = node.get_component<ItemUI>();
        if (card == nullptr) {
            continue;
        }
        if (engine::Node* buy = node.find_child("Buy")) {
            buy->set_name(std::string(kBuyPrefix) + level);
        }
        card->SetItem(*entry);
        cards_.push_back(card);
    }
}

void ShopItemsPanelUI::ScrollToOpening() {
    const ItemsManager* items = ItemsManager::Instance();
    if (scrollView == nullptr || items == nullptr) {
        return;
    }
    LayOut();
    scrollView->set_position(
        OpeningPosition(static_cast<int>(cards_.size()), items->currMergeLevel, diff));
    // Restacks the rows for the new position now instead of at the next late step.
    LayOut();
}

void ShopItemsPanelUI::LayOut() {
    if (viewport == nullptr || scrollView == nullptr) {
        return;
    }
    std::vector<engine::Node*> rows;
    rows.reserve(cards_.size());
    for (ItemUI* card : cards_) {
        rows.push_back(&card->node());
    }
    engine::ui::stack_rows(rows, *viewport, *scrollView, kRowGap);
}
