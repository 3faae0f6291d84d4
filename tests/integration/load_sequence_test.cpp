// The load sequence of the assembled game, from the boot object's first frame to the board:
// against no reachable service (every request fails) and against the real service on loopback.
#include "engine/net/curl_http_client.h"
#include "game/assembly/load_sequence.h"
#include "game/backend/no_backend.h"
#include "game/backend/velmora_server.h"
#include "tests/integration/booted_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using testing_support::Device;
using testing_support::Service;

// Boots the assembled game on a simulated device and checks its load progress through the values,
// login errors and reconnects the device recorded. The first-login key in the local store decides
// what a failed login means: without it the load stays at the login and retries, with it the load
// goes on with local data. A test therefore prepares the store before Boot(), then runs the clock
// or waits for a condition. Full loads are compared with the list built here.
std::vector<float> EveryStep() {
    std::vector<float> steps{0.0f};
    for (int i = 0; i < 4; ++i) {
        // Summed step by step, because the tests compare these floats exactly and a product such
        // as 3 * kStep could round differently. The list is 0, four running sums, then 1: six
        // values.
        steps.push_back(steps.back() + LoadSequenceSteps::kStep);
    }
    steps.push_back(1.0f);
    return steps;
}

TEST(LoadSequence, AFirstStartWithoutConsentWaitsAtZeroAndGoesOnWithinAFrameOfAcceptance) {
    Device device("consent", std::make_unique<NoBackend>());
    // Marks the device as one that has logged in before, so that once consent is given the missing
    // service does not stop the load.
    device.store->set_int(LoadSequenceSteps::kFirstLoginKey, 1);
    device.store->remove(ServerManager::kPrivacyKey);
    device.Boot();
    device.t.clock.run_for(3.0);
    EXPECT_EQ(Manager::loadValue(), 0.0f);
    EXPECT_EQ(device.raised.values, std::vector<float>{0.0f});
    // Even a first attempt adds an entry to this list, so an empty list means that no login was
    // started.
    EXPECT_TRUE(device.raised.loginErrors.empty()); // no login tried yet

    ServerManager::Instance()->AcceptPrivacyPolicy();
    device.t.clock.run_frames(1);
    EXPECT_FLOAT_EQ(Manager::loadValue(), LoadSequenceSteps::kStep);
    ASSERT_TRUE(device.RunUntil([&] { return device.InGame(); }));
    // Zero appears once despite the three seconds of waiting: a value is recorded when it changes,
    // not on each frame.
    EXPECT_EQ(device.raised.values, EveryStep());
}

TEST(LoadSequence, AFreshDeviceWithNoServiceRetriesEveryTwoSecondsAndSaysSo) {
    Device device("fresh", std::make_unique<NoBackend>());
    Manager& boot = device.Boot();
    device.t.clock.run_for(7.0);

    EXPECT_FLOAT_EQ(Manager::loadValue(), LoadSequenceSteps::kStep);
    EXPECT_EQ(device.raised.values, (std::vector<float>{0.0f, LoadSequenceSteps::kStep}));
    EXPECT_TRUE(Manager::loginError());
    EXPECT_FALSE(boot.loadSequenceFinished());
    EXPECT_FALSE(device.InGame());
    // The key is written by a successful login, so failures leave it unset.
    EXPECT_FALSE(device.store->get_int(LoadSequenceSteps::kFirstLoginKey).has_value());

    // The first attempt announces itself as no error, each failure as an error, and every
    // further attempt as a reconnect two seconds after the failure before it.
    ASSERT_GE(device.raised.loginErrors.size(), 4u);
    EXPECT_FALSE(device.raised.loginErrors[0].first);
    for (std::size_t i = 1; i < device.raised.loginErrors.size(); ++i) {
        EXPECT_TRUE(device.raised.loginErrors[i].first) << i;
    }
    // Of n entries, the first is the announcement and n - 1 are failures; the last failure has no
    // retry yet, which leaves n - 2 reconnects. Five entries, for example, go with three
    // reconnects.
    ASSERT_EQ(device.raised.reconnects.size(), device.raised.loginErrors.size() - 2);
    for (std::size_t i = 0; i < device.raised.reconnects.size(); ++i) {
        EXPECT_TRUE(device.raised.reconnects[i].first);
        // The announcement sits at index 0, so the failure before reconnect i is at i + 1.
        const double failed = device.raised.loginErrors[i + 1].second;
        EXPECT_NEAR(device.raised.reconnects[i].second - failed, 2.0, 0.05) << i;
    }

    // The loading screen says the game is offline and trying again.
    const engine::Node* message = device.t.engine.scenes().find("LoadMessage");
    ASSERT_NE(message, nullptr);
    const std::string shown = message->get_component<engine::ui::Text>()->text();
    EXPECT_TRUE(shown == LanguageManager::Instance()->GetText("Load_Offline") ||
                shown == LanguageManager::Instance()->GetText("Load_Reconnect"))
        << shown;
}

TEST(LoadSequence, ADeviceThatLoggedInBeforeReachesTheBoardOnLocalDataWithNoService) {
    Device device("before", std::make_unique<NoBackend>());
    // This key is the only difference in setup from the fresh device above, which never gets past
    // the login.
    device.store->set_int(LoadSequenceSteps::kFirstLoginKey, 1);
    Manager& boot = device.Boot();
    ASSERT_TRUE(device.RunUntil([&] { return boot.loadSequenceFinished(); }));
    EXPECT_TRUE(device.InGame());
    EXPECT_EQ(device.raised.values, EveryStep());
    EXPECT_FALSE(Manager::loginError());
    const auto lines = device.t.log.texts(engine::LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Terminamos carga"), 1);
}

TEST(LoadSequence, AFirstLoginAgainstTheServiceIsRememberedAndNamesTheNamelessPlayer) {
    Service service;
    Device device("named", std::make_unique<engine::CurlHttpClient>(), service.base_url());
    Manager& boot = device.Boot();
    ASSERT_TRUE(device.RunUntil([&] { return boot.loadSequenceFinished(); }));
    EXPECT_TRUE(device.InGame());
    EXPECT_EQ(device.raised.values, EveryStep());
    EXPECT_TRUE(VelmoraServer::Login::isLogged());
    EXPECT_EQ(device.store->get_int(LoadSequenceSteps::kFirstLoginKey), 1);

    const ServerManager& profile = *ServerManager::Instance();
    // The name may arrive after the load has finished, so it gets a wait of its own.
    ASSERT_TRUE(device.RunUntil([&] { return !profile.NickName().empty(); }));
    const std::string& name = profile.NickName();
    // "Gardener_" is 9 characters and 10 lowercase hex digits follow, 19 in all, as in
    // Gardener_0a1b2c3d4e.
    EXPECT_TRUE(
        name.size() == 19 && name.starts_with("Gardener_") &&
        std::all_of(name.begin() + 9, name.end(),
                    [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        << profile.NickName();
}

} // namespace
