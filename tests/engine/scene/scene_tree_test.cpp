// The scene tree: hook order, active flags, deferred destroy, templates, scenes and kept nodes.
#include "engine/scene/scene_tree.h"

#include "engine/scene/camera.h"
#include "engine/scene/template.h"
#include "engine/scene/world_transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;

// Records every hook it receives as "name:hook".
struct Recorder : engine::Component {
    std::vector<std::string>* trace;
    std::string name;
    Recorder(std::vector<std::string>* trace, std::string name)
        : trace(trace), name(std::move(name)) {}
    void add(const std::string& hook) { trace->push_back(name + ":" + hook); }
    void on_created() override { add("created"); }
    void on_enabled() override { add("enabled"); }
    void on_started() override { add("started"); }
    void on_frame(double) override { add("frame"); }
    void on_late_step(double) override { add("late"); }
    void on_disabled() override { add("disabled"); }
    void on_destroyed() override { add("destroyed"); }
    void on_paused(bool paused) override { add(paused ? "paused" : "resumed"); }
    void on_focused(bool focused) override { add(focused ? "focus" : "blur"); }
    void on_quitting() override { add("quit"); }
};

using Trace = std::vector<std::string>;

TEST(SceneTree, HooksRunInLifecycleOrder) {
    Trace trace;
    TestEngine t;
    engine::Node& node = t.scene().create_node("A");
    node.add_component<Recorder>(&trace, "a");
    EXPECT_EQ(trace, (Trace{"a:created", "a:enabled"}));
    t.clock.run_frames(2);
    EXPECT_EQ(trace, (Trace{"a:created", "a:enabled", "a:started", "a:frame", "a:late", "a:frame",
                            "a:late"}));
    trace.clear();
    t.engine.set_paused(true);
    t.engine.set_focused(false);
    t.engine.quit();
    t.engine.quit();
    node.destroy();
    EXPECT_EQ(trace, (Trace{"a:paused", "a:blur", "a:quit"}));
    t.clock.run_frames(1); // has quit: the clock runs no more frames
    t.engine.scenes().remove_destroyed_nodes();
    EXPECT_EQ(trace, (Trace{"a:paused", "a:blur", "a:quit", "a:disabled", "a:destroyed"}));
}

TEST(SceneTree, InactiveNodesDeferCreationAndSkipFrames) {
    Trace trace;
    TestEngine t;
    engine::Node& parent = t.scene().create_node("Parent");
    parent.set_active(false);
    engine::Node& child = parent.create_child("Child");
    child.add_component<Recorder>(&trace, "c");
    t.clock.run_frames(1);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child.active_in_hierarchy());

    parent.set_active(true);
    t.clock.run_frames(1);
    parent.set_active(false);
    t.clock.run_frames(1);
    EXPECT_EQ(trace,
              (Trace{"c:created", "c:enabled", "c:started", "c:frame", "c:late", "c:disabled"}));
}

TEST(SceneTree, ADisabledComponentIsCreatedButGetsNoFrames) {
    Trace trace;
    TestEngine t;
    auto& recorder = t.scene().create_node("A").add_component<Recorder>(&trace, "a");
    recorder.set_enabled(false);
    t.clock.run_frames(1);
    recorder.set_enabled(true);
    t.clock.run_frames(1);
    EXPECT_EQ(trace, (Trace{"a:created", "a:enabled", "a:disabled", "a:enabled", "a:started",
                            "a:frame", "a:late"}));
}

TEST(SceneTree, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
    Trace trace;
    TestEngine t;
    engine::Node& root = t.scene().create_node("Root");
    root.add_component<Recorder>(&trace, "root");
    root.create_child("Leaf").add_component<Recorder>(&trace, "leaf");
    struct Destroyer : engine::Component {
        engine::Node* target;
        explicit Destroyer(engine::Node* target) : target(target) {}
        void on_frame(double) override { target->destroy(); }
    };
    t.scene().create_node("Destroyer").add_component<Destroyer>(&root);
    t.clock.run_frames(1);
    EXPECT_EQ(t.scene().roots().size(), 1u);
    EXPECT_EQ(t.scene().roots()[0]->name(), "Destroyer");
    const Trace tail(trace.end() - 4, trace.end());
    EXPECT_EQ(tail, (Trace{"root:disabled", "root:destroyed", "leaf:disabled", "leaf:destroyed"}));
}

