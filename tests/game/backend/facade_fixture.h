// The facade's test fixture: a backend client on a scripted HTTP client, its console lines
// shown on a test console, counters for callbacks, and a login that clears the log after it.
#pragma once

#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"
#include "game/core/mobile_debug.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/test_console.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace facade_testing {

using nlohmann::json;

// Sets up what the facade tests share: the answer to a successful login and a fixture that joins
// an engine, a scripted HTTP client and a backend client. A call sends its request through http,
// and deliver runs one frame so that the scripted answer reaches the callbacks, which count in
// results and errors. Members are built in declaration order, and client needs t and http before
// it.
inline const json kLoginResult = {{"PlayFabId", "A1B2C3"},
                                  {"SessionTicket", "A1B2C3-secret-ticket"},
                                  {"NewlyCreated", true},
                                  {"EntityToken",
                                   {{"EntityToken", "secret-entity-token"},
                                    {"TokenExpiration", "2026-12-31T03:00:00Z"},
                                    {"Entity", {{"Id", "E1"}, {"Type", "title_player_account"}}}}}};

struct Facade : ::testing::Test {
    testing_support::TestEngine t;
    testing_support::ScriptedHttpClient http;
    BackendClient client{
        t.engine.log(), http,
        BackendSettings{"http://backend.test/", "F10B0", "GuestProbe Sandboxes", "device-42"}};
    testing_support::Console console{t.scene()};
    engine::Connection console_lines = MobileDebug::ShowBackendLines(client);
    int results = 0;
    int errors = 0;

    Facade() { t.engine.set_network(&http); }
    // t is declared before http and so outlives it; the engine's network pointer is cleared while
    // http still exists.
    ~Facade() override { t.engine.set_network(nullptr); }

    VelmoraServer::Callback on_result() {
        return [this] { ++results; };
    }
    VelmoraServer::Callback on_error() {
        return [this] { ++errors; };
    }
    void deliver() { t.clock.run_frames(1); }
    std::string method_of_last() const {
        // Needs at least one request, since back on an empty list is undefined.
        const std::string& url = http.requests().back().url;
        return url.substr(std::string("http://backend.test/Client/").size());
    }
    // The counters are not reset: after this, results is 1 and later checks must allow for it.
    void log_in() {
        http.answer_data("LoginWithAndroidDeviceID", kLoginResult);
        VelmoraServer::Login::Android(on_result(), on_error());
        deliver();
        t.log.clear();
        console.console->Clear();
    }
};

} // namespace facade_testing
