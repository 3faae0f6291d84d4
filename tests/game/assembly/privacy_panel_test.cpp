// The consent panel as the shipped game builds it: hidden in the boot scene and handed to the
// boot object; shown, its link opens the authored policy and its accept button accepts and hides
// it. The names the backend took reach the profile through the assembly.
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/assembly/privacy_panel.h"
#include "game/backend/backend_client.h"
#include "game/core/manager.h"
#include "game/social/server_manager.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

struct Consent : ::testing::Test {
    testing_support::TestEngine t;
    testing_support::ScriptedHttpClient http;
    BackendClient client{t.engine.log(), http,
                         BackendSettings{"http://backend.test", "F10B0", "x", "d"}};
    std::unique_ptr<GameAssembly> game = game_testing::BootShippedGame(t.engine, t.clock);

    engine::Node* Panel() const {
        const Manager* boot = game != nullptr ? game->boot_object() : nullptr;
        return boot != nullptr ? boot->privacyPanel : nullptr;
    }
    std::string Press(std::string_view button) {
        const engine::ui::ButtonPress press = engine::ui::press_button(t.engine.scenes(), button);
        t.clock.run_frames(1);
        return press ? "pressed" : press.error;
    }
};

TEST_F(Consent, AFirstStartShowsThePanelAndWaitsForTheAnswer) {
    ASSERT_NE(game, nullptr);
    engine::Node* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), privacy_panel::kPanel);
    t.clock.run_for(1.0);
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(ServerManager::Instance()->privacyAccepted, 0);
    EXPECT_EQ(Manager::loadValue(), 0.0f);
}

TEST_F(Consent, TheLinkOpensThePolicyAndAcceptingHidesThePanelForGood) {
    ASSERT_NE(game, nullptr);
    engine::Node* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->set_active(true);
    t.clock.run_frames(1);
    const engine::Node* info = panel->find_descendant("Info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->get_component<engine::ui::Text>()->text(),
              "Before you start, please read and accept our privacy policy.");

    EXPECT_EQ(Press(privacy_panel::kPolicyButton), "pressed");
    EXPECT_EQ(t.engine.headless_device().opened_urls(),
              std::vector<std::string>{"https://florimbo.example.com/privacy"});
    EXPECT_TRUE(panel->active_self()); // reading the policy is not accepting it

    EXPECT_EQ(Press(privacy_panel::kAcceptButton), "pressed");
    EXPECT_EQ(ServerManager::Instance()->privacyAccepted, 1);
    EXPECT_FALSE(panel->active_self());
}

TEST_F(Consent, ANameTheBackendTookBecomesTheNickname) {
    ASSERT_NE(game, nullptr);
    client.onDisplayNameChanged.publish(" Gardener_0123456789 ");
    EXPECT_EQ(ServerManager::nickName(), "Gardener_0123456789");
}

} // namespace
