// The main screen's panel in the assembled game: the buy button bound to the buy level with the
// list price and picture of its plant, buying for gold (also when its plant is the free offer),
// refusing with a full board; the boost indicators and their countdowns, "InRage" while both
// run; the badges and the panels the main-screen buttons open.
#include "game/assembly/game_panel_ui.h"

#include "engine/animation/animator.h"
#include "engine/scene/camera_view.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/world_transform.h"
#include "engine/text/culture_date.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assembly/game_assembly.h"
#include "game/assembly/main_screen.h"
#include "game/automation/state_document.h"
#include "game/board/board_scene.h"
#include "game/board/game_manager.h"
#include "game/board/holder.h"
#include "game/board/items_manager.h"
#include "game/board/level_menu_ui.h"
#include "game/core/coin.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/shop/shop_manager.h"
#include "game/social/server_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/menu_buttons_controller.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Type = BonoManager::UpgradeType;

struct GamePanel : ::testing::Test {
    testing_support::TestEngine t;
    engine::SetWallClock wall{std::chrono::sys_days{std::chrono::year(2024) / 5 / 1} +
                              std::chrono::hours(9)};
    std::unique_ptr<GameAssembly> game;
    GamePanelUI* panel = nullptr;
    GameManager* board = nullptr;
    ItemsManager* items = nullptr;
    GoldManager* wallet = nullptr;

    GamePanel() {
        t.engine.headless_device().set_screen(engine::ScreenMetrics::full(540, 960));
        t.engine.set_wall_clock(&wall);
        game = game_testing::BootShippedGame(t.engine, t.clock);
        if (game == nullptr) {
            return;
        }
        game->load_game();
        t.clock.run_frames(2);
        const auto panels = t.engine.scenes().find_components<GamePanelUI>();
        panel = panels.empty() ? nullptr : panels.front();
        board = GameManager::Instance();
        items = ItemsManager::Instance();
        wallet = GoldManager::Instance();
    }

    bool Ready() const { return panel != nullptr && board != nullptr && items != nullptr; }
    std::string Price() const { return panel->priceItem->text(); }
    static std::string ListPrice(const ItemsManager::Item& item) {
        return "<sprite=0> " + item.goldPrice.ToStringShort();
    }
    int FreeCells() const {
        int free = 0;
        for (const Holder* cell : board->holders) {
            free += cell->isUnlocked() && !cell->hasItem() ? 1 : 0;
        }
        return free;
    }
    void Buy() { panel->buyButton->click(); }
};

TEST_F(GamePanel, TheBuyButtonShowsTheListPriceAndPictureAndFollowsPurchasesAndJumps) {
    ASSERT_TRUE(Ready());
    const ItemsManager::Item* bound = panel->boundItem();
    ASSERT_EQ(bound, items->getItemInfo(items->buyJumpMergeLevel()));
    EXPECT_EQ(Price(), ListPrice(*bound));
    EXPECT_EQ(panel->itemImage->sprite(), bound->graphic.sprite);

    // A purchase: one plant more on the board, gold paid, the next price shown at once.
    wallet->AddCoins(1.0e9, CoinType::Gold, false);
    const std::string first = Price();
    const int free = FreeCells();
    const double gold = wallet->coinAmount(CoinType::Gold);
    Buy();
    EXPECT_EQ(FreeCells(), free - 1);
    EXPECT_LT(wallet->coinAmount(CoinType::Gold), gold);
    EXPECT_NE(Price(), first);
    EXPECT_EQ(Price(), ListPrice(*bound));

    // The buy level jumps (a new highest plant): the button binds the new level's plant, and the
    // old one's purchases no longer write its price.
    items->_buyJumpMergeLevel = {{100, 0}};
    board->GenerateItem(items->currMergeLevel + 1);
    const ItemsManager::Item* jumped = panel->boundItem();
    ASSERT_NE(jumped, bound);
    EXPECT_EQ(jumped, items->getItemInfo(items->buyJumpMergeLevel()));
    EXPECT_EQ(Price(), ListPrice(*jumped));
    EXPECT_EQ(panel->itemImage->sprite(), jumped->graphic.sprite);
    items->getItemInfo(bound->mergeLevel)->onItemBought.publish();
    EXPECT_EQ(Price(), ListPrice(*jumped));
}

