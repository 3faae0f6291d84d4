// The scene tree's "scene loaded" event: raised once per load, after the scene is built and its
// components created, with the old scene already gone.
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Probe : engine::Component {
    std::vector<std::string>& trace;
    explicit Probe(std::vector<std::string>& trace) : trace(trace) {}
    void on_created() override { trace.push_back("created " + node().name()); }
    void on_destroyed() override { trace.push_back("destroyed " + node().name()); }
};

TEST(SceneLoaded, RaisedAfterTheNewSceneIsBuiltWithTheOldOneGone) {
    std::vector<std::string> trace; // outlives the engine, whose scenes write to it at the end
    testing_support::TestEngine t;
    for (const char* name : {"Boot", "Game"}) {
        t.engine.scenes().register_scene(name, [&trace, name](engine::Scene& scene) {
            scene.create_node(std::string(name) + " root").add_component<Probe>(trace);
        });
    }
    auto connection = t.engine.scenes().on_scene_loaded.connect([&](engine::Scene& scene) {
        trace.push_back("loaded " + scene.name());
        EXPECT_EQ(t.engine.scenes().active_scene(), &scene);
    });
    t.engine.scenes().load_scene("Boot");
    t.clock.run_frames(1);
    t.engine.scenes().load_scene("Game");
    t.clock.run_frames(2);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"created Boot root", "loaded Boot", "destroyed Boot root",
                                        "created Game root", "loaded Game"}));
}

} // namespace
