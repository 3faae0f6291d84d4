// The assembled game screen around the board: a grant made on top flies as coins to its
// counter's collector (which sits on the counter's icon on any screen), the shown balance
// catching up exactly; the buy button's "Buy" label lies over it, placed again only after a
// change.
#include "game/assembly/game_assembly.h"

#include "engine/scene/camera_view.h"
#include "engine/scene/node.h"
#include "engine/scene/world_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assembly/flying_coins.h"
#include "game/board/coin_controller.h"
#include "game/board/coins_ui.h"
#include "game/board/game_manager.h"
#include "game/board/hint_arrow_scene.h"
#include "game/board/items_manager.h"
#include "game/board/recollector_controller.h"
#include "game/core/coin.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/ui/language_manager.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

struct GameScreen : ::testing::Test {
    testing_support::TestEngine t;
    std::unique_ptr<GameAssembly> game;
    GoldManager* wallet = nullptr;
    CoinsUI* bar = nullptr;

    GameScreen() {
        t.engine.headless_device().set_screen(engine::ScreenMetrics::full(540, 960));
        game = game_testing::BootShippedGame(t.engine, t.clock);
        if (game == nullptr) {
            return;
        }
        game->load_game();
        t.clock.run_frames(2);
        wallet = GoldManager::Instance();
        const auto bars = t.engine.scenes().find_components<CoinsUI>();
        bar = bars.empty() ? nullptr : bars.front();
    }

    // The coins in flight (not yet counted).
    int Flying() {
        const engine::Node* container = t.engine.scenes().find(flying_coins::kContainer);
        if (container == nullptr) {
            return 0;
        }
        return static_cast<int>(std::count_if(
            container->children().begin(), container->children().end(), [](const auto& child) {
                const auto* coin = child->template get_component<CoinController>();
                return coin != nullptr && coin->canAdd && !child->is_destroy_pending();
            }));
    }

    // Grants `amount` on top and runs until every coin has arrived, at most `limit` seconds;
    // answers the most coins in the air at once.
    int FlyGrant(double amount, CoinType type, double limit) {
        wallet->AddCoins(amount, type, true);
        int most = Flying();
        const bool arrived = t.clock.run_until(
            [&] {
                most = std::max(most, Flying());
                return Flying() == 0;
            },
            limit);
        EXPECT_TRUE(arrived) << "coins still flying after " << limit << " s";
        return most;
    }
};

void ExpectNear(engine::Vector2 at, engine::Vector2 expected) {
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
}

TEST_F(GameScreen, AnOnTopGrantFliesAsCoinsThatRaiseTheShownBalanceByExactlyTheGrant) {
    ASSERT_NE(game, nullptr);
    ASSERT_NE(bar, nullptr);
    struct Case {
        double grant;
        CoinType type;
        int coins;
    };
    const Case cases[] = {{25.0, CoinType::Gold, 10}, {3.0, CoinType::Gems, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CoinTypeName(c.type));
        const double shown = wallet->coinAmount(c.type);
        const double real = wallet->realCoinAmount(c.type);
        EXPECT_EQ(FlyGrant(c.grant, c.type, 1.5), c.coins);
        EXPECT_DOUBLE_EQ(wallet->coinAmount(c.type), shown + c.grant);
        EXPECT_DOUBLE_EQ(wallet->realCoinAmount(c.type), real + c.grant);
        t.clock.run_frames(1);
        const engine::ui::Text* counter = c.type == CoinType::Gold ? bar->mainGold : bar->gems;
        EXPECT_EQ(counter->text(), Coin(shown + c.grant).ToStringShort());
    }
    EXPECT_TRUE(t.log.texts(engine::LogLevel::Error).empty())
        << t.log.texts(engine::LogLevel::Error).front();
}

TEST_F(GameScreen, TheCollectorsSitOnTheirIconsAndFollowThemWhenTheWindowChanges) {
    ASSERT_NE(game, nullptr);
    ASSERT_NE(bar, nullptr);
    const auto at = [](const RecollectorController* collector) {
        return engine::world_position(collector->node()).xy();
    };
    // 540 x 960: the reference layout halved, on the board's 10.8 x 19.2 world units. The gold
    // icon's centre is 102 canvas units from the left and 88 below the top, the gems icon 532
    // from the left, the star 190 below the top.
    ExpectNear(at(bar->goldCollector), {102.0f / 1080 * 10.8f - 5.4f, 9.6f - 88.0f / 100});
    ExpectNear(at(bar->gemsCollector), {532.0f / 1080 * 10.8f - 5.4f, 9.6f - 88.0f / 100});
    ExpectNear(at(bar->xpCollector), {102.0f / 1080 * 10.8f - 5.4f, 9.6f - 190.0f / 100});

    // A wider window, 1080 x 1440: the camera keeps its height, so the view is 14.4 x 19.2,
    // and the canvas (matched to the width) 1080 x 1440 units.
    t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1080, 1440));
    t.clock.run_frames(1);
    ExpectNear(at(bar->goldCollector),
               {102.0f / 1080 * 14.4f - 7.2f, (1440.0f - 88) / 1440 * 19.2f - 9.6f});
    // The icon and its collector agree through the camera, and the coins still get there.
    const engine::ui::Rect icon = bar->goldCollector->refPosition->screen_rect();
    const engine::ui::Vec2 screen =
        engine::world_to_screen(t.engine.scenes(), at(bar->goldCollector));
    EXPECT_NEAR(screen.x, icon.x + icon.width / 2, 1e-2f);
    EXPECT_NEAR(screen.y, icon.y + icon.height / 2, 1e-2f);
    const double shown = wallet->coinAmount(CoinType::Gold);
    EXPECT_EQ(FlyGrant(7.0, CoinType::Gold, 1.5), 7);
    EXPECT_DOUBLE_EQ(wallet->coinAmount(CoinType::Gold), shown + 7.0);
}