TEST(SceneTree, TemplatesBuildNamedClonesCreatedOnceComplete) {
    Trace trace;
    TestEngine t;
    // The parent's on_created must see its child: it is created after the whole copy exists.
    struct NeedsChild : engine::Component {
        bool saw_child = false;
        void on_created() override { saw_child = node().find_child("Leaf") != nullptr; }
    };
    engine::Template coin{"Coin", [&](engine::Node& node) {
                              node.add_component<NeedsChild>();
                              node.create_child("Leaf").add_component<Recorder>(&trace, "leaf");
                          }};
    engine::Node& container = t.scene().create_node("Container");
    engine::Node& copy = engine::instantiate(coin, container);
    EXPECT_EQ(copy.name(), "Coin(Clone)");
    EXPECT_TRUE(copy.get_component<NeedsChild>()->saw_child);
    EXPECT_EQ(trace, (Trace{"leaf:created", "leaf:enabled"}));
    engine::Node& root_copy = engine::instantiate(coin, t.scene());
    EXPECT_EQ(&root_copy, t.scene().roots().back().get());
}

TEST(SceneTree, FindTakesTheFirstActiveMatchDepthFirst) {
    TestEngine t;
    engine::Node& a = t.scene().create_node("A");
    engine::Node& hidden = a.create_child("Target");
    engine::Node& b = t.scene().create_node("B");
    engine::Node& target = b.create_child("Target");
    EXPECT_EQ(t.engine.scenes().find("Target"), &hidden);
    hidden.set_active(false);
    EXPECT_EQ(t.engine.scenes().find("Target"), &target);
    EXPECT_EQ(t.engine.scenes().find("Missing"), nullptr);
}

TEST(SceneTree, ScenesLoadByNameOrIndexAndKeptNodesSurvive) {
    Trace trace;
    TestEngine t;
    t.engine.scenes().register_scene("Boot", [&](engine::Scene& scene) {
        scene.create_node("Boot object").add_component<Recorder>(&trace, "boot");
        scene.create_node("Splash").add_component<Recorder>(&trace, "splash");
    });
    t.engine.scenes().register_scene("Game", [&](engine::Scene& scene) {
        scene.create_node("Board").add_component<Recorder>(&trace, "board");
    });
    ASSERT_TRUE(t.engine.scenes().load_scene("Boot"));
    EXPECT_FALSE(t.engine.scenes().load_scene("Nowhere"));
    EXPECT_TRUE(t.log.contains("There is no scene named \"Nowhere\""));
    t.clock.run_frames(1);
    ASSERT_EQ(t.engine.scenes().active_scene()->name(), "Boot");
    t.engine.scenes().keep_across_scenes(*t.engine.scenes().find("Boot object"));

    trace.clear();
    ASSERT_TRUE(t.engine.scenes().load_scene(std::size_t{1}));
    t.clock.run_frames(1);
    EXPECT_EQ(t.engine.scenes().active_scene()->name(), "Game");
    EXPECT_NE(t.engine.scenes().find("Boot object"), nullptr);
    EXPECT_EQ(t.engine.scenes().find("Splash"), nullptr);
    // The load is performed at the end of the frame that asked for it, so the boot scene starts
    // on the next frame; every frame step runs before every late step.
    EXPECT_EQ(trace, (Trace{"boot:started", "splash:started", "boot:frame", "splash:frame",
                            "boot:late", "splash:late", "splash:disabled", "splash:destroyed",
                            "board:created", "board:enabled"}));
}

TEST(SceneTree, ShuttingDownTheEngineDestroysEveryComponent) {
    Trace trace;
    {
        TestEngine t;
        t.scene().create_node("A").add_component<Recorder>(&trace, "a");
        t.engine.scenes().keep_across_scenes(t.scene().create_node("K"));
        t.engine.scenes().find("K")->add_component<Recorder>(&trace, "k");
    }
    EXPECT_EQ(trace, (Trace{"a:created", "a:enabled", "k:created", "k:enabled", "a:disabled",
                            "a:destroyed", "k:disabled", "k:destroyed"}));
}

// Makes and destroys a node with a component every frame, as the game's effects do.
struct Churn : engine::Component {
    engine::Node* made = nullptr;
    void on_frame(double) override {
        if (made != nullptr) {
            made->destroy();
        }
        made = &node().create_child("Effect");
        made->add_component<engine::Camera>(); // any component: it joins and leaves the live ones
    }
};

