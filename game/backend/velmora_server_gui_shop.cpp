// The debug console's shop screens: virtual currency, the store and its purchases, the
// inventory, and news.
#include "game/backend/velmora_server.h"
#include "game/backend/velmora_server_gui.h"

#include <limits>
#include <string>

namespace {

namespace Items = VelmoraServer::Economy::Items::Client;
namespace Purchase = VelmoraServer::Economy::Purchase::Client;
namespace Currency = VelmoraServer::Economy::VirtualCurrency::Client;
namespace Content = VelmoraServer::Content::Client;

// Store prices are unsigned; a price beyond what a purchase can name is sent as the largest.
std::int32_t ShopPurchasePrice(std::uint32_t price) {
    // Capping first matters because the cast alone would wrap: 4000000000 would come out as
    // -294967296, while here it is sent as 2147483647. Prices up to 2147483647 pass through
    // unchanged.
    constexpr auto kLargest = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(price > kLargest ? kLargest : price);
}

} // namespace

// Buttons start facade calls and hand them callbacks built by Keep, which write the reply into
// Results; the labels and tables below read the same results_. Nothing here waits for a reply:
// until one is stored, the screen draws what was kept before.
void VelmoraServerGUI::DrawItems(engine::DebugGui& gui) {
    DrawHeader(gui, "Purchase/Items");
    // An unset balance is drawn as blank text, which keeps "not known yet" apart from a real
    // balance of 0.
    const std::optional<std::int32_t>& gems = results_->gems;
    gui.label("Gems: " + (gems ? std::to_string(*gems) : std::string()));
    gui.same_line();
    NumberField(gui, "##currency-amount", fields_.currencyAmount);
    // Add and Subtract share this callback. Both replace the kept balance with the value they are
    // called back with, rather than adjusting it locally by the typed amount.
    auto keepBalance = Keep<std::int32_t>(
        [](Results& results, const std::int32_t& balance) { results.gems = balance; });
    if (CallButton(gui, "Add##currency",
                   "VelmoraServer.Economy.VirtualCurrency.Client.AddVirtualCurrency(\"GM\", "
                   "amount, resultCallback)")) {
        Currency::AddVirtualCurrency(kGemsCode, fields_.currencyAmount, keepBalance);
    }
    gui.same_line();
    if (CallButton(gui, "Subtract",
                   "VelmoraServer.Economy.VirtualCurrency.Client.SubtractVirtualCurrency(\"GM\", "
                   "amount, resultCallback)")) {
        Currency::SubtractVirtualCurrency(kGemsCode, fields_.currencyAmount, keepBalance);
    }
    gui.separator();
    TextField(gui, "Catalog Name:##catalog-name", fields_.catalogName);
    TextField(gui, "Store Name:##store-name", fields_.storeName);
    if (CallButton(gui, "Get Store Items",
                   "VelmoraServer.Economy.Items.Client.GetStoreItems(catalog, store, "
                   "resultCallback)")) {
        // The names are read from the text fields when the button is pressed, and a new reply
        // replaces the whole list instead of adding to it.
        Items::GetStoreItems(
            fields_.catalogName, fields_.storeName,
            Keep<std::vector<StoreItem>>([](Results& results, const std::vector<StoreItem>& items) {
                results.storeItems = items;
            }));
    }
    if (CallButton(gui, "Get Inventory Items",
                   "VelmoraServer.Economy.Items.Client.GetInventory(resultCallback)")) {
        Items::GetInventory(Keep<std::vector<ItemInstance>>(
            [](Results& results, const std::vector<ItemInstance>& items) {
                results.inventory = items;
            }));
    }
    gui.label("Store Items");
    for (const StoreItem& item : results_->storeItems) {
        gui.label(item.ItemId);
        // One item can be priced in several currencies, and each price gets its own row and
        // button. An item with no prices shows its ID alone and cannot be bought from here.
        for (const auto& [code, price] : item.VirtualCurrencyPrices) {
            gui.label("  " + code + ": " + std::to_string(price));
            gui.same_line();
            // The label carries the item ID and currency code, so the buttons differ from row to
            // row even though each one is a "Buy".
            if (CallButton(gui, "Buy##" + item.ItemId + ":" + code,
                           "VelmoraServer.Economy.Purchase.Client.Purchase(catalog, store, \"" +
                               item.ItemId + "\", " + std::to_string(price) + ", \"" + code +
                               "\")")) {
                // The catalog and store come from the text fields at the moment of the click, so
                // they should still be those the list was fetched with. No callback is passed: the
                // kept balance and inventory stay as they are until another call refreshes them.
                Purchase::Purchase(fields_.catalogName, fields_.storeName, item.ItemId,
                                   ShopPurchasePrice(price), code);
            }
        }
    }
    gui.label("Inventory Items");
    gui.begin_table("inventory", {"ID", "Name", "Price"});
    for (const ItemInstance& item : results_->inventory) {
        // Three cells, matching the three column headings. Amount and currency share the last one,
        // so 100 in GM reads "100 GM".
        gui.table_row({item.ItemId, item.DisplayName,
                       std::to_string(item.UnitPrice) + " " + item.UnitCurrency});
    }
    gui.end_table();
}

void VelmoraServerGUI::DrawContent(engine::DebugGui& gui) {
    DrawHeader(gui, "Content");
    if (CallButton(gui, "Search for News",
                   "VelmoraServer.Content.Client.GetNews(resultCallback)")) {
        Content::GetNews(Keep<std::vector<TitleNewsItem>>(
            [](Results& results, const std::vector<TitleNewsItem>& news) { results.news = news; }));
    }
    gui.label("News");
    gui.begin_table("news", {"Title", "Body"});
    for (const TitleNewsItem& item : results_->news) {
        gui.table_row({item.Title, item.Body});
    }
    gui.end_table();
}
