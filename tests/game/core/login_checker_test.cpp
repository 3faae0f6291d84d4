// The login guard of a scene: without a session the boot scene replaces the guarded one at the
// end of the frame it was created in; with one the guarded scene stays.
#include "game/core/login_checker.h"

#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

struct Guarded : ::testing::Test {
    testing_support::TestEngine t;
    testing_support::ScriptedHttpClient http;
    std::unique_ptr<BackendClient> client;

    Guarded() {
        t.engine.set_network(&http);
        client = std::make_unique<BackendClient>(
            t.engine.log(), http, BackendSettings{"http://backend.test", "F10B0", "x", "d"});
        t.engine.scenes().register_scene("Boot", [](engine::Scene&) {});
        t.engine.scenes().register_scene("Guarded", [](engine::Scene& scene) {
            scene.create_node("Checker").add_component<LoginChecker>();
        });
    }
    ~Guarded() override { t.engine.set_network(nullptr); }

    std::string SceneAfterOpeningTheGuarded() {
        t.engine.scenes().load_scene("Guarded");
        t.clock.run_frames(1); // built at the end of this frame: the checker is created
        EXPECT_EQ(t.engine.scenes().active_scene()->name(), "Guarded");
        t.clock.run_frames(1); // a load asked for by the checker takes effect here
        return t.engine.scenes().active_scene()->name();
    }
};

TEST_F(Guarded, WithoutASessionTheBootSceneLoads) {
    EXPECT_EQ(SceneAfterOpeningTheGuarded(), "Boot");
}

TEST_F(Guarded, WithASessionTheSceneStays) {
    http.answer_data("LoginWithAndroidDeviceID", {{"PlayFabId", "P1"}, {"SessionTicket", "T"}});
    VelmoraServer::Login::Android([] {});
    t.clock.run_frames(1);
    ASSERT_TRUE(VelmoraServer::Login::isLogged());
    EXPECT_EQ(SceneAfterOpeningTheGuarded(), "Guarded");
}

} // namespace
