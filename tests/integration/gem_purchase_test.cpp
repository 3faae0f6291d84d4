// A gem pack bought in the booted game through the embedded service's sandbox payment: the
// order, its payment and its confirmation, then the inventory payout, which pays once.
#include "engine/net/curl_http_client.h"
#include "game/backend/velmora_server.h"
#include "game/economy/gold_manager.h"
#include "game/shop/shop_manager.h"
#include "server/embedded/embedded_service.h"
#include "tests/integration/booted_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using testing_support::Device;

TEST(GemPurchase, ASandboxPurchaseOfAGemPackPaysItsGemsOnce) {
    testing_support::TempDir data{"gem-purchase"};
    std::unique_ptr<backend_service::BackendService> service =
        backend_service::start_embedded_service(data.path(), "F10B0");
    Device device("buyer", std::make_unique<engine::CurlHttpClient>(), service->base_url());
    ASSERT_TRUE(device.BootToTheBoard());
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    const std::vector<ShopManager::Item>* packs = shop->Products(ShopManager::kGemsClass);
    ASSERT_NE(packs, nullptr);
    const auto pack = std::find_if(packs->begin(), packs->end(), [](const ShopManager::Item& p) {
        return p.playfab_id == "gems_550";
    });
    ASSERT_NE(pack, packs->end());
    GoldManager* wallet = GoldManager::Instance();
    // The boot's own inventory read has been answered (an empty inventory) before the purchase.
    ASSERT_TRUE(device.RunUntil([&] { return device.t.log.contains("Invetory Gotten"); }));
    const double before = wallet->realCoinAmount(CoinType::Gems);

    std::optional<bool> granted;
    shop->BuyWithSandbox(*pack, [&](bool ok) { granted = ok; });
    ASSERT_TRUE(device.RunUntil([&] { return granted.has_value(); }));
    EXPECT_TRUE(*granted);
    ASSERT_TRUE(device.RunUntil([&] { return device.t.log.contains("Item Consumed"); }));
    EXPECT_EQ(wallet->realCoinAmount(CoinType::Gems), before + 550.0);

    // Read again: the item was consumed on the backend, so nothing more is paid.
    std::optional<std::size_t> held;
    VelmoraServer::Economy::Items::Client::GetInventory(
        [&](const std::vector<ItemInstance>& items) { held = items.size(); });
    shop->DetectInventoryItems();
    ASSERT_TRUE(device.RunUntil([&] { return held.has_value(); }));
    device.t.clock.run_frames(5);
    EXPECT_EQ(*held, 0u);
    EXPECT_EQ(wallet->realCoinAmount(CoinType::Gems), before + 550.0);
    EXPECT_TRUE(device.Quit());
    service->stop();
}

} // namespace
