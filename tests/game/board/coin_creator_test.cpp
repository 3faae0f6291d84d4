// Flying coins: an on-top grant split over coins that add up to it, the random launch, the pace
// of the spawning, the homing flight that always arrives, and the arrival counted once.
#include "game/board/coin_creator.h"

#include "engine/audio/headless_audio.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/board/coin_controller.h"
#include "game/core/data_manager.h"
#include "game/economy/gold_manager.h"
#include "game/ui/audio_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

// Forwards to a seeded source, or to a scripted one when a test must know each draw.
struct SwitchedRandom final : engine::RandomSource {
    // The fixed seed repeats the same launches on every run, which the frame counts in the tests
    // below depend on.
    engine::SeededRandom seeded{2024};
    testing_support::ScriptedRandom scripted;
    bool useScript = false;
    // Both overloads must follow the same switch, or whole-number draws would still come from the
    // seeded source during a scripted test.
    float range(float a, float b) override {
        return useScript ? scripted.range(a, b) : seeded.range(a, b);
    }
    int range(int a, int b) override {
        return useScript ? scripted.range(a, b) : seeded.range(a, b);
    }
};

// The game screen in small: a camera, a container where coins start (low on the screen), a
// collector per counter at the top, the wallet, the audio and the creator.
struct CoinFlight : ::testing::Test {
    // Declaration order matters here: the engine is built from the platform and the random source,
    // and the clock, the log and the managers from the engine. Members are destroyed in reverse
    // order, so the engine outlives those built on it.
    headless::HeadlessPlatform platform;
    SwitchedRandom random;
    engine::Engine engine{platform, random};
    headless::VirtualClock clock{engine};
    testing_support::LogCapture log{engine.log()};
    DataManager store{engine};
    GoldManager gold{engine};
    AudioManager audio{engine};
    // The fixture owns the template because coinsInfo keeps its address. Both currencies share it.
    engine::Template coinTemplate = CoinController::MakeTemplate("Coin", "coin");
    engine::Node* container = nullptr;
    engine::Node* goldCollector = nullptr;
    engine::Node* gemsCollector = nullptr;
    CoinCreator* creator = nullptr;

    CoinFlight() {
        Sound sound;
        sound.clipName = "Gold";
        sound.clips = {std::make_shared<const engine::AudioClip>(engine::AudioClip{"Gold", 0.2})};
        // Coins can land less than the clip's 0.2 s apart. Overlap has to be allowed for the tests
        // to count one started clip per coin.
        sound.canThisSoundOverlap = true;
        audio.SetSounds({sound});
        store.onAwake();
        gold.onAwake();
        gold.onStart();

        engine.scenes().register_scene("Game", {});
        engine.scenes().load_scene("Game");
        // The load is finished by hand so that the scene is active before it is dereferenced and
        // filled, without running a frame.
        engine.scenes().finish_frame();
        engine::Scene& scene = *engine.scenes().active_scene();
        engine::SceneTree::BuildScope build(engine.scenes());
        scene.create_node("Main Camera").add_component<engine::Camera>(5.0f);
        container = &scene.create_node("Coins");
        // The coins start 6 units below the collectors at y = 4. That distance keeps them in the
        // air while the tests look at them.
        container->transform().y = -2.0f;
        goldCollector = &Collector(scene, "GoldCollector", -1.0f);
        gemsCollector = &Collector(scene, "GemsCollector", 1.5f);
        creator = &scene.create_node("CoinCreator").add_component<CoinCreator>();
        // Experience has no entry on purpose: the test of a currency without coins relies on the
        // failed lookup.
        creator->coinsInfo = {{CoinType::Gold, &coinTemplate, container, goldCollector},
                              {CoinType::Gems, &coinTemplate, container, gemsCollector}};
    }
    // The scene goes first, in the destructor's body, while the managers and the template its
    // nodes use still exist.
    ~CoinFlight() override { engine.scenes().unload_everything(); }

    static engine::Node& Collector(engine::Scene& scene, const char* name, float x) {
        engine::Node& node = scene.create_node(name);
        node.transform() = {x, 4.0f, 0.0f};
        auto& area = node.add_component<engine::BoxCollider>(engine::Vector2{0.6f, 0.6f});
        // As a trigger the area reports a coin's touch without pushing it away, and the tag marks
        // it as a collector.
        area.is_trigger = true;
        area.tag = CoinController::kCollectorTag;
        return node;
    }
    // The list is gathered afresh on each call because coins remove themselves on arrival. A
    // pointer from an earlier call may not outlive the next frame.
    std::vector<CoinController*> Coins() const {
        std::vector<CoinController*> coins;
        for (const auto& child : container->children()) {
            if (auto* coin = child->get_component<CoinController>()) {
                coins.push_back(coin);
            }
        }
        return coins;
    }
    std::vector<double> Values() const {
        std::vector<double> values;
        for (const CoinController* coin : Coins()) {
            values.push_back(coin->value);
        }
        return values;
    }
    // The audio's list of started clips keeps growing, so tests compare the count before and after
    // a step. The cast to a reference throws if the engine's audio is not the headless one.
    int GoldSounds() const {
        int count = 0;
        for (const std::string& clip :
             dynamic_cast<engine::HeadlessAudio&>(engine.audio()).clips_started()) {
            count += clip == "Gold" ? 1 : 0;
        }
        return count;
    }
};