TEST_F(GameScreen, TheBuyButtonsLabelLiesOverTheButton) {
    ASSERT_NE(game, nullptr);
    engine::Node* button = t.engine.scenes().find(hint_arrow_scene::kShopButton);
    ASSERT_NE(button, nullptr);
    const engine::Node* label = button->find_descendant(hint_arrow_scene::kShopLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->find_descendant(hint_arrow_scene::kShopTitle)
                  ->get_component<engine::ui::Text>()
                  ->text(),
              "Buy");

    // The label lies over the button: the button's 2.4 x 1.4 world units are 120 x 70 pixels
    // at 540 x 960, and their centres meet.
    const engine::ui::Rect area = label->find_descendant(hint_arrow_scene::kShopPrice)
                                      ->parent()
                                      ->get_component<engine::ui::RectTransform>()
                                      ->screen_rect();
    const engine::ui::Vec2 centre =
        engine::world_to_screen(t.engine.scenes(), engine::world_position(*button).xy());
    EXPECT_NEAR(area.x + area.width / 2, centre.x, 1e-2f);
    EXPECT_NEAR(area.y + area.height / 2, centre.y, 1e-2f);
    EXPECT_NEAR(area.width, 120.0f, 1e-2f);
    EXPECT_NEAR(area.height, 70.0f, 1e-2f);
}

// The label is put over the button again only after the button moved or the screen changed:
// frames at rest place nothing, each change places it once, where it belongs.
TEST_F(GameScreen, TheBuyButtonsLabelIsPlacedAgainOnlyAfterTheButtonOrTheScreenChanged) {
    ASSERT_NE(game, nullptr);
    engine::Node* button = t.engine.scenes().find(hint_arrow_scene::kShopButton);
    ASSERT_NE(button, nullptr);
    const auto* area = button->find_descendant(hint_arrow_scene::kShopPrice)
                           ->parent()
                           ->get_component<engine::ui::RectTransform>();
    const auto centredOnTheButton = [&] {
        const engine::ui::Rect rect = area->screen_rect();
        const engine::ui::Vec2 centre =
            engine::world_to_screen(t.engine.scenes(), engine::world_position(*button).xy());
        EXPECT_NEAR(rect.x + rect.width / 2, centre.x, 1e-2f);
        EXPECT_NEAR(rect.y + rect.height / 2, centre.y, 1e-2f);
    };
    const std::uint64_t settled = hint_arrow_scene::ShopLabelPlacings(*button);
    EXPECT_GE(settled, 1U);
    t.clock.run_frames(60);
    EXPECT_EQ(hint_arrow_scene::ShopLabelPlacings(*button), settled);
    // Once the screen settled no transform in the tree is written: the button's world place is
    // not even read.
    const std::uint64_t reads = hint_arrow_scene::ShopLabelButtonReads(*button);
    t.clock.run_frames(120);
    EXPECT_EQ(hint_arrow_scene::ShopLabelPlacings(*button), settled);
    EXPECT_EQ(hint_arrow_scene::ShopLabelButtonReads(*button), reads);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the button moved", [&] { button->transform().y += 0.5f; }},
        {"the button grew", [&] { button->transform().scale_x = 1.2f; }},
        {"the board under it moved", [&] { button->parent()->transform().x += 0.25f; }},
        {"a new screen",
         [&] { t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1080, 1440)); }},
    };
    std::uint64_t placed = settled;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        t.clock.run_frames(1);
        EXPECT_EQ(hint_arrow_scene::ShopLabelPlacings(*button), placed + 1);
        centredOnTheButton();
        placed = hint_arrow_scene::ShopLabelPlacings(*button);
        t.clock.run_frames(30);
        EXPECT_EQ(hint_arrow_scene::ShopLabelPlacings(*button), placed);
    }
}

} // namespace
