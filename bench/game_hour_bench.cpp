// One game hour of the real program: `florimbo --headless --backend none --script` with the
// scripts in bench/scripts, the full board (13 plants of different levels, both boosts topped up
// all along) and the same hour without the plants (free boxes still land and open). Each
// iteration starts the program, runs the script to its `quit` and waits for it, so the figures
// hold the start-up too. Reported per iteration (repetitions give p50 and p99): the wall-clock
// time of the run (the benchmark's time, milliseconds), the CPU time of all the program's threads
// (cpu_s, seconds), its peak resident memory (peak_rss_mb, megabytes) and game time over wall
// time (x_real_time). The goal is at least 10,000 times real time (under 0.36 s for the full
// board's hour) and within 1.2 times board_bench's hour, and the empty board's hour at most a
// third of the full board's. A run whose script met an error, or whose hour ended with another
// board or with a screen over it, is reported as an error rather than timed as if it were the
// hour it was meant to be.
#include "child_run.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kGameSeconds = 3600.0;

using bench_support::ChildRun;

// What is wrong with the program's answers to the script (empty when nothing is): an answer
// with an error, or a last `state` whose board does not hold `plants` plants or that has a screen
// open.
std::string CheckAnswers(const fs::path& answers, int plants) {
    std::ifstream in(answers);
    std::string line;
    nlohmann::json last;
    while (std::getline(in, line)) {
        const nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_discarded() || answer.contains("error")) {
            return "the script met an error: " + line;
        }
        if (answer.contains("board")) {
            last = answer;
        }
    }
    if (last.is_null()) {
        return "the script wrote no state";
    }
    int held = 0;
    for (const nlohmann::json& cell : last["board"]["cells"]) {
        held += cell["plant"].is_null() ? 0 : 1;
    }
    if (held != plants) {
        return "the hour ended with " + std::to_string(held) + " plants, not " +
               std::to_string(plants);
    }
    if (!last["panels"]["open"].empty()) {
        return "the hour ended with a screen open: " + last["panels"]["open"].dump();
    }
    return {};
}

// Runs the program on `script` in a data folder of its own; `problem` says what was wrong with
// its answers (see CheckAnswers).
ChildRun RunProgram(const fs::path& script, int plants, std::string& problem) {
    const fs::path data =
        fs::temp_directory_path() / ("florimbo-bench-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data / "data");
    const fs::path answers = data / "answers.jsonl";
    const ChildRun run = bench_support::RunQuietly(
        {FLORIMBO_PROGRAM, "--headless", "--backend", "none", "--seed", "3", "--data-dir",
         (data / "data").string(), "--script", script.string()},
        answers.string());
    problem = CheckAnswers(answers, plants);
    fs::remove_all(data);
    return run;
}

void GameHour(benchmark::State& state, const char* script, int plants) {
    const fs::path path = fs::path(FLORIMBO_BENCH_SCRIPTS) / script;
    double cpu = 0.0;
    double peak = 0.0;
    for (auto _ : state) {
        std::string problem;
        const ChildRun run = RunProgram(path, plants, problem);
        if (!run.ok) {
            state.SkipWithError("the program did not run the script to its end");
            return;
        }
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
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
    GameHour(state, "full_board_hour.txt", 13);
}
void EmptyBoardHour(benchmark::State& state) {
    GameHour(state, "empty_board_hour.txt", 0);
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
