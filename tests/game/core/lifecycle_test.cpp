// Manager assets and the boot object: Instance look-ups, lifecycle forwarding in boot order,
// device settings, frame hooks called only where a manager has one, the routine host.
#include "game/core/manager.h"
#include "game/core/routine_host.h"
#include "game/core/singleton_asset.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;
using Trace = std::vector<std::string>;

// A manager that records every hook as "name:hook".
template <typename Self> struct RecordingManager : SingletonAsset<Self> {
    // The trace is held by reference and shared by the managers of one test, so it has to be
    // declared before them and outlive them.
    RecordingManager(engine::Engine& engine, Trace& trace, std::string name)
        : SingletonAsset<Self>(engine), trace(trace), name(std::move(name)) {}
    Trace& trace;
    std::string name;
    // Since the managers write into one list, the order of entries such as "wallet:awake" then
    // "shop:awake" shows the order across managers, not just within one.
    void add(const std::string& hook) { trace.push_back(name + ":" + hook); }
    void onStart() override { add("start"); }
    void onAwake() override { add("awake"); }
    void onFrame() override { add("frame"); }
    // One hook carries both directions: true is recorded as "pause" and false as "resume", and
    // focus works the same way with "focus" and "blur".
    void onPause(bool paused) override { add(paused ? "pause" : "resume"); }
    void onFocus(bool focused) override { add(focused ? "focus" : "blur"); }
    void onDisable() override { add("disable"); }
    void onQuit() override { add("quit"); }
};
// Instance looks a manager up by its type, so the tests need distinct types here rather than three
// objects of one type.
struct WalletManager : RecordingManager<WalletManager> {
    using RecordingManager::RecordingManager;
};
struct ShopManager : RecordingManager<ShopManager> {
    using RecordingManager::RecordingManager;
};
struct AudioManager : RecordingManager<AudioManager> {
    using RecordingManager::RecordingManager;
};
// A manager with no hook of its own.
struct QuietManager : SingletonAsset<QuietManager> {
    // No hook is overridden, so the frame hook stays the base's. The boot object is expected to
    // notice this after the first frame.
    explicit QuietManager(engine::Engine& engine) : SingletonAsset(engine) {}
};

TEST(SingletonAsset, InstanceFindsTheLoadedManagerAndForgetsItWhenItGoes) {
    Trace trace;
    TestEngine t;
    EXPECT_EQ(WalletManager::Instance(), nullptr);
    {
        WalletManager wallet(t.engine, trace, "wallet");
        ShopManager shop(t.engine, trace, "shop");
        EXPECT_EQ(WalletManager::Instance(), &wallet);
        EXPECT_EQ(ShopManager::Instance(), &shop);
        // A second object of the same type is allowed to exist. It must not displace the one
        // already found.
        WalletManager second(t.engine, trace, "second");
        EXPECT_EQ(WalletManager::Instance(), &wallet); // the first one found stays cached
    }
    // Both wallets are gone at the closing brace, so a cached pointer that was not dropped would
    // dangle here.
    EXPECT_EQ(WalletManager::Instance(), nullptr);
    WalletManager later(t.engine, trace, "later");
    // The null answer just above must not stick: a manager created afterwards is found again.
    EXPECT_EQ(WalletManager::Instance(), &later);
}

// Member order matters. The trace and the engine come before the managers that refer to them, and
// members are destroyed in reverse, so the managers go before the engine does.
struct BootTest : ::testing::Test {
    Trace trace;
    TestEngine t;
    WalletManager wallet{t.engine, trace, "wallet"};
    ShopManager shop{t.engine, trace, "shop"};
    AudioManager audio{t.engine, trace, "audio"};
    QuietManager quiet{t.engine};
    // Manager assets outlive the scenes: the boot object is torn down before them.
    void TearDown() override { t.engine.scenes().unload_everything(); }

    Manager& boot() { return boot({&wallet, &shop, &audio}); }
    // Builds a Boot scene holding one Manager and returns that component once the scene is really
    // there. The callback refers to this call's locals and moves the list out, so it has to run
    // before the return and just once.
    Manager& boot(std::vector<VelmoraSingleton*> managers) {
        Manager* manager = nullptr;
        t.engine.scenes().register_scene("Boot", [&](engine::Scene& scene) {
            manager = &scene.create_node("Manager").add_component<Manager>(std::move(managers));
        });
        t.engine.scenes().load_scene("Boot");
        // load_scene merely asks for the scene. Ending the frame builds it and runs the callback,
        // and without this step manager would still be null at the return.
        t.engine.scenes().finish_frame();
        return *manager;
    }
};

TEST_F(BootTest, EveryEventReachesEveryManagerOnceInBootOrder) {
    Manager& manager = boot();
    // The awake hooks have already run when the scene is built, while start waits for the first
    // frame.
    EXPECT_EQ(trace, (Trace{"wallet:awake", "shop:awake", "audio:awake"}));
    trace.clear();
    // Two frames give nine entries: three starts in the first frame, then three frame hooks in
    // each of the two. A start repeated in the second frame would show up here.
    t.clock.run_frames(2);
    EXPECT_EQ(trace,
              (Trace{"wallet:start", "shop:start", "audio:start", "wallet:frame", "shop:frame",
                     "audio:frame", "wallet:frame", "shop:frame", "audio:frame"}));
    trace.clear();
    // Five events for three managers make fifteen entries. Quitting does not disable by itself, so
    // the disable entries come last, from switching off the boot component.
    t.engine.set_paused(true);
    t.engine.set_paused(false);
    t.engine.set_focused(false);
    t.engine.quit();
    manager.set_enabled(false);
    EXPECT_EQ(trace, (Trace{"wallet:pause", "shop:pause", "audio:pause", "wallet:resume",
                            "shop:resume", "audio:resume", "wallet:blur", "shop:blur", "audio:blur",
                            "wallet:quit", "shop:quit", "audio:quit", "wallet:disable",
                            "shop:disable", "audio:disable"}));
}

