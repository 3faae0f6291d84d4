// The figure the service's reliability is judged by: 100 honest players on 127.0.0.1, each on a
// keep-alive connection of its own, log in with a custom id and then read and write their data in
// turn, 10 ms apart, for five seconds; beside them, or not, two attackers from loopback addresses
// of their own:
// - a password guesser (127.0.0.2) logs in to a registered account with wrong passwords, by email
//   and by username in turn, on four connections, each guess as soon as the last is answered;
// - a connection flooder (127.0.0.3) keeps 1,100 idle sockets open, each one the service closes
//   opened again at once.
// Reported: the players' requests, errors (a refused or broken request), median and p99; the
// guesses the service refused as wrong (400), throttled (429) or otherwise. Goal: beside both
// attackers, no errors and a p99 within twice that without them; each attacker alone shows
// which one costs what. Default service limits.
#include "attack_clients.h"

#include "server/service/backend_service.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench_support::KeepAliveClient;

constexpr int kPlayers = 100;
constexpr int kGuessConnections = 4;
constexpr int kFloodSockets = 1100;
constexpr auto kPlayTime = std::chrono::seconds(5);
constexpr auto kVictimEmail = "victim@example.com";
constexpr auto kVictimUsername = "victim";

// Registers the victim's account, then guesses its password until stopped.
class PasswordGuesser {
public:
    explicit PasswordGuesser(std::uint16_t port) {
        KeepAliveClient registrar(port, kSource);
        const auto registered = registrar.post(
            "/Client/RegisterPlayFabUser", nlohmann::json{{"TitleId", bench_support::kBenchTitle},
                                                          {"Username", kVictimUsername},
                                                          {"Email", kVictimEmail},
                                                          {"Password", "the-right-password"}}
                                               .dump());
        if (registered.status != 200) {
            throw std::runtime_error("registering the victim failed: " + registered.body);
        }
        for (int i = 0; i < kGuessConnections; ++i) {
            threads_.emplace_back([this, port, i] { guess(port, i); });
        }
    }
    ~PasswordGuesser() {
        stop_ = true;
        for (auto& thread : threads_) {
            thread.join();
        }
    }
    PasswordGuesser(const PasswordGuesser&) = delete;
    PasswordGuesser& operator=(const PasswordGuesser&) = delete;

    long wrong() const { return wrong_; }
    long throttled() const { return throttled_; }
    long other() const { return other_; }

private:
    static constexpr auto kSource = "127.0.0.2";

    void guess(std::uint16_t port, int connection) {
        KeepAliveClient client(port, kSource);
        for (long round = 0; !stop_; ++round) {
            const std::string password =
                "guess-" + std::to_string(connection) + "-" + std::to_string(round);
            nlohmann::json body{{"TitleId", bench_support::kBenchTitle}, {"Password", password}};
            const bool by_email = round % 2 == 0;
            body[by_email ? "Email" : "Username"] = by_email ? kVictimEmail : kVictimUsername;
            try {
                const int status = client
                                       .post(by_email ? "/Client/LoginWithEmailAddress"
                                                      : "/Client/LoginWithPlayFab",
                                             body.dump())
                                       .status;
                ++(status == 400 ? wrong_ : status == 429 ? throttled_ : other_);
            } catch (const std::exception&) {
                ++other_;
            }
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<long> wrong_{0};
    std::atomic<long> throttled_{0};
    std::atomic<long> other_{0};
    std::vector<std::thread> threads_;
};

// Which attackers run beside the players: the argument's sum of these.
constexpr int kGuesser = 1;
constexpr int kFlooder = 2;

void BM_HonestPlayersBesideAttackers(benchmark::State& state) {
    const auto attackers = state.range(0);
    const fs::path folder =
        fs::temp_directory_path() / ("florimbo-abuse-bench-" + std::to_string(::getpid()));
    const auto options = bench_support::quiet_service_in(folder);
    for (auto _ : state) {
        backend_service::BackendService service(options);
        service.start();
        std::unique_ptr<PasswordGuesser> guesser;
        std::unique_ptr<bench_support::Flooder> flooder;
        if ((attackers & kGuesser) != 0) {
            guesser = std::make_unique<PasswordGuesser>(service.port());
        }
        if ((attackers & kFlooder) != 0) {
            flooder = std::make_unique<bench_support::Flooder>(
                kFloodSockets, std::vector<std::string>{"127.0.0.3"}, service.port());
        }
        if (attackers != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        bench_support::report_players(state, bench_support::play_together(service.port(), kPlayers,
                                                                          "abuse-player-",
                                                                          kPlayTime, true));
        state.counters["guesses_wrong"] = guesser ? static_cast<double>(guesser->wrong()) : 0.0;
        state.counters["guesses_throttled"] =
            guesser ? static_cast<double>(guesser->throttled()) : 0.0;
        state.counters["guesses_other"] = guesser ? static_cast<double>(guesser->other()) : 0.0;
        state.counters["flood_reconnects"] =
            flooder ? static_cast<double>(flooder->reconnects()) : 0.0;
        guesser.reset();
        flooder.reset();
        service.stop();
    }
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(BM_HonestPlayersBesideAttackers)
    ->ArgName("attackers") // 0: none, 1: the guesser, 2: the flooder, 3: both
    ->Arg(0)
    ->Arg(kGuesser)
    ->Arg(kFlooder)
    ->Arg(kGuesser | kFlooder)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
