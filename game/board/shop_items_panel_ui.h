// The plant shop (panel "Shop"): one ItemUI card per catalogue level, in catalogue order, made
// when the panel first starts. Each time it is shown the list scrolls to a few levels below the
// player's highest merge level, so that the plants worth buying are in view.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"

#include <string_view>
#include <vector>

namespace engine::ui {
class RectTransform;
class ScrollView;
} // namespace engine::ui

class ItemUI;

class ShopItemsPanelUI : public engine::Component {
public:
    static constexpr std::string_view kPanel = "Shop";
    // A card is named this followed by its merge level ("ShopItem_3"), its buy button
    // "ShopItemBuy_3".
    static constexpr std::string_view kCardPrefix = "ShopItem_";
    static constexpr std::string_view kBuyPrefix = "ShopItemBuy_";
    static constexpr float kRowGap = 16.0f;

    // Set when the panel is assembled.
    engine::Template cardTemplate; // a node with an ItemUI and a child "Buy"
    engine::Node* container = nullptr;
    engine::ui::RectTransform* viewport = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;
    // How many levels below the player's highest merge level the list opens.
    int diff = 2;

    // The scroll position the list opens at: 1 is the top.
    static float OpeningPosition(int entries, int highestMergeLevel, int diff);

    const std::vector<ItemUI*>& cards() const { return cards_; }

protected:
    void on_started() override;
    void on_enabled() override;
    void on_late_step(double dt) override;

private:
    void CreateCards();
    void ScrollToOpening();
    void LayOut();

    std::vector<ItemUI*> cards_;
    bool started_ = false;
};