// A manager whose frame hook is the base's is called once and then left out of the frames.
TEST_F(BootTest, OnlyManagersWithAFrameHookOfTheirOwnAreCalledAfterTheFirstFrame) {
    // The quiet manager sits in the middle, so leaving it out must not disturb the neighbours
    // before and after it.
    Manager& manager = boot({&wallet, &quiet, &shop});
    t.clock.run_frames(1);
    EXPECT_EQ(manager.frameHookCalls(), 3U);
    trace.clear();
    t.clock.run_frames(10);
    // The first frame called all three managers, and each of the ten later ones calls two: 3 + 10
    // * 2 = 23.
    EXPECT_EQ(manager.frameHookCalls(), 3U + 10 * 2);
    // The trace was cleared after the first frame, so ten entries mean one call per later frame,
    // with none skipped or doubled.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "wallet:frame"), 10);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "shop:frame"), 10);
}

TEST_F(BootTest, TheFirstFrameSetsTheDeviceAndRunsTheLoadSequence) {
    Manager& manager = boot();
    // Building the boot object does not finish the load sequence, which needs the first frame to
    // run.
    EXPECT_FALSE(manager.loadSequenceFinished());
    t.clock.run_frames(1);
    const engine::DeviceSettings& applied = t.platform.applied_settings();
    EXPECT_EQ(applied.sleep_timeout, engine::SleepTimeout::NeverSleep);
    EXPECT_FALSE(applied.multi_touch);
    EXPECT_EQ(applied.target_frame_rate, 30);
    EXPECT_TRUE(manager.loadSequenceFinished());
}

TEST_F(BootTest, TheBootObjectSurvivesSceneChanges) {
    boot();
    t.engine.scenes().register_scene("Game", {});
    t.clock.run_frames(1);
    t.engine.scenes().load_scene("Game");
    // Drops the awake, start and first frame entries, so what follows comes from the frames around
    // the scene change.
    trace.clear();
    // The scene change takes effect at the end of this frame, and the next one runs with "Game"
    // active. Both must reach the managers, with no second awake or start and no disable in
    // between.
    t.clock.run_frames(1);
    t.clock.run_frames(1);
    EXPECT_EQ(t.engine.scenes().active_scene()->name(), "Game");
    EXPECT_EQ(trace, (Trace{"wallet:frame", "shop:frame", "audio:frame", "wallet:frame",
                            "shop:frame", "audio:frame"}));
}

TEST(RoutineHost, OnlyTheFirstHostCreatedSurvives) {
    TestEngine t;
    RoutineHost& first = t.scene().create_node("Host A").add_component<RoutineHost>();
    t.scene().create_node("Host B").add_component<RoutineHost>();
    // The second host gives way at once for look-ups, but its node leaves the tree with the next
    // frame, which is why the node check comes after running one.
    EXPECT_EQ(RoutineHost::Instance(), &first);
    t.clock.run_frames(1);
    EXPECT_EQ(t.engine.scenes().find("Host B"), nullptr);
    EXPECT_NE(t.engine.scenes().find("Host A"), nullptr);
    first.node().destroy();
    t.clock.run_frames(1);
    EXPECT_EQ(RoutineHost::Instance(), nullptr);
}

TEST(RoutineHost, ItsRoutinesRunOnWhenAnotherSceneLoads) {
    TestEngine t;
    RoutineHost& host = t.scene().create_node("Host").add_component<RoutineHost>();
    t.clock.run_frames(1);
    int calls = 0;
    // The call is scheduled before the scene changes and is due after it. The 60 frames below
    // cover one second, twice the delay, so a repeated call would be counted too.
    host.InvokeMethod([&calls] { ++calls; }, 0.5f);
    t.engine.scenes().register_scene("Next", {});
    t.engine.scenes().load_scene("Next");
    t.clock.run_frames(60);
    EXPECT_EQ(t.engine.scenes().active_scene()->name(), "Next");
    EXPECT_EQ(RoutineHost::Instance(), &host);
    EXPECT_EQ(calls, 1);
}

TEST(RoutineHost, InvokeMethodCallsOnceAfterTheDelayInGameTime) {
    TestEngine t;
    RoutineHost& host = t.scene().create_node("Host").add_component<RoutineHost>();
    t.clock.run_frames(1); // frame 1, game time 0
    std::vector<std::uint64_t> calls;
    // Recording frame numbers checks both when and how often the method is called. From frame 1 at
    // time 0, half a second takes 30 frames, so the call falls in frame 1 + 30 = 31.
    host.InvokeMethod([&] { calls.push_back(t.engine.time().frame); }, 0.5f);
    t.clock.run_frames(60);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{31})); // 0.5 s at 60 frames per second
}

// Never ends by itself and keeps a reference to the counter, so the counter must outlive the
// routine.
engine::Routine CountFrames(int& ticks) {
    while (true) {
        // Waiting comes before counting, so starting the routine adds nothing and three frames
        // give exactly three ticks.
        co_await engine::next_frame();
        ++ticks;
    }
}

TEST(RoutineHost, StartRoutineReturnsAHandleThatStopsIt) {
    TestEngine t;
    RoutineHost& host = t.scene().create_node("Host").add_component<RoutineHost>();
    int ticks = 0;
    const auto handle = host.StartRoutine(CountFrames(ticks));
    t.clock.run_frames(3);
    // The three frames after this would bring the count to six if the handle did not stop the
    // routine.
    host.StopRoutine(handle);
    t.clock.run_frames(3);
    EXPECT_EQ(ticks, 3);
}

} // namespace
