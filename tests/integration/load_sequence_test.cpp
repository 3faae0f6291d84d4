// The load sequence of the assembled game, from the boot object's first frame to the board:
// against no reachable service (every request fails) and against the real service on loopback.
#include "engine/net/curl_http_client.h"
#include "engine/storage/local_store.h"
#include "game/assembly/game_assembly.h"
#include "game/assembly/load_sequence.h"
#include "game/backend/backend_client.h"
#include "game/backend/no_backend.h"
#include "game/backend/velmora_server.h"
#include "game/core/manager.h"
#include "game/social/server_manager.h"
#include "game/ui/language_manager.h"
#include "server/service/backend_service.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

// What the boot raised, each with the game time it was raised at.
struct Raised {
    std::vector<float> values;
    std::vector<std::pair<bool, double>> loginErrors;
    std::vector<std::pair<bool, double>> reconnects;
};

// The shipped game on a device of its own: a local store in a fresh folder and a backend client
// over `http` (none: no backend client at all). The player has accepted the privacy policy
// unless the test says otherwise.
struct Device {
    testing_support::TempDir folder;
    testing_support::TestEngine t;
    std::unique_ptr<engine::LocalStore> store;
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<GameAssembly> game;
    Raised raised;
    std::vector<engine::Connection> listening;

    Device(const std::string& name, std::unique_ptr<engine::HttpClient> network,
           const std::string& base_url = "http://127.0.0.1:9")
        : folder("load-" + name), http(std::move(network)) {
        std::string error;
        store = engine::LocalStore::open(folder / "store.db", error);
        EXPECT_NE(store, nullptr) << error;
        t.engine.set_local_store(store.get());
        store->set_int(ServerManager::kPrivacyKey, 1);
        t.engine.set_network(http.get());
        client = std::make_unique<BackendClient>(
            t.engine.log(), *http, BackendSettings{base_url, "F10B0", "shared", "device-" + name});
    }
    ~Device() {
        game.reset();
        t.engine.set_network(nullptr);
        t.engine.set_local_store(nullptr);
    }

    // Assembles the game and builds the boot scene (the boot object is awake, not started).
    Manager& Boot() {
        AssemblyOptions options;
        options.assets_dir = GameAssembly::default_assets_dir();
        std::string error;
        game = GameAssembly::create(t.engine, options, error);
        EXPECT_NE(game, nullptr) << error;
        LanguageManager::Instance()->systemLanguage = [] { return SystemLanguage::English; };
        game->boot();
        t.clock.run_frames(1);
        listening.push_back(
            Manager::onLoadValueChanged.connect([this](float v) { raised.values.push_back(v); }));
        listening.push_back(Manager::onLoginError.connect([this](bool failed) {
            raised.loginErrors.emplace_back(failed, t.engine.time().time);
        }));
        listening.push_back(Manager::onLoginErrorReconnect.connect(
            [this](bool again) { raised.reconnects.emplace_back(again, t.engine.time().time); }));
        return *game->boot_object();
    }

    // Frames with a little real time between them, until `done` or 10 s of wall time.
    template <typename Done> bool RunUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            t.clock.run_frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    bool InGame() {
        const engine::Scene* scene = t.engine.scenes().active_scene();
        return scene != nullptr && scene->name() == "Game";
    }
};

std::vector<float> EveryStep() {
    std::vector<float> steps{0.0f};
    for (int i = 0; i < 4; ++i) {
        steps.push_back(steps.back() + LoadSequenceSteps::kStep);
    }
    steps.push_back(1.0f);
    return steps;
}

TEST(LoadSequence, AFirstStartWithoutConsentWaitsAtZeroAndGoesOnWithinAFrameOfAcceptance) {
    Device device("consent", std::make_unique<NoBackend>());
    device.store->set_int(LoadSequenceSteps::kFirstLoginKey, 1);
    device.store->remove(ServerManager::kPrivacyKey);
    device.Boot();
    device.t.clock.run_for(3.0);
    EXPECT_EQ(Manager::loadValue(), 0.0f);
    EXPECT_EQ(device.raised.values, std::vector<float>{0.0f});
    EXPECT_TRUE(device.raised.loginErrors.empty()); // no login tried yet

    ServerManager::Instance()->AcceptPrivacyPolicy();
    device.t.clock.run_frames(1);
    EXPECT_FLOAT_EQ(Manager::loadValue(), LoadSequenceSteps::kStep);
    ASSERT_TRUE(device.RunUntil([&] { return device.InGame(); }));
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
    EXPECT_FALSE(device.store->get_int(LoadSequenceSteps::kFirstLoginKey).has_value());

    // The first attempt announces itself as no error, each failure as an error, and every
    // further attempt as a reconnect two seconds after the failure before it.
    ASSERT_GE(device.raised.loginErrors.size(), 4u);
    EXPECT_FALSE(device.raised.loginErrors[0].first);
    for (std::size_t i = 1; i < device.raised.loginErrors.size(); ++i) {
        EXPECT_TRUE(device.raised.loginErrors[i].first) << i;
    }
    ASSERT_EQ(device.raised.reconnects.size(), device.raised.loginErrors.size() - 2);
    for (std::size_t i = 0; i < device.raised.reconnects.size(); ++i) {
        EXPECT_TRUE(device.raised.reconnects[i].first);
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
    device.store->set_int(LoadSequenceSteps::kFirstLoginKey, 1);
    Manager& boot = device.Boot();
    ASSERT_TRUE(device.RunUntil([&] { return boot.loadSequenceFinished(); }));
    EXPECT_TRUE(device.InGame());
    EXPECT_EQ(device.raised.values, EveryStep());
    EXPECT_FALSE(Manager::loginError());
    const auto lines = device.t.log.texts(engine::LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Terminamos carga"), 1);
}

struct Service {
    testing_support::TempDir folder{"load-service"};
    std::unique_ptr<backend_service::BackendService> service;
    Service() {
        backend_service::ServiceOptions options;
        options.port = 0;
        options.database = folder / "backend.db";
        options.api.title_id = "F10B0";
        options.log = [](const std::string&) {};
        service = std::make_unique<backend_service::BackendService>(options);
        service->start();
    }
    ~Service() { service->stop(); }
};

TEST(LoadSequence, AFirstLoginAgainstTheServiceIsRememberedAndNamesTheNamelessPlayer) {
    Service service;
    Device device("named", std::make_unique<engine::CurlHttpClient>(), service.service->base_url());
    Manager& boot = device.Boot();
    ASSERT_TRUE(device.RunUntil([&] { return boot.loadSequenceFinished(); }));
    EXPECT_TRUE(device.InGame());
    EXPECT_EQ(device.raised.values, EveryStep());
    EXPECT_TRUE(VelmoraServer::Login::isLogged());
    EXPECT_EQ(device.store->get_int(LoadSequenceSteps::kFirstLoginKey), 1);

    const ServerManager& profile = *ServerManager::Instance();
    ASSERT_TRUE(device.RunUntil([&] { return !profile.NickName().empty(); }));
    const std::string& name = profile.NickName();
    EXPECT_TRUE(
        name.size() == 19 && name.starts_with("Gardener_") &&
        std::all_of(name.begin() + 9, name.end(),
                    [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        << profile.NickName();
}

} // namespace
