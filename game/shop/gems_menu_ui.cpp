// The gem shop panel: its cards and the bundle countdown.
#include "game/shop/gems_menu_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cstdio>

// Lays out the gem packs as a grid of cards and keeps the bundle card and its countdown current.
// The packs are built once, at start; the bundle is drawn each time the panel is enabled and
// whenever the shop reports a change while it is enabled. Each drawing of an offer restarts the
// countdown routine, which only writes the label: the rotation itself is left to ShopManager.
std::string GemsMenuUI::Countdown(std::chrono::seconds left) {
    const auto total = std::max<std::int64_t>(left.count(), 0);
    char text[32];
    // 93784 seconds give "26:03:04": 26 whole hours, then 1563 whole minutes modulo 60, then the 4
    // seconds left over.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return text;
}

void GemsMenuUI::on_started() {
    CreateCards();
}

void GemsMenuUI::on_enabled() {
    if (ShopManager* shop = ShopManager::Instance()) {
        bundleChanged_ = shop->onBundleChanged.connect([this] { RefreshBundle(); });
    }
    RefreshBundle();
}

// The subscription and the routine both go, so a hidden panel neither redraws nor ticks;
// on_enabled sets them up again.
void GemsMenuUI::on_disabled() {
    bundleChanged_ = {};
    stop_routine(countdown_);
    countdown_ = {};
}

void GemsMenuUI::CreateCards() {
    const ShopManager* shop = ShopManager::Instance();
    const std::vector<ShopManager::Item>* packs =
        shop != nullptr ? shop->Products(ShopManager::kGemsClass) : nullptr;
    // The notice depends on the catalogue as a whole: one that is loaded but has no gem packs
    // shows neither cards nor notice.
    if (unavailable != nullptr) {
        unavailable->set_active(shop == nullptr || !shop->itemsDicctionary);
    }
    if (packs == nullptr || cardTemplate == nullptr || container == nullptr) {
        return;
    }
    for (const ShopManager::Item& pack : *packs) {
        engine::Node& card = engine::instantiate(*cardTemplate, *container);
        card.set_name(std::string(kCardPrefix) + pack.playfab_id);
        GemsProductUI* ui = card.get_component<GemsProductUI>();
        if (ui == nullptr) {
            continue;
        }
        const auto picture = std::find_if(
            spriteReferences.begin(), spriteReferences.end(),
            [&](const SpriteReference& reference) { return reference.id == pack.playfab_id; });
        ui->SetProduct(pack, picture != spriteReferences.end() ? &picture->sprite : nullptr);
        if (auto* rect = card.get_component<engine::ui::RectTransform>();
            rect != nullptr && columns > 0) {
            // The row is centred on x = 0 and grows downwards. With 3 columns and steps of 330 and
            // 460, firstX is -330, and the card at index 4 lands in column 1, row 1, at (0, -460).
            const int index = static_cast<int>(cards_.size());
            const int column = index % columns;
            const int row = index / columns;
            const float firstX = -cardStepX * static_cast<float>(columns - 1) / 2.0f;
            rect->anchored_position = {firstX + cardStepX * static_cast<float>(column),
                                       -cardStepY * static_cast<float>(row)};
        }
        cards_.push_back(ui);
    }
}

void GemsMenuUI::RefreshBundle() {
    const ShopManager* shop = ShopManager::Instance();
    const std::vector<ShopManager::Item>* offers =
        shop != nullptr ? shop->Products(ShopManager::kOfferClass) : nullptr;
    const int current = shop != nullptr ? shop->currBundle() : -1;
    // The sign is tested before the cast: -1, the value for no offer, would otherwise turn into a
    // huge index.
    const bool shown = offers != nullptr && current >= 0 &&
                       static_cast<std::size_t>(current) < offers->size() && bundleUI != nullptr;
    if (bundleUI != nullptr) {
        bundleUI->node().set_active(shown);
    }
    if (!shown) {
        if (duration != nullptr) {
            duration->set_text("");
        }
        return;
    }
    const ShopManager::Item& offer = (*offers)[static_cast<std::size_t>(current)];
    const auto announced = std::find_if(bundles.begin(), bundles.end(), [&](const Oferta& entry) {
        return entry.id == offer.playfab_id;
    });
    // An offer with no authored entry is shown with 0 gems and 0 hours. `none` has to outlive the
    // reference bound to it below.
    const Oferta none;
    const Oferta& entry = announced != bundles.end() ? *announced : none;
    bundleUI->SetProduct(offer, entry.gems, entry.hours);
    // The old routine stops first, or two countdowns would write to the same label.
    stop_routine(countdown_);
    countdown_ = start_routine(CountDown());
}

engine::Routine GemsMenuUI::CountDown() {
    const ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr || duration == nullptr) {
        co_return;
    }
    const engine::LocalDateTime now = shop->LocalNow();
    if (now >= shop->bundleEnd()) {
        duration->set_text("");
        co_return;
    }
    // The clock is read once and the fraction of a second dropped, so 90.7 seconds left start at
    // "00:01:30". From there the loop counts its own waits, and a new end time shows only after
    // RefreshBundle restarts it.
    const std::int64_t ticks = engine::to_ticks(shop->bundleEnd()) - engine::to_ticks(now);
    std::chrono::seconds left(ticks / engine::kTicksPerSecond);
    while (left > std::chrono::seconds(0)) {
        duration->set_text(Countdown(left));
        auto second = engine::wait_seconds(1.0);
        co_await second;
        left -= std::chrono::seconds(1);
    }
}
