// Components that exist once per scene, the required look-ups' missing-manager line, and the
// static names of state that lives in its owner.
#include "game/core/owned_state.h"
#include "game/core/scene_singleton.h"
#include "game/core/singleton_asset.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;

// The type's name is part of the expected "PantryManager is missing" line, so renaming it changes
// what the test must compare with.
struct PantryManager : SingletonAsset<PantryManager> {
    explicit PantryManager(engine::Engine& engine) : SingletonAsset(engine) {}
};

class Lantern : public SceneSingleton<Lantern> {
    bool lit_ = false;
    engine::Event<int> flickered_;

public:
    // The static names hold no state: they reach lit_ and flickered_ in the live instance. The
    // private members must be declared above, because the member pointers are formed while the
    // class is still being read.
    static constexpr OwnedFlag<Lantern, &Lantern::lit_> lit{};
    static constexpr OwnedEvent<Lantern, &Lantern::flickered_> onFlicker{};

    std::vector<std::string>* trace = nullptr;
    void Light() { lit_ = true; }

protected:
    void on_registered() override { Note("registered"); }
    void on_unregistered() override { Note("unregistered"); }

private:
    void Note(const std::string& what) {
        // The trace is set after the component is added, so a note made before that is dropped
        // instead of writing through null.
        if (trace != nullptr) {
            trace->push_back(node().name() + " " + what);
        }
    }
};

Lantern& AddLantern(TestEngine& t, const std::string& name, std::vector<std::string>& trace) {
    // Holds back the registration until the scope closes. By then the trace is set, so "A
    // registered" is recorded; without the scope the note would come while trace is still null.
    engine::SceneTree::BuildScope build(t.engine.scenes());
    Lantern& lantern = t.scene().create_node(name).add_component<Lantern>();
    lantern.trace = &trace;
    return lantern;
}

TEST(SceneSingleton, TheFirstCreatedIsTheLiveOneAndOnlyItRegisters) {
    std::vector<std::string> trace; // outlives the engine: the last lantern notes its teardown
    TestEngine t;
    Lantern& first = AddLantern(t, "A", trace);
    Lantern& second = AddLantern(t, "B", trace);
    EXPECT_EQ(Lantern::Instance(), &first);
    // The surplus one is marked for destruction as soon as it is created, before any frame runs.
    EXPECT_TRUE(second.node().is_destroy_pending());
    t.clock.run_frames(1);
    EXPECT_EQ(Lantern::Instance(), &first);

    first.node().destroy();
    t.clock.run_frames(1);
    EXPECT_EQ(Lantern::Instance(), nullptr);
    // B appears in neither entry: a component that never registered does not unregister either.
    EXPECT_EQ(trace, (std::vector<std::string>{"A registered", "A unregistered"}));

    Lantern& next = AddLantern(t, "C", trace);
    EXPECT_EQ(Lantern::Instance(), &next) << "a later scene's one takes over";
}

TEST(RequiredLookup, AMissingManagerIsLoggedOncePerTypeAndLog) {
    {
        TestEngine t;
        // Three rounds over two types give two lines, so the repeat is held back separately for
        // each type.
        for (int call = 0; call < 3; ++call) {
            EXPECT_EQ(PantryManager::Required(t.engine), nullptr);
            EXPECT_EQ(Lantern::Required(t.engine), nullptr);
        }
        EXPECT_EQ(t.log.texts(engine::LogLevel::Error),
                  (std::vector<std::string>{"PantryManager is missing", "Lantern is missing"}));
    }
    // A fresh engine brings a fresh log, and what was already reported to the earlier one must not
    // count here.
    std::vector<std::string> trace;
    TestEngine t;
    PantryManager pantry(t.engine);
    Lantern& lantern = AddLantern(t, "A", trace);
    EXPECT_EQ(PantryManager::Required(t.engine), &pantry);
    EXPECT_EQ(Lantern::Required(t.engine), &lantern);
    EXPECT_TRUE(t.log.lines().empty()) << "found: nothing to say";

    lantern.node().destroy();
    t.clock.run_frames(1);
    EXPECT_EQ(Lantern::Required(t.engine), nullptr);
    EXPECT_EQ(t.log.texts(), std::vector<std::string>{"Lantern is missing"})
        << "this log hears of it the first time";
}

TEST(OwnedState, TheStaticNamesReachTheLiveOwnerAndNothingWithoutOne) {
    std::vector<std::string> trace;
    TestEngine t;
    std::vector<int> heard;
    // Connects through the static name at the moment of the call, so the same lambda shows both
    // cases: without an owner and with one.
    const auto listen = [&heard] {
        return Lantern::onFlicker.connect([&](int n) { heard.push_back(n); });
    };

    // Connecting without an owner gives a dead connection. It does not wait for a later owner, so
    // the 1 is lost.
    engine::Connection early = listen();
    Lantern::onFlicker.publish(1);
    EXPECT_FALSE(early.connected()) << "no owner yet: nothing to hear";
    EXPECT_FALSE(Lantern::lit);

    Lantern& lantern = AddLantern(t, "A", trace);
    engine::Connection listening = listen();
    lantern.Light();
    Lantern::onFlicker.publish(2);
    EXPECT_TRUE(Lantern::lit);
    EXPECT_EQ(Lantern::onFlicker.subscriber_count(), 1u);

    lantern.node().destroy();
    t.clock.run_frames(1);
    Lantern::onFlicker.publish(3);
    EXPECT_FALSE(listening.connected()) << "the event went with its owner";
    EXPECT_FALSE(Lantern::lit);
    // Of the three values published, 1 came before the owner existed and 3 after it was gone; just
    // 2 had someone to hear it.
    EXPECT_EQ(heard, std::vector<int>{2});
}

} // namespace
