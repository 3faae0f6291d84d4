// The `state` section of the gem shop: its products, the current bundle and the purchases on
// their way.
#include "game/automation/state_writers.h"
#include "game/shop/shop_manager.h"

#include "game/core/magnitudes.h"

// Turns the shop manager's catalogue into lists grouped by item class, then describes the current
// bundle and counts on the manager for the purchases in flight. The bundle is an index into the
// offer class, resolved here to a product id, and its end is given both as a date text and as
// seconds left.
void WriteShopState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr) {
        return;
    }
    // Stays null while the shop has no catalogue, which a reader can tell apart from an empty
    // object, a catalogue without classes.
    nlohmann::ordered_json products = nullptr;
    if (shop->itemsDicctionary) {
        products = nlohmann::ordered_json::object();
        for (const auto& [itemClass, items] : *shop->itemsDicctionary) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const ShopManager::Item& item : items) {
                list.push_back({{"id", item.playfab_id},
                                {"name", item.name},
                                {"quantity", item.payout.quantity},
                                {"subtype", item.payout.subtype},
                                {"info", item.info.info},
                                {"hot", item.info.hot}});
            }
            products[itemClass] = std::move(list);
        }
    }
    const std::vector<ShopManager::Item>* offers = shop->Products(ShopManager::kOfferClass);
    const int current = shop->currBundle();
    nlohmann::ordered_json bundleId = nullptr;
    // The index is signed, so it is tested for being negative before the cast to an unsigned size.
    // No offers or an index outside the list leaves the id null, while "current" still shows the
    // raw index.
    if (offers != nullptr && current >= 0 && static_cast<std::size_t>(current) < offers->size()) {
        bundleId = (*offers)[static_cast<std::size_t>(current)].playfab_id;
    }
    // Whole seconds until the bundle ends: with 90.5 seconds to go this gives 90. After the end it
    // is negative, and is written as 0 below.
    const std::int64_t left =
        (engine::to_ticks(shop->bundleEnd()) - engine::to_ticks(shop->LocalNow())) /
        engine::kTicksPerSecond;
    const Magnitudes* magnitudes = Magnitudes::Instance();
    document["shop"] = {
        {"products", std::move(products)},
        {"bundle",
         {{"current", current},
          {"id", std::move(bundleId)},
          {"ends", engine::format_general_date_time(
                       shop->bundleEnd(), magnitudes != nullptr ? magnitudes->culture()
                                                                : engine::Culture::invariant())},
          {"secondsLeft", left > 0 ? left : 0}}},
        {"payoutsPending", shop->purchasesInFlight()},
    };
}
