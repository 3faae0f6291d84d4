// The plant shop's list: its cards, their layout and the opening scroll.
#include "game/board/shop_items_panel_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/board/item_ui.h"
#include "game/board/items_manager.h"

#include <algorithm>

float ShopItemsPanelUI::OpeningPosition(int entries, int highestMergeLevel, int diff) {
    const int d = highestMergeLevel - diff;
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
    LayOut();
}

void ShopItemsPanelUI::LayOut() {
    if (viewport == nullptr || scrollView == nullptr) {
        return;
    }
    float height = 0.0f;
    for (const ItemUI* card : cards_) {
        if (const auto* rect = card->node().get_component<engine::ui::RectTransform>()) {
            height += rect->size_delta.y + kRowGap;
        }
    }
    const float shownHeight = viewport->rect().height;
    scrollView->set_viewport_height(shownHeight);
    scrollView->set_content_height(height);
    const float offset = scrollView->content_offset();
    float top = 0.0f;
    for (ItemUI* card : cards_) {
        auto* rect = card->node().get_component<engine::ui::RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const float rowHeight = rect->size_delta.y;
        const float at = top - offset;
        rect->anchor_min = rect->anchor_max = {0.5f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        rect->anchored_position = {0.0f, -at};
        // A row that does not fit wholly inside the viewport waits hidden until scrolled in.
        const bool inside = at >= -0.5f && at + rowHeight <= shownHeight + 0.5f;
        if (card->node().active_self() != inside) {
            card->node().set_active(inside);
        }
        top += rowHeight + kRowGap;
    }
}
