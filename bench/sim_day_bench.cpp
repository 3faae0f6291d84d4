// One simulated player-day of the balance simulator: `florimbo-sim --players 1 --hours 24
// --policy casual --jobs 1`, the real game headless with every manager, its sessions and the
// time away between them (offline earnings, the day rollover, the reminders), and an hour of a
// player that never leaves (`--policy optimal --hours 1`), whose every second is played. Each
// iteration starts the program and waits for it, so the figures hold the start-up, the CSV and
// the summary too. Reported: the wall-clock time (the benchmark's time, milliseconds) and the CPU
// time of the program and its player process (cpu_s, seconds). The goal: a casual player-day in
// under 2 s of one core (docs/balance.md). Measured on this machine under a load above 20
// (release build): a casual day 1.74 s of CPU (1.88 s before the player stopped dragging at
// plants still growing in), an hour of nonstop play 1.31 s, a nonstop day 19.6 s, most of it
// the engine's pointer looking under itself every frame after a drag. Since the pointer keeps
// the colliders it can take and the interface's elements, the nonstop hour takes 0.53 s of CPU
// and the casual day 0.62 s (0.98 s and 1.23 s before, side by side).
#include "child_run.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using bench_support::ChildRun;

// The simulator's one player with `options`, its output in a folder dropped afterwards. The
// simulator's usage holds that of the player process it waited for.
ChildRun RunSimulator(const std::vector<std::string>& options) {
    const fs::path out =
        fs::temp_directory_path() / ("florimbo-sim-bench-" + std::to_string(getpid()));
    fs::remove_all(out);
    std::vector<std::string> words{
        FLORIMBO_SIM_PROGRAM, "--players", "1", "--jobs", "1", "--seed", "1", "--out",
        out.string()};
    words.insert(words.end(), options.begin(), options.end());
    const ChildRun run = bench_support::RunQuietly(std::move(words));
    fs::remove_all(out);
    return run;
}

void Simulate(benchmark::State& state, const std::vector<std::string>& options) {
    double cpu = 0.0;
    for (auto _ : state) {
        const ChildRun run = RunSimulator(options);
        if (!run.ok) {
            state.SkipWithError("the simulator did not finish");
            return;
        }
        state.SetIterationTime(run.wall_seconds);
        cpu += run.cpu_seconds;
    }
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
}

void CasualPlayerDay(benchmark::State& state) {
    Simulate(state, {"--policy", "casual", "--hours", "24"});
}
void OptimalPlayerHour(benchmark::State& state) {
    Simulate(state, {"--policy", "optimal", "--hours", "1"});
}

BENCHMARK(CasualPlayerDay)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(OptimalPlayerHour)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

} // namespace