TEST_F(GamePanel, TheBoundPlantIsBoughtForGoldEvenWhenItIsTheFreeOffer) {
    ASSERT_TRUE(Ready());
    ItemsManager::Item* bound = items->getItemInfo(items->buyJumpMergeLevel());
    bound->isFree = true;
    wallet->AddCoins(1.0e9, CoinType::Gold, false);
    const double gold = wallet->coinAmount(CoinType::Gold);
    const int free = FreeCells();
    Buy();
    EXPECT_EQ(FreeCells(), free - 1);
    EXPECT_LT(wallet->coinAmount(CoinType::Gold), gold);
    EXPECT_TRUE(bound->isFree); // still offered through its badge
}

TEST_F(GamePanel, WithAFullBoardTheButtonShowsTheSpaceAlertAndBuysNothing) {
    ASSERT_TRUE(Ready());
    for (int guard = 0; guard < 20 && board->SpaceAvailable(); ++guard) {
        board->GenerateItem(1);
    }
    ASSERT_FALSE(board->SpaceAvailable());
    wallet->AddCoins(1.0e9, CoinType::Gold, false);
    const double gold = wallet->coinAmount(CoinType::Gold);
    Buy();
    EXPECT_DOUBLE_EQ(wallet->coinAmount(CoinType::Gold), gold);
    ASSERT_NE(Alerter::Instance(), nullptr);
    EXPECT_NE(Alerter::Instance()->ToastFor("Space"), nullptr);
}

TEST_F(GamePanel, BothBoostsShowTheirCountdownsAndInRageUntilEachRunsOut) {
    ASSERT_TRUE(Ready());
    BonoManager* bono = BonoManager::Instance();
    ASSERT_NE(bono, nullptr);
    EXPECT_FALSE(panel->speedBoost->active_self());
    EXPECT_FALSE(panel->earningBoost->active_self());
    EXPECT_FALSE(panel->earningEffect->flag(GamePanelUI::kInRage));

    bono->StartBoost(Type::Earning);
    t.clock.run_frames(1);
    EXPECT_TRUE(panel->earningBoost->active_self());
    EXPECT_FALSE(panel->earningEffect->flag(GamePanelUI::kInRage)); // one boost is not enough
    EXPECT_FLOAT_EQ(panel->fireflies->emission_rate, GamePanelUI::kFirefliesBoostRate);
    // The gold per second follows the earnings multiplier.
    EXPECT_EQ(panel->goldOffline->text(),
              (board->GetGoldPerSecond() * static_cast<double>(BonoManager::earningsMultiplier()))
                  .ToStringShortWith("/sec"));

    t.clock.run_for(30.0);
    bono->StartBoost(Type::Speed);
    t.clock.run_frames(1);
    EXPECT_TRUE(panel->speedBoost->active_self());
    EXPECT_TRUE(panel->rainParticles->active_self());
    EXPECT_TRUE(panel->earningEffect->flag(GamePanelUI::kInRage));
    const auto speedLeft = [bono] {
        return GamePanelUI::FormatBoostTime(bono->BoostTimeLeft(Type::Speed));
    };
    EXPECT_EQ(panel->speedTime->text(), speedLeft());
    t.clock.run_for(1.0);
    EXPECT_EQ(panel->speedTime->text(), speedLeft());

    // Another period of the earnings boost: its countdown follows at once.
    bono->StartBoost(Type::Earning);
    const auto earningsLeft = [bono] {
        return GamePanelUI::FormatBoostTime(bono->BoostTimeLeft(Type::Earning));
    };
    EXPECT_EQ(panel->earningsTime->text(), earningsLeft());
    t.clock.run_for(150.0);
    EXPECT_EQ(panel->earningsTime->text(), earningsLeft());
    EXPECT_FALSE(panel->speedBoost->active_self());
    EXPECT_TRUE(panel->earningBoost->active_self());
    EXPECT_FALSE(panel->earningEffect->flag(GamePanelUI::kInRage));
    bono->StartBoost(Type::Speed);

    // The earnings boost runs out first: its countdown reaches zero and hands back to the check.
    t.clock.run_for(121.0);
    EXPECT_FALSE(panel->earningBoost->active_self());
    EXPECT_FALSE(panel->earningEffect->flag(GamePanelUI::kInRage));
    EXPECT_FLOAT_EQ(panel->fireflies->emission_rate, GamePanelUI::kFirefliesIdleRate);
    EXPECT_TRUE(panel->speedBoost->active_self());
    t.clock.run_for(31.0);
    EXPECT_FALSE(panel->speedBoost->active_self());
    EXPECT_FALSE(panel->rainParticles->active_self());
    EXPECT_EQ(panel->speedTime->text(), "00:00");
}

