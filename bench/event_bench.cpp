// Cost of raising an event that a whole screen listens to: 100 subscribers.
#include "engine/core/event.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_RaiseEventWithSubscribers(benchmark::State& state) {
    engine::Event<double> changed;
    engine::Connections connections;
    double sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        connections += changed.connect([&sum](double value) { sum += value; });
    }
    for (auto _ : state) {
        changed.publish(1.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaiseEventWithSubscribers)->Arg(1)->Arg(100);

} // namespace