TEST(SceneTree, TheLiveComponentsKeepTreeOrderAsTheyComeAndGo) {
    Trace trace;
    TestEngine t;
    engine::Node& a = t.scene().create_node("A");
    a.add_component<Recorder>(&trace, "a");
    engine::Node& b = t.scene().create_node("B");
    engine::Node& b1 = b.create_child("B1");
    engine::Node& c = t.scene().create_node("C");
    c.add_component<Recorder>(&trace, "c");
    t.clock.run_frames(1);
    const auto frames = [&] {
        trace.clear();
        t.clock.run_frames(1);
        Trace order;
        for (const std::string& hook : trace) {
            if (hook.ends_with(":frame")) {
                order.push_back(hook.substr(0, hook.find(':')));
            }
        }
        return order;
    };
    b1.add_component<Recorder>(&trace, "b1"); // joins between a and c, not at the end
    EXPECT_EQ(frames(), (Trace{"a", "b1", "c"}));
    b.set_active(false);
    EXPECT_EQ(frames(), (Trace{"a", "c"}));
    engine::Node& a1 = a.create_child("A1");
    a1.add_component<Recorder>(&trace, "a1");
    b.set_active(true);
    EXPECT_EQ(frames(), (Trace{"a", "a1", "b1", "c"}));
    a.get_component<Recorder>()->set_enabled(false);
    a1.destroy();
    EXPECT_EQ(frames(), (Trace{"a1", "b1", "c"})); // removed at the end of the frame
    EXPECT_EQ(frames(), (Trace{"b1", "c"}));
    c.set_parent(&b); // moved: now inside B, after B1
    a.get_component<Recorder>()->set_enabled(true);
    EXPECT_EQ(frames(), (Trace{"a", "b1", "c"}));
    t.engine.scenes().keep_across_scenes(c); // its root B goes to the kept scene, which comes first
    EXPECT_EQ(frames(), (Trace{"b1", "c", "a"}));
}

// Has a start but no step of its own.
struct StartsOnly : engine::Component {
    int starts = 0;
    void on_started() override { ++starts; }
};

TEST(SceneTree, OnlyComponentsWithAStepOfTheirOwnAreSteppedAfterTheirFirstFrame) {
    Trace trace;
    TestEngine t;
    engine::Node& many = t.scene().create_node("Many");
    for (int i = 0; i < 50; ++i) {
        many.add_component<StartsOnly>();
    }
    t.scene().create_node("Stepping").add_component<Recorder>(&trace, "r");
    t.clock.run_frames(1);
    const std::uint64_t calls = t.engine.scenes().step_calls();
    t.clock.run_frames(10);
    EXPECT_EQ(t.engine.scenes().step_calls() - calls, 20u) << "the recorder's frame and late";
    EXPECT_EQ(many.get_component<StartsOnly>()->starts, 1);

    // One that comes later is still started, and stepped when it has a step.
    auto& late = many.add_component<StartsOnly>();
    engine::Node& joining = t.scene().create_node("Joining");
    joining.add_component<Recorder>(&trace, "j");
    trace.clear();
    t.clock.run_frames(2);
    EXPECT_EQ(late.starts, 1);
    EXPECT_EQ(trace, (Trace{"j:started", "r:frame", "j:frame", "r:late", "j:late", "r:frame",
                            "j:frame", "r:late", "j:late"}));
    trace.clear();
    joining.get_component<Recorder>()->set_enabled(false);
    t.clock.run_frames(1);
    EXPECT_EQ(trace, (Trace{"j:disabled", "r:frame", "r:late"}));
}

TEST(SceneTree, AFrameThatMovesNoNodeWalksNoTree) {
    TestEngine t;
    engine::Node& board = t.scene().create_node("Board");
    board.add_component<Churn>();
    engine::Node& camera = t.scene().create_node("Main Camera");
    camera.add_component<engine::Camera>();
    t.clock.run_frames(2);
    const std::uint64_t walks = t.engine.scenes().full_walks();
    t.clock.run_frames(30);
    EXPECT_NE(engine::Camera::main(t.engine.scenes()), nullptr);
    EXPECT_EQ(t.engine.scenes().full_walks(), walks);
    EXPECT_EQ(board.children().size(), 1u); // the churn ran: one effect at a time
}

// Has a frame step and nothing else; counts the steps of all of its kind.
struct FrameOnly : engine::Component {
    int* frames;
    explicit FrameOnly(int* frames) : frames(frames) {}
    void on_frame(double) override { ++*frames; }
};

