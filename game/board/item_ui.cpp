// A plant shop card: its refreshes and the purchase.
#include "game/board/item_ui.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/box.h"
#include "game/board/game_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_manager.h"

namespace {

// Shows one catalogue entry as a shop card and turns a press on its button into a purchase. The
// offer is derived from the entry each time rather than stored, and button, icon and price text
// all follow from it. SetItem binds the card and subscribes it to changes of the entry, the top
// level, the language and the multipliers, each of which refreshes only the affected parts. A
// purchase checks for board space first, then leaves payment to the catalogue and places the box
// in its callback.
std::string ItemCardText(engine::Engine& engine, std::string_view id) {
    LanguageManager* language = LanguageManager::Required(engine);
    return language != nullptr ? language->GetText(id) : std::string(id);
}

// Capitals of a UTF-8 text: ASCII letters and the accented Latin letters the languages use
// ("Vídeo" -> "VÍDEO"); any other character is kept as it is.
std::string ItemCardCapitals(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        // Bytes of multi-byte characters are 0x80 or higher, so this test cannot hit one by
        // mistake.
        if (byte >= 'a' && byte <= 'z') {
            out[i] = static_cast<char>(byte - ('a' - 'A'));
        } else if (byte == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // In this block a capital lies 0x20 below its small letter: é is C3 A9 and É is C3 89.
            // The range stops before ÿ, whose capital lies in another block.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) { // à..þ, not ÷
                out[i + 1] = static_cast<char>(next - 0x20);
            }
            // The second byte has been dealt with, so it is stepped over. The text keeps its
            // length throughout, which is what allows changing it in place.
            ++i;
        }
    }
    return out;
}

