// One simulated player-day of the balance simulator: `florimbo-sim --players 1 --hours 24
// --policy casual --jobs 1`, the real game headless with every manager, its sessions and the
// time away between them (offline earnings, the day rollover, the reminders), and an hour of a
// player that never leaves (`--policy optimal --hours 1`), whose every second is played. Each
// iteration starts the program and waits for it, so the figures hold the start-up, the CSV and
// the summary too. Reported: the wall-clock time (the benchmark's time, milliseconds) and the CPU
// time of the program and its player process (cpu_s, seconds). The goal: a casual player-day in
// under 2 s of one core (docs/balance.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct SimRun {
    double wall_seconds = 0.0;
    double cpu_seconds = 0.0;
    bool ok = false;
};

SimRun RunSimulator(const std::vector<std::string>& options) {
    const fs::path out =
        fs::temp_directory_path() / ("florimbo-sim-bench-" + std::to_string(getpid()));
    fs::remove_all(out);
    std::vector<std::string> words{
        FLORIMBO_SIM_PROGRAM, "--players", "1", "--jobs", "1", "--seed", "1", "--out",
        out.string()};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    SimRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // The child's usage holds that of the player process it waited for.
        if (wait4(child, &status, 0, &usage) == child) {
            const auto seconds = [](timeval t) {
                return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
            };
            run.wall_seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    fs::remove_all(out);
    return run;
}

void Simulate(benchmark::State& state, const std::vector<std::string>& options) {
    double cpu = 0.0;
    for (auto _ : state) {
        const SimRun run = RunSimulator(options);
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
