// What the ranking's periodic post costs a frame between posts: a frame of a scene holding only
// a routine host, with and without a logged-in RankUpdater waiting for its next post. The
// difference is the scheduler's look at one timed wait.
#include "engine/engine.h"
#include "engine/net/http_client.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"
#include "game/ranking/rank_updater.h"
#include "platform/headless/headless_platform.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <utility>

namespace {

// Answers every request at the next poll with a login's result.
class LoginAnswers final : public engine::HttpClient {
public:
    void send(engine::HttpRequest, ResultCallback on_result, ErrorCallback) override {
        pending_.push_back(std::move(on_result));
    }
    void poll() override {
        auto pending = std::exchange(pending_, {});
        for (auto& answer : pending) {
            answer({200,
                    R"({"code":200,"status":"OK","data":{"PlayFabId":"P","SessionTicket":"T"}})"});
        }
    }
    std::size_t in_flight() const override { return pending_.size(); }

private:
    std::deque<ResultCallback> pending_;
};

void Frames(benchmark::State& state, bool withPoster) {
    headless::HeadlessPlatform platform;
    engine::SeededRandom random{1};
    engine::Engine engine{platform, random};
    headless::VirtualClock clock{engine};
    LoginAnswers http;
    engine.set_network(&http);
    BackendClient client{engine.log(), http, BackendSettings{"http://bench", "F10B0", "x", "d"}};
    VelmoraServer::Login::Android([] {});
    engine.scenes().register_scene("Bench", nullptr);
    engine.scenes().load_scene("Bench");
    clock.run_frames(2);
    RankUpdater* poster = nullptr;
    if (withPoster) {
        poster = &engine.scenes()
                      .active_scene()
                      ->create_node("RankUpdater")
                      .add_component<RankUpdater>();
        poster->updateFrecuency = 1.0e9f; // no post during the run
    }
    clock.run_frames(2);
    if (withPoster && !poster->Posting()) {
        state.SkipWithError("the poster is not waiting for its next post");
    }
    for (auto _ : state) {
        clock.run_frames(1);
    }
    engine.set_network(nullptr);
}

void BM_FrameWithoutPoster(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_FrameWithoutPoster);

void BM_FrameWithPosterWaiting(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_FrameWithPosterWaiting);

} // namespace
