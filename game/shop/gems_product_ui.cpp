// Filling the gem shop's cards, and their purchase.
#include "game/shop/gems_product_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <charconv>
#include <memory>

namespace {

// The gems as the card shows them: the shortest form of the quantity ("100", "2.5").
std::string CardQuantity(double quantity) {
    char digits[32];
    // to_chars writes no terminating zero, so the string is built from the range it filled.
    const auto end = std::to_chars(digits, digits + sizeof digits, quantity).ptr;
    return std::string(digits, end);
}

} // namespace

void ShopCardUI::on_started() {
    if (buyButton != nullptr) {
        clicked_ = buyButton->on_click.connect([this] { Buy(); });
    }
}

void ShopCardUI::on_destroyed() {
    if (alive_) {
        *alive_ = false;
    }
}

void ShopCardUI::ShowCaption(const ShopManager::Item& item) {
    if (offer != nullptr) {
        offer->set_text(item.info.info);
    }
    if (offerPanel != nullptr) {
        offerPanel->set_active(!item.info.info.empty());
    }
}

void ShopCardUI::Buy() {
    ShopManager* shop = ShopManager::Required(engine());
    if (shop == nullptr || buying_) {
        return;
    }
    // Set before the call because the answer can come inside it: BuyWithSandbox reports false at
    // once when nobody is logged in, and setting the flag afterwards would leave the card refusing
    // taps.
    buying_ = true;
    // The card may be gone when the backend answers.
    auto alive = std::make_shared<bool>(true);
    alive_ = alive;
    shop->BuyWithSandbox(product_, [this, alive](bool) {
        // The flag is read through the captured pointer, before any member is touched, since
        // `this` may already be destroyed. on_destroyed clears the same flag through `alive_`.
        if (*alive) {
            buying_ = false;
        }
    });
}

void GemsProductUI::SetProduct(const ShopManager::Item& item, const std::string* sprite) {
    product_ = item;
    if (image != nullptr) {
        image->set_sprite(sprite != nullptr ? *sprite : std::string());
        image->node().set_active(sprite != nullptr);
    }
    if (gems != nullptr) {
        gems->set_text("<sprite=0>" + CardQuantity(item.payout.quantity));
    }
    if (hot != nullptr) {
        hot->set_active(item.info.hot);
    }
    ShowCaption(item);
}

// The numbers shown are the caller's, while Buy sends `product_` and the shop pays by the item's
// own payout. Changing the announced gems or hours therefore changes only the text.
void BundleProductUI::SetProduct(const ShopManager::Item& item, int gemsAnnounced, int hours) {
    product_ = item;
    if (gems != nullptr) {
        gems->set_text("x" + std::to_string(gemsAnnounced));
    }
    if (timewarp != nullptr) {
        timewarp->set_text(std::to_string(hours) + std::string(kHoursSuffix));
    }
    ShowCaption(item);
}
