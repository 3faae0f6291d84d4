// The shipped game booted on a device of its own, and the real backend service on loopback: the
// fixtures of the tests that play the load sequence and what it loads.
#pragma once

#include "engine/net/finish_requests.h"
#include "engine/storage/local_store.h"
#include "engine/storage/store_opening.h"
#include "game/assembly/game_assembly.h"
#include "game/backend/backend_client.h"
#include "game/core/manager.h"
#include "game/social/server_manager.h"
#include "game/ui/language_manager.h"
#include "server/service/backend_service.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// What the boot raised, each with the game time it was raised at.
struct Raised {
    std::vector<float> values;
    std::vector<std::pair<bool, double>> loginErrors;
    std::vector<std::pair<bool, double>> reconnects;
};

// The shipped game on a device of its own: a local store in a fresh folder and a backend client
// over `http`, whose device id is named after the device, so that a device made again under the
// same name is the same install with its local data gone. The player has accepted the privacy
// policy unless the test says otherwise. A device made with the data folder of one before it is
// that install started again.
struct Device {
    TempDir folder;
    TestEngine t;
    std::unique_ptr<engine::LocalStore> store;
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<GameAssembly> game;
    Raised raised;
    std::vector<engine::Connection> listening;

    Device(const std::string& name, std::unique_ptr<engine::HttpClient> network,
           const std::string& base_url = "http://127.0.0.1:9", const TempDir* data = nullptr)
        : folder("load-" + name), http(std::move(network)) {
        std::string error;
        store = engine::open_store_setting_aside_corrupt((data != nullptr ? *data : folder) /
                                                             "store.db",
                                                         std::chrono::system_clock::now(), error);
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

    // Assembles the game and builds the boot scene (the boot object is awake, not started);
    // without a backend it plays on its local data, as `--backend none` does.
    Manager& Boot(bool withBackend = true) {
        AssemblyOptions options;
        options.assets_dir = GameAssembly::default_assets_dir();
        options.with_backend = withBackend;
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

    // Boots and runs the load sequence to its end: false when it did not end within 10 s.
    bool BootToTheBoard(bool withBackend = true) {
        Manager& boot = Boot(withBackend);
        return RunUntil([&] { return boot.loadSequenceFinished(); }) && InGame();
    }

    // Quits as the program does: a complete save, and its upload answered before the end.
    bool Quit() {
        t.engine.set_paused(true);
        t.engine.quit();
        return engine::finish_requests(*http, std::chrono::seconds(10));
    }

    // Frames with a little real time between them, until `done` or 10 s of wall time.
    template <typename Done> bool RunUntil(Done done) { return t.run_frames_until(done); }

    bool InGame() {
        const engine::Scene* scene = t.engine.scenes().active_scene();
        return scene != nullptr && scene->name() == "Game";
    }
};

// The backend service on a free loopback port with a database of its own.
struct Service {
    TempDir folder{"load-service"};
    std::unique_ptr<backend_service::BackendService> service;
    Service() {
        backend_service::ServiceOptions options;
        options.port = 0;
        options.database = folder / "backend.db";
        options.api.title_id = "F10B0";
        // As the embedded service the game starts: the game posts its ranking statistic itself.
        options.seed = {{"titleSettings", {{"allowClientToPostPlayerStatistics", true}}}};
        options.log = [](const std::string&) {};
        service = std::make_unique<backend_service::BackendService>(options);
        service->start();
    }
    ~Service() { service->stop(); }
    std::string base_url() const { return service->base_url(); }
};

} // namespace testing_support
