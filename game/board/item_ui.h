// A card of the plant shop: one catalogue level with its picture, name, earnings per second and
// price, and a buy button that buys the plant as a box onto the board. A level not reached yet
// shows "??????" on a black silhouette; the two highest levels reached are not for sale; the
// two below them cost gems; the free plant of the moment costs a video.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/board/items_manager.h"
#include "game/economy/bono_manager.h"

#include <string>
#include <string_view>

namespace engine {
class Engine;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

class ItemUI : public engine::Component {
public:
    // How a card offers its plant now.
    enum class Offer { Locked, Gold, Gems, Video };

    static constexpr std::string_view kBuySound = "BuyItem";
    static constexpr std::string_view kSpaceAlertText = "Alert_Space";
    static constexpr std::string_view kSpaceAlertId = "Space";
    static constexpr std::string_view kLockedName = "??????";

    // Set when the card is assembled.
    engine::ui::Text* itemName = nullptr;
    engine::ui::Text* goldEarnings = nullptr;
    engine::ui::Text* goldPrice = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Image* buttonImage = nullptr;
    std::string goldColor = "button_green";
    std::string disabledColor = "button_grey";
    std::string gemsColor = "button_blue";
    std::string videoColor = "button_orange";
    // The picture of the price text's "<sprite=0>".
    std::string goldAsset = "icon_gold";
    std::string gemsAsset = "icon_gem";
    std::string freeAsset = "reward_boxes";

    static Offer OfferOf(const ItemsManager::Item& item);
    static std::string_view OfferName(Offer offer);
    // The price text of `item` as the card shows it, in the current language.
    static std::string PriceText(engine::Engine& engine, const ItemsManager::Item& item);
    static std::string EarningsText(engine::Engine& engine, const ItemsManager::Item& item);

    const ItemsManager::Item* item() const { return item_; }
    void SetItem(ItemsManager::Item& item);
    // The buy button.
    void BuyItem();

    void RefreshEarnings();
    void RefreshPrice();
    void RefreshName();
    void RefreshButton();

protected:
    void on_destroyed() override;

private:
    void OnMultiplierChanged(BonoManager::UpgradeType type);

    ItemsManager::Item* item_ = nullptr;
    engine::Connections listening_;
};
