// A paying plant's amount, as the front ends draw it: a text in the world over the plant.
#include "tests/game/board/board_world.h"

#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using board_testing::BoardWorld;

// Follows one payment from the balance to the screen by recording what the platform draws each
// frame. The lookup finds the first text drawn, and the clock runs until one appears; its text,
// layer, place and size are then compared with the gold gained and with the plant. Later lookups
// check that it rises, fades and goes.
TEST(GoldLabel, APayingPlantsAmountIsDrawnInTheWorldAbovePlantsAndRisesAndFades) {
    BoardWorld world;
    world.Start();
    world.Plant({1});
    world.t.platform.set_record_sprites(true);
    const auto label = [&]() -> const engine::SpriteDrawItem* {
        const auto& drawn = world.t.platform.drawn_sprites();
        const auto found = std::find_if(drawn.begin(), drawn.end(),
                                        [](const auto& item) { return item.is_text(); });
        return found != drawn.end() ? &*found : nullptr;
    };

    // Taken before the wait, so the difference afterwards is what the plant paid by the frame its
    // label appeared.
    const Coin before = world.gold.realCoinAmount(CoinType::Gold);
    ASSERT_TRUE(world.t.clock.run_until([&] { return label() != nullptr; }, 2.5));
    const Coin earned = world.gold.realCoinAmount(CoinType::Gold) - before;
    // Copied, because label() points into the platform's list of drawn items, which changes as
    // frames run.
    const engine::SpriteDrawItem first = *label();
    EXPECT_EQ(first.text, earned.ToString()) << "the amount with its currency icon";
    EXPECT_EQ(first.sorting_layer, "Effects");
    const auto& drawn = world.t.platform.drawn_sprites();
    const std::string& picture = world.Cell(0).item->sprite->picture;
    const auto plant = std::find_if(drawn.begin(), drawn.end(),
                                    [&](const auto& item) { return item.picture == picture; });
    ASSERT_NE(plant, drawn.end());
    // Items drawn later cover earlier ones, so the plant's place in the list must come first.
    EXPECT_LT(plant - drawn.begin(), label() - drawn.data()) << "drawn over the plant";
    const engine::Vector2 cell = world.CellAt(0);
    EXPECT_NEAR(first.transform.position.x, cell.x, 0.01f);
    // A third of a plant's height once the clip's pop settles.
    EXPECT_GT(first.size.y / first.animated_scale, 0.5f);

    world.t.clock.run_for(0.7);
    ASSERT_NE(label(), nullptr);
    EXPECT_GT(label()->transform.position.y, first.transform.position.y + 0.3f) << "risen";
    EXPECT_LT(label()->opacity, 1.0f) << "fading";
    world.t.clock.run_for(0.5);
    EXPECT_EQ(label(), nullptr) << "gone with its effect";
}

} // namespace
