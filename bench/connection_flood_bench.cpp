// 100 honest players on 127.0.0.1, each on a keep-alive connection of its own, log in and then
// read their data every 10 ms for three seconds, while a flooder keeps 1,100 idle sockets open
// against the same service (reconnecting each one the service closes) from one address
// (127.0.0.2) or from four (127.0.0.2 to 127.0.0.5), or no flooder at all. Reported: the
// players' median and p99 latency per request, and their errors (a refused or broken request;
// the player then goes on after 10 ms). The service runs with its default limits.
#include "attack_clients.h"

#include "server/service/backend_service.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench_support::Flooder;

constexpr int kPlayers = 100;
constexpr int kFloodSockets = 1100;
constexpr auto kPlayTime = std::chrono::seconds(3);

// Argument: the flooder's addresses (0: no flooder).
void BM_HonestPlayersBesideAConnectionFlood(benchmark::State& state) {
    const int flood_addresses = static_cast<int>(state.range(0));
    const fs::path folder =
        fs::temp_directory_path() / ("florimbo-flood-bench-" + std::to_string(::getpid()));
    const auto options = bench_support::quiet_service_in(folder);
    for (auto _ : state) {
        backend_service::BackendService service(options);
        service.start();
        std::unique_ptr<Flooder> flooder;
        if (flood_addresses > 0) {
            std::vector<std::string> sources;
            for (int i = 0; i < flood_addresses; ++i) {
                sources.push_back("127.0.0." + std::to_string(2 + i));
            }
            flooder = std::make_unique<Flooder>(kFloodSockets, sources, service.port());
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        bench_support::report_players(state, bench_support::play_together(service.port(), kPlayers,
                                                                          "flood-player-",
                                                                          kPlayTime, false));
        state.counters["flood_reconnects"] =
            flooder ? static_cast<double>(flooder->reconnects()) : 0.0;
        flooder.reset();
        service.stop();
    }
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(BM_HonestPlayersBesideAConnectionFlood)
    ->ArgName("flood_addresses")
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
