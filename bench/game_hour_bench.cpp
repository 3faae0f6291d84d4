// One game hour of the real program: `florimbo --headless --backend none --script` with the
// scripts in bench/scripts, the full board (13 plants of different levels, both boosts topped up
// all along) and the same hour without the plants (free boxes still land and open). Each
// iteration starts the program, runs the script to its `quit` and waits for it, so the figures
// hold the start-up too. Reported per iteration (repetitions give p50 and p99): the wall-clock
// time of the run (the benchmark's time, milliseconds), the CPU time of all the program's threads
// (cpu_s, seconds), its peak resident memory (peak_rss_mb, megabytes) and game time over wall
// time (x_real_time). The goal is at least 10,000 times real time (under 0.36 s for the full
// board's hour) and within 1.2 times board_bench's hour.
#include "child_run.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kGameSeconds = 3600.0;

using bench_support::ChildRun;

// Runs the program on `script` with its output thrown away, in a data folder of its own.
ChildRun RunProgram(const fs::path& script) {
    const fs::path data =
        fs::temp_directory_path() / ("florimbo-bench-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const ChildRun run =
        bench_support::RunQuietly({FLORIMBO_PROGRAM, "--headless", "--backend", "none", "--seed",
                                   "3", "--data-dir", data.string(), "--script", script.string()});
    fs::remove_all(data);
    return run;
}

void GameHour(benchmark::State& state, const char* script) {
    const fs::path path = fs::path(FLORIMBO_BENCH_SCRIPTS) / script;
    double cpu = 0.0;
    double peak = 0.0;
    for (auto _ : state) {
        const ChildRun run = RunProgram(path);
        if (!run.ok) {
            state.SkipWithError("the program did not run the script to its end");
            return;
        }
        state.SetIterationTime(run.wall_seconds);
        cpu += run.cpu_seconds;
        peak = std::max(peak, run.peak_rss_mb);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["cpu_s"] = cpu / runs;
    state.counters["peak_rss_mb"] = peak;
    state.counters["x_real_time"] =
        benchmark::Counter(kGameSeconds * runs, benchmark::Counter::kIsRate);
}

double Percentile(const std::vector<double>& values, double fraction) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto at =
        static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void FullBoardHour(benchmark::State& state) {
    GameHour(state, "full_board_hour.txt");
}
void EmptyBoardHour(benchmark::State& state) {
    GameHour(state, "empty_board_hour.txt");
}

// Seven runs of one game hour each, reported with their p50 and p99 beside the mean.
void AsRepeatedHours(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(7)
        ->ComputeStatistics("p50", [](const std::vector<double>& v) { return Percentile(v, 0.5); })
        ->ComputeStatistics("p99",
                            [](const std::vector<double>& v) { return Percentile(v, 0.99); });
}

BENCHMARK(FullBoardHour)->Apply(AsRepeatedHours);
BENCHMARK(EmptyBoardHour)->Apply(AsRepeatedHours);

} // namespace
