// Cost of a busy frame: 10,000 routines started in one frame and resumed in the next, as a board
// full of plants with their gold cycles and effects would have.
#include "engine/engine.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "platform/headless/headless_platform.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRoutines = 10'000;

class Host final : public engine::Component {};

engine::Routine wait_one_frame_then_end(int& ended) {
    co_await engine::next_frame();
    ++ended;
}

void BM_StartAndResumeRoutines(benchmark::State& state) {
    headless::HeadlessPlatform platform;
    engine::SeededRandom random{1};
    engine::Engine engine{platform, random};
    headless::VirtualClock clock{engine};
    engine.scenes().register_scene("Bench", nullptr);
    engine.scenes().load_scene("Bench");
    clock.run_frames(1);
    Host& host = engine.scenes().active_scene()->create_node("Host").add_component<Host>();
    int ended = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRoutines; ++i) {
            engine.routines().start(host, wait_one_frame_then_end(ended));
        }
        clock.run_frames(1);
    }
    if (ended != kRoutines * static_cast<int>(state.iterations())) {
        state.SkipWithError("a routine did not end on the next frame");
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_StartAndResumeRoutines)->Unit(benchmark::kMillisecond);

} // namespace
