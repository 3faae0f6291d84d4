// The small effects around the counters and plants: the collector sitting on its counter and
// following it, the counter's icon pulsing on arriving gold, the text of a plant's gold effect
// and its removal at the end of its clip, and the scrolling background sliding its image.
#include "game/board/gold_text.h"

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assembly/game_assembly.h"
#include "game/board/recollector_controller.h"
#include "game/board/sun_animation_controller.h"
#include "game/board/texture_offset_controller.h"
#include "game/core/data_manager.h"
#include "game/economy/gold_manager.h"
#include "tests/support/authored_animations.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// A 1080 x 1920 screen on a camera of size 5 at the origin (5.625 x 10 world units), an overlay
// canvas with the gold counter at 75 % across and 90 % up, and the wallet.
struct Effects : ::testing::Test {
    testing_support::TestEngine t;
    engine::AnimationLibrary animations =
        testing_support::load_authored_animations(GameAssembly::default_assets_dir());
    DataManager store{t.engine};
    GoldManager gold{t.engine};
    engine::ui::RectTransform* counter = nullptr;

    Effects() {
        store.onAwake();
        gold.onAwake();
        gold.onStart();
        gold.AddCoins(100.0, CoinType::Gold, false);
        t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1080, 1920));
        engine::Scene& scene = t.scene();
        engine::SceneTree::BuildScope build(scene.tree());
        scene.create_node("Main Camera").add_component<engine::Camera>(5.0f);
        engine::Node& hud = scene.create_node("Hud");
        hud.add_component<engine::ui::Canvas>();
        counter = &hud.create_child("GoldCounter").add_component<engine::ui::RectTransform>();
        counter->anchor_min = counter->anchor_max = {0.75f, 0.9f};
    }
    ~Effects() override { t.engine.scenes().unload_everything(); }

    RecollectorController& Collector(CoinType type, bool follow) {
        engine::SceneTree::BuildScope build(t.engine.scenes());
        auto& collector = t.scene().create_node("Collector").add_component<RecollectorController>();
        collector.type = type;
        collector.update = follow;
        collector.refPosition = counter;
        collector.offSetX = 0.1f;
        collector.offSetY = -0.2f;
        return collector;
    }
};

void ExpectAt(const engine::Node& node, float x, float y) {
    const engine::Vector3 at = engine::world_position(node);
    EXPECT_NEAR(at.x, x, 1e-4f);
    EXPECT_NEAR(at.y, y, 1e-4f);
    EXPECT_EQ(at.depth, 0.0f);
}

TEST_F(Effects, TheCollectorSitsOnItsCounterAndFollowsItsOwnCurrency) {
    RecollectorController& follows = Collector(CoinType::Gold, true);
    RecollectorController& stays = Collector(CoinType::Gold, false);
    follows.node().transform().depth = 3.0f;
    t.clock.run_frames(1);
    // (0.75 - 0.5) × 5.625 and (0.9 - 0.5) × 10, plus the offsets.
    ExpectAt(follows.node(), 1.40625f + 0.1f, 4.0f - 0.2f);
    ExpectAt(stays.node(), 1.40625f + 0.1f, 4.0f - 0.2f);

    counter->anchored_position = {-108.0f, 0.0f}; // a wider amount pushes the icon left
    gold.AddFakeCoins(1.0, CoinType::Gems);
    ExpectAt(follows.node(), 1.40625f + 0.1f, 3.8f); // another currency's counter changed
    gold.AddFakeCoins(1.0, CoinType::Gold);
    ExpectAt(follows.node(), 0.84375f + 0.1f, 3.8f);
    counter->anchored_position = {0.0f, 0.0f};
    gold.SpendCoins(1.0, CoinType::Gold);
    ExpectAt(follows.node(), 1.40625f + 0.1f, 3.8f);
    ExpectAt(stays.node(), 1.40625f + 0.1f, 3.8f); // never moved again

    follows.UpdatePosition(true); // the menu form acts only when it is not for a menu
    counter->anchored_position = {-108.0f, 0.0f};
    follows.UpdatePosition(true);
    ExpectAt(follows.node(), 1.40625f + 0.1f, 3.8f);
    follows.UpdatePosition(false);
    ExpectAt(follows.node(), 0.84375f + 0.1f, 3.8f);
}

TEST_F(Effects, ACollectorWithoutACounterSaysSo) {
    Collector(CoinType::Gold, true).refPosition = nullptr;
    t.clock.run_frames(1);
    EXPECT_EQ(t.log.texts(engine::LogLevel::Error),
              std::vector<std::string>{"Requiere un objetivo"});
}

TEST_F(Effects, TheSunIconPulsesWhenArrivingGoldRaisesTheShownBalance) {
    engine::Node& icon = t.scene().create_node("SunIcon");
    auto& animator = icon.add_component<engine::Animator>(animations.controller("SunIcon"));
    icon.add_component<SunAnimationController>().sunAnimator = &animator;
    t.clock.run_frames(1);

    gold.AddFakeCoins(5.0, CoinType::Gems);
    t.clock.run_frames(1);
    EXPECT_EQ(animator.current_clip_name(), "Idle");
    gold.AddFakeCoins(5.0, CoinType::Gold);
    t.clock.run_frames(1);
    EXPECT_EQ(animator.current_clip_name(), "Change");
    t.clock.run_for(0.5);
    EXPECT_EQ(animator.current_clip_name(), "Idle");
}

TEST_F(Effects, TheGoldEffectShowsTheAmountAndRemovesItselfAtTheEndOfItsClip) {
    engine::Node& suns = t.scene().create_node("Suns");
    const engine::Template effect = GoldText::MakeEffectTemplate();
    engine::Node& sun = engine::instantiate(effect, suns);
    EXPECT_EQ(sun.name(), "Sun(Clone)");
    auto* text = sun.get_component_in_children<GoldText>();
    ASSERT_NE(text, nullptr);
    text->SetItem(Coin(25.0));
    EXPECT_EQ(text->goldText->text(), Coin(25.0).ToString());
    EXPECT_EQ(text->goldText->text().rfind("<sprite=0>", 0), 0u);

    t.clock.run_for(0.9);
    EXPECT_EQ(suns.children().size(), 1u);
    t.clock.run_for(0.2);
    EXPECT_TRUE(suns.children().empty());
    EXPECT_TRUE(t.log.texts(engine::LogLevel::Warning).empty()); // every event was taken
}

TEST_F(Effects, TheBackgroundScrollsWithGameTime) {
    engine::Node& background = t.scene().create_node("Background");
    auto& image = background.add_component<engine::ui::Image>("pattern");
    auto& scroll = background.add_component<TextureOffsetController>();
    scroll.scrollSpeed = 0.25f;
    scroll.rend = &image;
    t.engine.set_device_settings({engine::SleepTimeout::SystemSetting, true, 30});
    t.clock.run_for(1.0); // the last frame starts at 29/30 s
    EXPECT_NEAR(scroll.Offset().x, 0.25f * 29.0f / 30.0f, 1e-5f);
    EXPECT_EQ(scroll.Offset().y, 0.0f);
    EXPECT_NEAR(image.texture_offset().x, 0.25f * 29.0f / 30.0f, 1e-5f);
    EXPECT_EQ(image.texture_offset().y, 0.0f);
    t.clock.run_for(4.0); // 4 29/30 s: past a whole turn of the texture
    EXPECT_NEAR(scroll.Offset().x, 0.25f * (5.0f - 1.0f / 30.0f) - 1.0f, 1e-5f);
    EXPECT_NEAR(image.texture_offset().x, scroll.Offset().x, 1e-6f);
}

} // namespace