TEST(GamePanelTimes, CountdownsDropTheLargerUnits) {
    struct Case {
        long long seconds;
        std::string boost;
        std::string bundle;
    };
    const Case cases[] = {
        {3725, "02:05", "01:02:05"}, {93784, "03:04", "02:03:04"}, // 1 day 2 h 3 min 4 s
        {59, "00:59", "00:00:59"},   {0, "00:00", "00:00:00"},     {-3, "00:00", "00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GamePanelUI::FormatBoostTime(c.seconds), c.boost) << c.seconds;
        EXPECT_EQ(GamePanelUI::FormatBundleTime(c.seconds), c.bundle) << c.seconds;
    }
}

TEST_F(GamePanel, TheFreeBadgeFollowsTheFreeOfferAndEveryButtonOpensItsPanel) {
    ASSERT_TRUE(Ready());
    EXPECT_FALSE(panel->freeObject->active_self());
    items->getItemInfo(1)->isFree = true;
    items->onItemFree.publish();
    EXPECT_TRUE(panel->freeObject->active_self());

    MenuButtonsController* panels = MenuButtonsController::Instance();
    ASSERT_NE(panels, nullptr);
    for (const main_screen::MainButton& spec : main_screen::Buttons()) {
        SCOPED_TRACE(std::string(spec.name));
        engine::Node* button = t.engine.scenes().find(spec.name);
        ASSERT_NE(button, nullptr);
        button->get_component<engine::ui::Button>()->click();
        EXPECT_TRUE(panels->isPanelOpened(spec.panel));
        panels->HideAllPanels();
        t.clock.run_frames(1);
    }
}

TEST_F(GamePanel, TheBundleCountdownEndsAndAsksTheShopForTheNextOfferFiveSecondsLater) {
    ASSERT_TRUE(Ready());
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    const auto left = [shop] {
        return (engine::to_ticks(shop->bundleEnd()) - engine::to_ticks(shop->LocalNow())) /
               10'000'000;
    };
    // No offer yet (its end is now): no countdown, and the shop is asked 5 s later.
    ASSERT_LE(left(), 0);
    EXPECT_EQ(panel->timeBundle->text(), "");
    const int none = shop->currBundle();
    t.clock.run_for(4.5);
    EXPECT_EQ(shop->currBundle(), none);
    t.clock.run_for(1.0);
    EXPECT_NE(shop->currBundle(), none);
    ASSERT_GT(left(), 0);
    EXPECT_EQ(panel->timeBundle->text(), GamePanelUI::FormatBundleTime(left()));
    // It counts down by itself, a second a second, as the wall clock goes on too.
    wall.advance(std::chrono::seconds(3));
    t.clock.run_for(3.0);
    EXPECT_EQ(panel->timeBundle->text(), GamePanelUI::FormatBundleTime(left()));

    // Back from a pause after the offer ended: no countdown, and the shop asked 5 s later.
    const int offer = shop->currBundle();
    wall.advance(std::chrono::hours(23));
    t.engine.set_paused(true);
    t.engine.set_paused(false);
    t.clock.run_frames(1);
    EXPECT_EQ(panel->timeBundle->text(), "");
    t.clock.run_for(4.5);
    EXPECT_EQ(shop->currBundle(), offer);
    t.clock.run_for(1.0);
    EXPECT_NE(shop->currBundle(), offer);
    EXPECT_EQ(panel->timeBundle->text(), GamePanelUI::FormatBundleTime(left()));
}

TEST_F(GamePanel, TheStateDocumentSaysWhatTheMainScreenShows) {
    ASSERT_TRUE(Ready());
    ServerManager::Instance()->SetName("Rosa");
    const nlohmann::ordered_json screen = BuildStateDocument(StateContext{t.engine})["mainScreen"];
    EXPECT_EQ(screen["buyLevel"], items->buyJumpMergeLevel());
    EXPECT_EQ(screen["buyPrice"], ListPrice(*panel->boundItem()));
    EXPECT_EQ(screen["goldPerSecond"], panel->goldOffline->text());
    EXPECT_EQ(screen["badges"]["videos"], true); // a fresh day's gem videos
    EXPECT_EQ(screen["badges"]["free"], false);
    EXPECT_EQ(screen["speedBoost"], nullptr);
    EXPECT_EQ(screen["nickname"], "Rosa");
    EXPECT_EQ(screen["topBar"], "xp");
}

// The screen's shape is read once, when the game scene is built: each size is a game of its own.
TEST(GamePanelLayout, TheSideButtonsStayClearOfAFullBoardOnStandardAndTallScreens) {
    for (const int height : {960, 1170, 1200}) {
        SCOPED_TRACE(height);
        testing_support::TestEngine t;
        t.engine.headless_device().set_screen(engine::ScreenMetrics::full(540, height));
        const std::unique_ptr<GameAssembly> game = game_testing::BootShippedGame(t.engine, t.clock);
        ASSERT_NE(game, nullptr);
        game->load_game();
        t.clock.run_frames(2);
        for (int level = 0; level < 12; ++level) {
            GoldManager::Instance()->AddCoins(1.0e6, CoinType::XP, false);
            t.clock.run_for(0.1);
            // The level screen opens the new cell when it closes.
            for (LevelMenuUI* screen : t.engine.scenes().find_components<LevelMenuUI>()) {
                screen->Close();
            }
            t.clock.run_for(0.1);
        }
        t.clock.run_frames(2);
        int cells = 0;
        for (const Holder* cell : GameManager::Instance()->holders) {
            if (!cell->node().active_in_hierarchy()) {
                continue;
            }
            ++cells;
            const engine::Vector2 at = engine::world_position(cell->node()).xy();
            const float half = board_scene::kCellSize / 2;
            const float left = engine::world_to_screen(t.engine.scenes(), {at.x - half, at.y}).x;
            const float right = engine::world_to_screen(t.engine.scenes(), {at.x + half, at.y}).x;
            for (const main_screen::MainButton& spec : main_screen::Buttons()) {
                const engine::ui::Rect button = t.engine.scenes()
                                                    .find(spec.name)
                                                    ->get_component<engine::ui::RectTransform>()
                                                    ->screen_rect();
                EXPECT_TRUE(button.right() <= left || button.x >= right)
                    << spec.name << " over a cell";
            }
        }
        EXPECT_GE(cells, 13);
    }
}

// The side buttons are fitted beside the cells again only when something they depend on changed:
// frames at rest fit nothing, a cell unlocking and a new screen each fit them once more.
TEST_F(GamePanel, TheSideButtonsAreFittedAgainOnlyAfterTheCellsOrTheScreenChanged) {
    ASSERT_TRUE(Ready());
    const engine::SceneTree& tree = t.engine.scenes();
    const std::uint64_t settled = main_screen::ColumnFits(tree);
    EXPECT_GE(settled, 1U);
    t.clock.run_frames(60);
    EXPECT_EQ(main_screen::ColumnFits(tree), settled);

    wallet->AddCoins(1.0e6, CoinType::XP, false);
    t.clock.run_for(0.1);
    for (LevelMenuUI* screen : t.engine.scenes().find_components<LevelMenuUI>()) {
        screen->Close();
    }
    t.clock.run_frames(1);
    const std::uint64_t unlocked = main_screen::ColumnFits(tree);
    EXPECT_GT(unlocked, settled);
    t.clock.run_frames(30);
    EXPECT_EQ(main_screen::ColumnFits(tree), unlocked);

    t.engine.headless_device().set_screen(engine::ScreenMetrics::full(540, 1170));
    t.clock.run_frames(1);
    EXPECT_EQ(main_screen::ColumnFits(tree), unlocked + 1);
}

} // namespace
