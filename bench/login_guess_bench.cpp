// An honest client's GetTitleData over loopback from 127.0.0.1 while wrong-password guessers on
// 127.0.0.2 send logins back to back, with the interactive password cost (about 64 MiB and tens
// of milliseconds per hash). Reported: the honest requests' median and 99th percentile latency,
// with no guessers, with two guessers the throttle lets through (the hashing load alone), and
// with two guessers under the default limits. The service runs its default two serving threads.
#include "server/service/backend_service.h"

#include "loopback_client.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using Client = bench::LoopbackClient;

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// Arg 0: guessers; arg 1: 1 when the default throttle applies, 0 when it is off.
void BM_HonestRequestWhileGuessing(benchmark::State& state) {
    const int guessers = static_cast<int>(state.range(0));
    const bool throttled = state.range(1) != 0;
    const fs::path folder =
        fs::temp_directory_path() / ("florimbo-guess-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    backend_service::ServiceOptions options;
    options.port = 0;
    options.database = folder / "backend.db";
    options.log = [](const std::string&) {};
    if (!throttled) {
        options.api.throttle.failed_logins_per_address = 0;
        options.api.throttle.failed_logins_per_account = 0;
    }
    {
        backend_service::BackendService service(options);
        service.start();
        Client honest(service.port(), "127.0.0.1");
        honest.post("/Client/RegisterPlayFabUser",
                    R"({"Username":"alice","Email":"a@example.org","Password":"secret1"})");
        honest.log_in("honest");
        std::atomic<bool> guessing{true};
        std::vector<std::thread> threads;
        for (int g = 0; g < guessers; ++g) {
            threads.emplace_back([&] {
                Client guesser(service.port(), "127.0.0.2");
                while (guessing) {
                    guesser.post("/Client/LoginWithPlayFab",
                                 R"({"Username":"alice","Password":"wrong-guess"})");
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the guessers get going
        std::vector<double> latencies;
        for (auto _ : state) {
            const auto started = Clock::now();
            benchmark::DoNotOptimize(honest.post("/Client/GetTitleData", "{}"));
            latencies.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        }
        guessing = false;
        for (std::thread& thread : threads) {
            thread.join();
        }
        state.counters["median_ms"] = percentile(latencies, 0.5);
        state.counters["p99_ms"] = percentile(latencies, 0.99);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_HonestRequestWhileGuessing)
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
