// The cards of the gem shop: a gem pack (`GemsProductUI`: its picture, "<sprite=0>" and the gems
// it pays, the hot marker, the caption panel) and the current bundle (`BundleProductUI`: the
// gems and the hours of gold it announces, the caption panel). A tap on either buys the product
// through the sandbox payment of a desktop build; the card's note says it is a test purchase.
#pragma once

#include "engine/scene/component.h"
#include "game/shop/shop_manager.h"

#include <memory>
#include <string>

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
class Button;
} // namespace ui
} // namespace engine

// What both cards share: the caption, the purchase on a tap.
class ShopCardUI : public engine::Component {
public:
    // Set when the card is assembled.
    engine::ui::Text* offer = nullptr;
    engine::Node* offerPanel = nullptr;
    engine::ui::Button* buyButton = nullptr;

    const ShopManager::Item& product() const { return product_; }
    // Whether a purchase of this card is on its way (taps wait for it).
    bool buying() const { return buying_; }
    // The tap: buys the product once, unless a purchase of it is on its way.
    void Buy();

protected:
    // The caption: `info.info`, its panel shown only when it is not empty.
    void ShowCaption(const ShopManager::Item& item);
    void on_started() override;

    ShopManager::Item product_;

    void on_destroyed() override;

private:
    bool buying_ = false;
    std::shared_ptr<bool> alive_;
    engine::Connection clicked_;
};

class GemsProductUI : public ShopCardUI {
public:
    engine::ui::Text* gems = nullptr;
    engine::Node* hot = nullptr;
    engine::ui::Image* image = nullptr;

    // `sprite`: the product's picture, none when no picture is authored for it.
    void SetProduct(const ShopManager::Item& item, const std::string* sprite);
};

class BundleProductUI : public ShopCardUI {
public:
    static constexpr std::string_view kHoursSuffix = " Hours";

    engine::ui::Text* gems = nullptr;
    engine::ui::Text* timewarp = nullptr;

    void SetProduct(const ShopManager::Item& item, int gemsAnnounced, int hours);
};
