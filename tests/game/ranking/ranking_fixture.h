// The ranking's pieces on a scripted backend: a logged-in (or not) player, the leaderboard
// manager with its default tuning, the wallet, the routine host, and a device clock the test
// moves. Answers arrive on the next frame.
#pragma once

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"
#include "game/core/data_manager.h"
#include "game/core/magnitudes.h"
#include "game/core/routine_host.h"
#include "game/economy/gold_manager.h"
#include "game/ranking/leaderboard_manager.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace ranking_fixture {

using namespace std::chrono_literals;

struct Ranking : ::testing::Test {
    testing_support::TestEngine t;
    testing_support::ScriptedHttpClient http;
    engine::SetWallClock clock{std::chrono::sys_days{std::chrono::year(2024) / 5 / 5} + 10h};
    BackendClient client{t.engine.log(), http,
                         BackendSettings{"http://backend.test", "F10B0", "x", "d"}};
    Magnitudes magnitudes{{"", "K", "M", "B", "T"}};
    DataManager store{t.engine};
    GoldManager wallet{t.engine};
    LeaderboardManager ranking{t.engine};

    Ranking() {
        t.engine.set_device_settings({.target_frame_rate = 10});
        t.engine.set_wall_clock(&clock);
        t.engine.set_network(&http);
        {
            engine::Scene& scene = t.scene();
            engine::SceneTree::BuildScope build(scene.tree());
            scene.create_node("Host").add_component<RoutineHost>();
        }
        t.clock.run_frames(1);
        store.onAwake();
        wallet.onAwake();
        ranking.onStart();
    }
    ~Ranking() override { t.engine.set_network(nullptr); }

    void LogIn() {
        http.answer_data("LoginWithAndroidDeviceID", {{"PlayFabId", "P2"}, {"SessionTicket", "T"}});
        VelmoraServer::Login::Android([] {});
        t.clock.run_frames(1);
    }
    static nlohmann::json Entry(int position, const std::string& id, const std::string& name,
                                int value) {
        return {
            {"Position", position}, {"PlayFabId", id}, {"DisplayName", name}, {"StatValue", value}};
    }
    // The answers of one top-list read: the account, then three players, the second the player.
    void AnswerTop() {
        http.answer_data("GetAccountInfo", {{"AccountInfo", {{"PlayFabId", "P2"}}}});
        http.answer_data("GetLeaderboard",
                         {{"Leaderboard",
                           {Entry(0, "P1", "Ana", 3001000), Entry(1, "P2", "Bo", 2250000),
                            Entry(2, "P3", "Cy", 123456)}}});
    }
    void AnswerAround() {
        http.answer_data("GetAccountInfo", {{"AccountInfo", {{"PlayFabId", "P2"}}}});
        http.answer_data(
            "GetLeaderboardAroundPlayer",
            {{"Leaderboard", {Entry(1, "P2", "Bo", 2250000), Entry(2, "P3", "Cy", 123456)}}});
    }
    int Requests(const std::string& method) const {
        int count = 0;
        for (const auto& request : http.requests()) {
            count += request.url.ends_with("/" + method) ? 1 : 0;
        }
        return count;
    }
    void Frames(int count = 3) { t.clock.run_frames(static_cast<std::uint64_t>(count)); }
};

} // namespace ranking_fixture