TEST(CoinCount, TheGrantRoundedHalfToEvenUpToTheLargestNumberOfCoins) {
    struct Case {
        double grant;
        int coins;
    };
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2 coins and 0.5 gives none. The
    // limit of 10 cuts 1e9, while negative amounts and NaN give 0.
    const Case cases[] = {
        {0.4, 0},  {0.5, 0},  {1.5, 2},   {2.5, 2},
        {3.5, 4},  {9.5, 10}, {10.0, 10}, {10.5, 10},
        {1e9, 10}, {0.0, 0},  {-3.0, 0},  {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoinCreator::CoinCount(c.grant, 10), c.coins) << c.grant;
    }
}

TEST_F(CoinFlight, AnOnTopGrantFliesAsCoinsThatAddExactlyTheGrantToTheShownBalance) {
    struct Case {
        double grant;
        CoinType type;
        std::vector<double> values;
    };
    // Coins carry a whole share and the last one takes the rest. 25 over 10 coins is 2.5 each, so
    // nine carry 2 and the last 25 - 18 = 7. 2.5 rounds to two coins, the first worth 1 and the
    // last 1.5.
    const Case cases[] = {
        {25.0, CoinType::Gold, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        {3.0, CoinType::Gems, {1, 1, 1}},
        {2.5, CoinType::Gold, {1, 1.5}},
    };
    // The grants below reach the creator through the wallet, not by a direct call, so the scene's
    // components get their first frame beforehand.
    clock.run_frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grant);
        const double shownBefore = gold.coinAmount(c.type);
        const int soundsBefore = GoldSounds();
        gold.AddCoins(c.grant, c.type, true);
        EXPECT_DOUBLE_EQ(gold.coinAmount(c.type), shownBefore); // not before they arrive
        clock.run_frames(14);                                   // every coin out, none arrived yet
        EXPECT_EQ(Values(), c.values);
        // The collector hidden during the spawning must be back before the first coin gets there.
        EXPECT_TRUE(goldCollector->active_self() && gemsCollector->active_self());

        EXPECT_TRUE(clock.run_until([&] { return Coins().empty(); }, 2.0)) << "still flying";
        EXPECT_DOUBLE_EQ(gold.coinAmount(c.type), shownBefore + c.grant);
        EXPECT_DOUBLE_EQ(gold.coinAmount(c.type), gold.realCoinAmount(c.type));
        // Gems play the same "Gold" clip, so the count follows the number of coins whatever their
        // currency: 3 gems give 3 sounds.
        EXPECT_EQ(GoldSounds() - soundsBefore, static_cast<int>(c.values.size()));
    }
}

TEST_F(CoinFlight, EachCoinIsLaunchedWithFreshDrawsInOrder) {
    creator->forceModifier = 2.0f;
    creator->torqueModifier = 0.5f;
    random.useScript = true;
    // Per coin: sign and size of the push in x, then in y, sign and size of the spin, scale.
    random.scripted.floats = {0.5f,  3.0f, -1.0f, 2.5f, 0.25f, 100.0f, 1.1f,
                              -0.5f, 4.0f, 1.0f,  2.0f, -1.0f, 60.0f,  0.8f};
    clock.run_frames(1);
    // The first coin leaves within this call and takes the first seven draws. The second takes the
    // next seven.
    creator->CreateCoins(2.0, CoinType::Gold);
    clock.run_frames(1); // the second coin, one delay later; one physics step for both
    const std::vector<CoinController*> coins = Coins();
    ASSERT_EQ(coins.size(), 2u);
    struct Expected {
        float vx, vy, spin, scale;
    };
    // The "sign" draws also scale: each value is the product of both draws and the modifier. For
    // the first coin x is 0.5 × 3 × 2 = 3, y is -1 × 2.5 × 2 = -5 and the spin is 0.25 × 100 × 0.5
    // = 12.5. For the second, x is -0.5 × 4 × 2 = -4.
    const Expected expected[] = {{3.0f, -5.0f, 12.5f, 1.1f}, {-4.0f, 4.0f, -30.0f, 0.8f}};
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const engine::Node& node = coins[i]->node();
        const auto* body = node.get_component<engine::Body2D>();
        // The step has damped the push by 1 / (1 + 2 dt) and the spin by 1 / (1 + dt).
        const double dt = clock.frame_length();
        // With a frame of 1/30 s, for example, a push of 3 would be expected as 3 / (1 + 2/30) =
        // 2.8125. Taking dt from the clock keeps the expectation right at another frame rate.
        const auto damping = static_cast<float>(1.0 / (1.0 + 2.0 * dt));
        const auto spinDamping = static_cast<float>(1.0 / (1.0 + dt));
        EXPECT_NEAR(body->velocity.x, expected[i].vx * damping, 1e-4f);
        EXPECT_NEAR(body->velocity.y, expected[i].vy * damping, 1e-4f);
        EXPECT_NEAR(body->angular_velocity, expected[i].spin * spinDamping, 1e-3f);
        EXPECT_FLOAT_EQ(node.transform().scale_x, expected[i].scale);
        EXPECT_FLOAT_EQ(node.transform().scale_y, expected[i].scale);
        EXPECT_EQ(coins[i]->Target(), goldCollector);
    }
}