// Each frame, replaces the child it made the frame before with a new one that has a frame step.
struct SteppingChurn : engine::Component {
    engine::Node* made = nullptr;
    int effect_frames = 0;
    void on_frame(double) override {
        if (made != nullptr) {
            made->destroy();
        }
        made = &node().create_child("Effect");
        made->add_component<FrameOnly>(&effect_frames);
    }
};

TEST(SceneTree, EffectsThatComeAndGoRetakeOnlyTheListsTheyAreIn) {
    Trace trace;
    TestEngine t;
    t.scene().create_node("Interface").add_component<Recorder>(&trace, "ui");
    engine::Node& board = t.scene().create_node("Board");
    auto& churn = board.add_component<SteppingChurn>();
    t.clock.run_frames(5); // till the first effects showed that their kind has no late step
    const std::uint64_t scans = t.engine.scenes().live_scans();
    const int effect_frames = churn.effect_frames;
    trace.clear();
    t.clock.run_frames(10);
    // A new effect joins the frame steppers and waits for its start; an ended one leaves the
    // frame steppers. Neither has a late step, so the late steppers are never taken again.
    EXPECT_EQ(t.engine.scenes().live_scans() - scans, 20u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "ui:late"), 10);
    // Each effect still has its one frame step, the frame after it was made.
    EXPECT_EQ(churn.effect_frames - effect_frames, 10);
    EXPECT_EQ(board.children().size(), 1u);
}

// Effects made between the steps (as the routines make them) and removed at the end of a frame
// join and leave the step lists in place, in tree order: only the starts are looked for again.
TEST(SceneTree, EffectsMadeBetweenTheStepsJoinAndLeaveTheStepListsInPlace) {
    Trace trace;
    TestEngine t;
    t.scene().create_node("A").add_component<Recorder>(&trace, "a");
    engine::Node& effects = t.scene().create_node("Effects");
    t.scene().create_node("Z").add_component<Recorder>(&trace, "z");
    t.clock.run_frames(2);
    const std::uint64_t scans = t.engine.scenes().live_scans();
    const std::uint64_t updates = t.engine.scenes().in_place_updates();
    for (int frame = 0; frame < 10; ++frame) {
        const std::string fx = "fx" + std::to_string(frame);
        engine::Node& made = effects.create_child("Effect");
        made.add_component<Recorder>(&trace, fx);
        trace.clear();
        t.clock.run_frames(1);
        EXPECT_EQ(trace, (Trace{fx + ":started", "a:frame", fx + ":frame", "z:frame", "a:late",
                                fx + ":late", "z:late"}));
        made.destroy();
        t.engine.scenes().remove_destroyed_nodes();
    }
    EXPECT_EQ(t.engine.scenes().live_scans() - scans, 10u);         // the starts, once a frame
    EXPECT_EQ(t.engine.scenes().in_place_updates() - updates, 40u); // each joins and leaves two
    trace.clear();
    t.clock.run_frames(1);
    EXPECT_EQ(trace, (Trace{"a:frame", "z:frame", "a:late", "z:late"}));
}

} // namespace

// What compares world places every frame skips the work while the transform version stands.
TEST(SceneTree, TheTransformVersionMovesOnEveryWriteToATransformAnActiveFlagOrAParent) {
    TestEngine t;
    engine::Node& board = t.scene().create_node("Board");
    engine::Node& cell = board.create_child("Cell");
    engine::Node& other = t.scene().create_node("Other");
    const engine::SceneTree& tree = t.engine.scenes();
    const engine::Node& reader = cell;

    struct Change {
        const char* what;
        std::function<void()> make;
        bool moves;
    };
    const Change changes[] = {
        {"frames that write nothing", [&] { t.clock.run_frames(5); }, false},
        {"reads through a const node", [&] { (void)reader.transform().x; }, false},
        {"a write to a child's place", [&] { cell.transform().x = 1.0f; }, true},
        {"a write to a parent's scale", [&] { board.transform().scale_y = 2.0f; }, true},
        {"a world place set",
         [&] {
             engine::set_world_position(cell, {1, 2, 0});
         },
         true},
        {"a node switched off", [&] { board.set_active(false); }, true},
        {"switched off again (no change)", [&] { board.set_active(false); }, false},
        {"and on", [&] { board.set_active(true); }, true},
        {"a node moved under another", [&] { cell.set_parent(&other); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::uint64_t before = tree.transform_version();
        change.make();
        EXPECT_EQ(tree.transform_version() != before, change.moves);
    }
}