const engine::Color kItemCardBlack{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

ItemUI::Offer ItemUI::OfferOf(const ItemsManager::Item& item) {
    // This test has to come first, because isGem is also true for the highest levels, which are
    // not for sale. With top level 6, levels 5 and 6 are locked, 3 and 4 cost gems, and 2 and 1
    // cost gold or a video.
    if (!item.unlocked || !item.canBeBought()) {
        return Offer::Locked;
    }
    if (item.isGem()) {
        return Offer::Gems;
    }
    return item.isFree ? Offer::Video : Offer::Gold;
}

std::string_view ItemUI::OfferName(Offer offer) {
    switch (offer) {
    case Offer::Locked:
        return "locked";
    case Offer::Gold:
        return "gold";
    case Offer::Gems:
        return "gems";
    case Offer::Video:
        return "video";
    }
    return "locked";
}

std::string ItemUI::PriceText(engine::Engine& engine, const ItemsManager::Item& item) {
    switch (OfferOf(item)) {
    case Offer::Locked:
        return ItemCardText(engine, "Locked");
    case Offer::Gems:
        return "<sprite=0>" + std::to_string(item.gemsPrice);
    case Offer::Video:
        return ItemCardCapitals(ItemCardText(engine, "Video")) + "!  <sprite=0>";
    case Offer::Gold:
        break;
    }
    // The discount is applied here just as BuyItemWithCoins applies it; the two must stay in step,
    // or the card shows another price than the one charged.
    return (item.goldPrice * BonoManager::discountMultiplier()).ToString();
}

std::string ItemUI::EarningsText(engine::Engine& engine, const ItemsManager::Item& item) {
    return ItemCardText(engine, "Earnings") + ": <color=#F1FF07> " +
           (item.goldEarnings * BonoManager::earningsMultiplier()).ToString() + " / sec";
}

void ItemUI::SetItem(ItemsManager::Item& item) {
    // Dropping the old connections first lets a card be bound again without still reacting to its
    // former entry.
    listening_.clear();
    item_ = &item;
    listening_ += item.onItemBought.connect([this] { RefreshPrice(); });
    listening_ += item.onItemUnlocked.connect([this] { RefreshName(); });
    listening_ += item.onItemFree.connect([this] { RefreshButton(); });
    if (ItemsManager* items = ItemsManager::Instance()) {
        // A new top level shifts the price bands, so a card can go from locked to gems or from
        // gems to gold without its own entry changing.
        listening_ += items->onMergeLevelIncresed.connect([this] { RefreshButton(); });
    }
    listening_ += LanguageManager::onLanguageChanged.connect([this] {
        RefreshEarnings();
        RefreshPrice();
    });
    if (BonoManager* bono = BonoManager::Instance()) {
        listening_ += bono->onMultiplierChanged.connect(
            [this](BonoManager::UpgradeType type) { OnMultiplierChanged(type); });
    }
    if (icon != nullptr) {
        icon->set_sprite(item.graphic.sprite);
    }
    // Subscribing delivers no current values, so everything is filled in once here.
    RefreshEarnings();
    RefreshPrice();
    RefreshName();
    RefreshButton();
}

void ItemUI::on_destroyed() {
    listening_.clear();
}

void ItemUI::OnMultiplierChanged(BonoManager::UpgradeType type) {
    if (type == BonoManager::UpgradeType::Earning) {
        RefreshEarnings();
    }
    // The price is refreshed for each type, which covers the discount.
    RefreshPrice();
}

void ItemUI::RefreshEarnings() {
    if (item_ != nullptr && goldEarnings != nullptr) {
        goldEarnings->set_text(EarningsText(engine(), *item_));
    }
}

void ItemUI::RefreshPrice() {
    if (item_ != nullptr && goldPrice != nullptr) {
        goldPrice->set_text(PriceText(engine(), *item_));
    }
}

void ItemUI::RefreshName() {
    if (item_ == nullptr) {
        return;
    }
    if (itemName != nullptr) {
        // Being unlocked is not the same as being for sale: the two highest levels reached show
        // their name and picture above a grey button.
        itemName->set_text(item_->unlocked ? item_->graphic.name : std::string(kLockedName));
    }
    if (icon != nullptr) {
        icon->set_color(item_->unlocked ? engine::Color::white() : kItemCardBlack);
    }
}

void ItemUI::RefreshButton() {
    if (item_ == nullptr) {
        return;
    }
    const Offer offer = OfferOf(*item_);
    if (buttonImage != nullptr) {
        switch (offer) {
        case Offer::Locked:
            buttonImage->set_sprite(disabledColor);
            break;
        case Offer::Gems:
            buttonImage->set_sprite(gemsColor);
            break;
        case Offer::Video:
            buttonImage->set_sprite(videoColor);
            break;
        case Offer::Gold:
            buttonImage->set_sprite(goldColor);
            break;
        }
    }
    if (goldPrice != nullptr) {
        // A locked card gets the gold icon too, but its text has no sprite mark to show it in.
        goldPrice->set_inline_icon(offer == Offer::Gems    ? gemsAsset
                                   : offer == Offer::Video ? freeAsset
                                                           : goldAsset);
    }
    // A new offer changes the wording as well as the colours, so the price text is rebuilt too.
    RefreshPrice();
}

void ItemUI::BuyItem() {
    if (item_ == nullptr || OfferOf(*item_) == Offer::Locked) {
        return;
    }
    GameManager* board = GameManager::Instance();
    ItemsManager* items = ItemsManager::Required(engine());
    if (board == nullptr || items == nullptr) {
        return;
    }
    // Space is checked before paying, so nobody spends coins or watches a video for a box that has
    // no room.
    if (!board->SpaceAvailable()) {
        Alerter::Show(ItemCardText(engine(), kSpaceAlertText), kSpaceAlertId);
        return;
    }
    const int level = item_->mergeLevel;
    // This runs only once the plant is paid for: within the call for gold or gems, after the
    // reward for a video, and not at all if the wallet refuses. It captures the level and the
    // engine, not the card.
    items->BuyItem(item_, [level, &engine = engine()] {
        // The board is found again: a video ends frames later, when the scene may be gone; a
        // paid plant is placed even when the card went meanwhile.
        if (GameManager* live = GameManager::Instance()) {
            live->GenerateBox(level, Box::BoxType::Bought);
        }
        if (AudioManager* audio = AudioManager::Required(engine)) {
            audio->Play(kBuySound);
        }
    });
}
