// The gem shop panel ("Gems"): a card per gem pack of the catalogue (class "GemsItem", in the
// catalogue's order, each with its authored picture) and the card of the current bundle (class
// "OfferItem", the one at ShopManager::currBundle) with the time left until it rotates. Without a
// catalogue (not logged in, no backend) the panel says the shop is unavailable.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/shop/gems_product_ui.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GemsMenuUI : public engine::Component {
public:
    static constexpr std::string_view kPanel = "Gems";
    // A pack's card is named this followed by the pack's catalogue id ("GemsCard_gems_100").
    static constexpr std::string_view kCardPrefix = "GemsCard_";

    struct SpriteReference {
        std::string id; // catalogue item id
        std::string sprite;
    };
    // What a bundle card announces.
    struct Oferta {
        std::string id; // catalogue item id
        std::int32_t gems = 0;
        std::int32_t hours = 0;
    };

    // Authored when the panel is assembled.
    std::vector<SpriteReference> spriteReferences;
    std::vector<Oferta> bundles;
    BundleProductUI* bundleUI = nullptr;
    engine::ui::Text* duration = nullptr;
    const engine::Template* cardTemplate = nullptr; // a node with a GemsProductUI
    engine::Node* container = nullptr;
    // Shown instead of the cards while the shop has no catalogue.
    engine::Node* unavailable = nullptr;
    // The cards' grid: so many a row, each this far from the one before (canvas units).
    int columns = 3;
    float cardStepX = 330.0f;
    float cardStepY = 460.0f;

    // "{0:D2}:{1:D2}:{2:D2}": hours, minutes and seconds of `left` (hours past 99 in full).
    static std::string Countdown(std::chrono::seconds left);

    // The cards built at start, in catalogue order.
    const std::vector<GemsProductUI*>& cards() const { return cards_; }
    // Fills the bundle card with the current offer and restarts the countdown.
    void RefreshBundle();

protected:
    void on_started() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    void CreateCards();
    engine::Routine CountDown();

    std::vector<GemsProductUI*> cards_;
    engine::Connection bundleChanged_;
    engine::RoutineHandle countdown_;
};