TEST_F(CoinFlight, TheCollectorHidesWhileCoinsSpawnOneDelayApartOrAllAtOnce) {
    creator->delay = 0.1f;
    creator->endDelay = 0.2f;
    creator->CreateCoins(4.0, CoinType::Gold);
    // No frame has run yet, so the first coin does not wait for a delay.
    EXPECT_EQ(Coins().size(), 1u);
    EXPECT_FALSE(goldCollector->active_self());
    EXPECT_TRUE(gemsCollector->active_self());
    // Time is measured from the first coin: 3 × 0.1 + 0.2 = 0.5 s. Only a lower bound is checked,
    // since waits end on whole frames, and the 1e-9 absorbs rounding in the summed time.
    const double start = engine.time().time;
    ASSERT_TRUE(clock.run_until([&] { return goldCollector->active_self(); }, 2.0));
    // Three delays after the first coin, then the end delay.
    EXPECT_GE(engine.time().time - start, 0.5 - 1e-9);
    // All four are still flying when the collector returns, so none has arrived while it was
    // hidden.
    EXPECT_EQ(Coins().size(), 4u);

    // Both currencies spawn into the same container, so the gold coins must be gone before the
    // gems are counted.
    clock.run_until([&] { return Coins().empty(); }, 3.0);
    creator->hasDelay = false;
    creator->CreateCoins(4.0, CoinType::Gems);
    EXPECT_EQ(Coins().size(), 4u);
    EXPECT_FALSE(gemsCollector->active_self());
}

TEST_F(CoinFlight, ACurrencyWithoutCoinsIsLoggedAndSpawnsNothing) {
    creator->CreateCoins(5.0, CoinType::XP);
    EXPECT_TRUE(Coins().empty());
    // The lookup has to fail before anything is hidden, or the collector would stay away with no
    // coins to bring it back.
    EXPECT_TRUE(goldCollector->active_self());
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{"No se encuentra el tipo de moneda: XP"});
}

TEST_F(CoinFlight, ACoinIsCountedOnceEvenWhenItTouchesTwoCollectors) {
    // The twin stands exactly on the gold collector, so the coin touches both areas together and
    // could be added twice.
    engine::Node& twin = Collector(*engine.scenes().active_scene(), "Twin", -1.0f);
    clock.run_frames(1);
    struct Case {
        CoinType type;
        double value;
        int sounds;
    };
    // The experience symbol of a merge is worth 0 and changes nothing.
    const Case cases[] = {{CoinType::Gold, 5.0, 1}, {CoinType::XP, 5.0, 0}, {CoinType::XP, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CoinTypeName(c.type) + " " + std::to_string(c.value));
        // The order Gold, Gems, XP must match the values of CoinType, because the type is used
        // below as an index into this list.
        const std::vector<double> before{gold.coinAmount(CoinType::Gold),
                                         gold.coinAmount(CoinType::Gems),
                                         gold.coinAmount(CoinType::XP)};
        const int soundsBefore = GoldSounds();
        engine::Node& node = engine::instantiate(coinTemplate, *container);
        // The coin is set up by hand instead of by the creator, so it gets no launch push and no
        // collector is hidden.
        auto* coin = node.get_component<CoinController>();
        coin->SetValue(c.value, c.type);
        coin->SetTarget(goldCollector);
        // Counted: a gold coin is gone at once, an experience coin stays a moment, counted.
        const auto counted = [&] {
            const std::vector<CoinController*> coins = Coins();
            // canAdd drops once the coin has been counted, which is what keeps the second
            // collector from adding it again.
            return coins.empty() || !coins.front()->canAdd;
        };
        ASSERT_TRUE(clock.run_until(counted, 2.0));
        std::vector<double> expected = before;
        // All three balances are compared, so a coin counted twice (10 instead of 5) or added to
        // the wrong currency fails.
        expected[static_cast<std::size_t>(c.type)] += c.value;
        EXPECT_EQ(
            (std::vector<double>{gold.coinAmount(CoinType::Gold), gold.coinAmount(CoinType::Gems),
                                 gold.coinAmount(CoinType::XP)}),
            expected);
        EXPECT_EQ(GoldSounds() - soundsBefore, c.sounds);

        if (c.type == CoinType::XP) { // stays in sight, still, for a quarter of a second
            // The node may be read on this branch because an experience coin is still there. A
            // gold coin's node has already been removed.
            const engine::Vector3 at = engine::world_position(node);
            clock.run_for(0.2);
            ASSERT_EQ(Coins().size(), 1u);
            EXPECT_EQ(engine::world_position(node), at);
        }
        // Together with the 0.2 s above this makes 0.3 s, past the quarter second for which the
        // experience coin stays.
        clock.run_for(0.1);
        EXPECT_TRUE(Coins().empty());
    }
    (void)twin;
}

} // namespace
