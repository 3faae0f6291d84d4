// florimbo-load: plays N simulated players against one or more instances of the backend
// service for S seconds (or a number of requests), shows its progress, then reads every
// player's data back and prints requests per second, latency percentiles, errors by kind and
// lost writes (docs/backend.md, "Load").
#include "apps/florimbo-load/load_player.h"
#include "apps/florimbo-load/load_report.h"
#include "apps/florimbo-load/service_address.h"
#include "apps/florimbo-load/service_connection.h"
#include "engine/cli/command_line.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace net = boost::asio;
using Clock = std::chrono::steady_clock;

constexpr const char* kDefaultUrl = "http://127.0.0.1:8480";
constexpr int kMostConnectionsByDefault = 128; // the service allows 256 per client address

engine::CommandLine make_load_command_line() {
    return engine::CommandLine(
        "florimbo-load",
        "Plays simulated players against the Florimbo backend service and checks that every "
        "acknowledged write reads back.",
        {
            {"--help", "", "show this help and exit"},
            {"--url", "URL",
             "a service instance (default " + std::string(kDefaultUrl) +
                 "); repeat it to spread the players round-robin over several"},
            {"--players", "N", "simulated players, each with an account of its own (default 100)"},
            {"--seconds", "S", "how long the players play (default 30)"},
            {"--requests", "N", "stop once this many requests were sent (default: no cap)"},
            {"--connections", "N",
             "kept-alive connections to each instance, shared by its players (default: one per "
             "player, at most 128)"},
            {"--threads", "N", "threads running the players' requests (default 2)"},
            {"--think-ms", "MS",
             "pause between a player's requests (default 0: as fast as answers come)"},
            {"--timeout", "S",
             "seconds a request may take before it counts as failed (default 10)"},
            {"--title-id", "ID", "the title the logins name (default F10B0)"},
            {"--catalog", "VERSION",
             "the catalogue purchases come from (default: the service's default catalogue); the "
             "first item with a price in a virtual currency is bought"},
            {"--seed", "N", "seed of the players' random choices (default 1)"},
            {"--insecure-tls", "", "accept any certificate over HTTPS (a self-signed one)"},
            {"--ca-file", "FILE", "trust this certificate (PEM) for HTTPS"},
            {"--json", "FILE", "also write the final figures as JSON into FILE"},
        });
}

int load_usage_error(const std::string& message) {
    std::cerr << "florimbo-load: " << message << "\nTry 'florimbo-load --help'.\n";
    return 2;
}

// Takes every `--url X` (or `--url=X`) out of `arguments`, since the parser keeps one value
// per option; false with `error` when one has no value.
bool take_urls(std::vector<std::string>& arguments, std::vector<std::string>& urls,
               std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].rfind("--url=", 0) == 0) {
            urls.push_back(arguments[i].substr(6));
        } else if (arguments[i] == "--url") {
            if (i + 1 == arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
                error = "--url needs a value URL";
                return false;
            }
            urls.push_back(arguments[++i]);
        } else {
            rest.push_back(arguments[i]);
        }
    }
    arguments = rest;
    return true;
}

struct LoadSettings {
    std::vector<load::ServiceAddress> addresses;
    int players = 100;
    double seconds = 30;
    std::uint64_t requests = 0;
    int connections = 0;
    int threads = 2;
    int think_ms = 0;
    double timeout = 10;
    std::string title_id = "F10B0";
    std::string catalog;
    std::uint64_t seed = 1;
    bool insecure_tls = false;
    std::string ca_file;
    std::string json_file;
};

// The settings, or nothing with `error` naming the bad flag.
std::optional<LoadSettings> read_load_settings(std::vector<std::string> arguments, bool& help,
                                               std::string& error) {
    std::vector<std::string> urls;
    engine::CommandLine command_line = make_load_command_line();
    if (!take_urls(arguments, urls, error) || !command_line.parse(arguments, error)) {
        return std::nullopt;
    }
    help = command_line.has("--help");
    if (help) {
        std::cout << command_line.help();
        return std::nullopt;
    }
    LoadSettings settings;
    if (urls.empty()) {
        urls.push_back(kDefaultUrl);
    }
    for (const auto& url : urls) {
        auto address = load::parse_service_address(url, error);
        if (!address) {
            error = "--url: " + error;
            return std::nullopt;
        }
        settings.addresses.push_back(*address);
    }
    double players = settings.players, requests = 0, connections = 0, threads = settings.threads,
           think = 0, seed = 1;
    if (!command_line.number_in("--players", 1, 100000, true, players, error) ||
        !command_line.number_in("--seconds", 0.1, 7 * 24 * 3600, false, settings.seconds, error) ||
        !command_line.number_in("--requests", 1, 1e12, true, requests, error) ||
        !command_line.number_in("--connections", 1, 10000, true, connections, error) ||
        !command_line.number_in("--threads", 1, 64, true, threads, error) ||
        !command_line.number_in("--think-ms", 0, 3'600'000, true, think, error) ||
        !command_line.number_in("--timeout", 0.01, 3600, false, settings.timeout, error) ||
        !command_line.number_in("--seed", 0, 9007199254740991.0, true, seed, error)) {
        return std::nullopt;
    }
    settings.players = static_cast<int>(players);
    settings.requests = static_cast<std::uint64_t>(requests);
    settings.connections = static_cast<int>(connections);
    settings.threads = static_cast<int>(threads);
    settings.think_ms = static_cast<int>(think);
    settings.seed = static_cast<std::uint64_t>(seed);
    if (const auto title = command_line.value("--title-id")) {
        if (title->empty()) {
            error = "--title-id needs a title id";
            return std::nullopt;
        }
        settings.title_id = *title;
    }
    settings.catalog = command_line.value("--catalog").value_or("");
    settings.insecure_tls = command_line.has("--insecure-tls");
    settings.ca_file = command_line.value("--ca-file").value_or("");
    if (!settings.ca_file.empty() && !std::ifstream(settings.ca_file)) {
        error = "--ca-file " + settings.ca_file + ": cannot read the file";
        return std::nullopt;
    }
    settings.json_file = command_line.value("--json").value_or("");
    if (!settings.json_file.empty() && !std::ofstream(settings.json_file, std::ios::app)) {
        error = "--json " + settings.json_file + ": cannot write the file";
        return std::nullopt;
    }
    return settings;
}

// splitmix64: a player's seed from the run's, so that neighbouring players do not share a
// stream.
std::uint64_t player_seed(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (index + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Eight hex digits from the OS: the custom ids of one run are new to the service.
std::string new_run_id() {
    std::random_device device;
    std::ostringstream id;
    id << std::hex << std::setw(8) << std::setfill('0') << device();
    return id.str();
}

// Runs the io_context on `threads` threads until its work is done, calling `progress` about
// four times a second from this thread meanwhile.
template <typename Progress>
void run_threads(net::io_context& io, int threads, const Progress& progress) {
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&io] { io.run(); });
    }
    // Short naps, so that a short run is not held up to the next progress line.
    for (int nap = 1; !io.stopped(); ++nap) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (nap % 25 == 0) {
            progress();
        }
    }
    for (auto& worker : workers) {
        worker.join();
    }
}

void spawn_player(net::io_context& io, net::awaitable<void> work) {
    net::co_spawn(io, std::move(work), [](const std::exception_ptr& failure) {
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                std::cerr << "florimbo-load: a player stopped: " << error.what() << "\n";
            }
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    const auto settings =
        read_load_settings(std::vector<std::string>(argv + 1, argv + argc), help, error);
    if (!settings) {
        return help ? 0 : load_usage_error(error);
    }
    std::signal(SIGPIPE, SIG_IGN);

    net::io_context io(settings->threads);
    std::optional<net::ssl::context> tls;
    const bool any_tls = std::any_of(settings->addresses.begin(), settings->addresses.end(),
                                     [](const auto& address) { return address.tls; });
    if (any_tls) {
        tls.emplace(net::ssl::context::tls_client);
        tls->set_options(net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                         net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1);
        if (settings->insecure_tls) {
            tls->set_verify_mode(net::ssl::verify_none);
        } else {
            tls->set_verify_mode(net::ssl::verify_peer);
            boost::system::error_code trust_error;
            if (!settings->ca_file.empty()) {
                tls->load_verify_file(settings->ca_file, trust_error);
            } else {
                tls->set_default_verify_paths(trust_error);
            }
            if (trust_error) {
                std::cerr << "florimbo-load: cannot load the trusted certificates: "
                          << trust_error.message() << "\n";
                return 1;
            }
        }
    }

    const int connections =
        settings->connections > 0
            ? settings->connections
            : std::min(kMostConnectionsByDefault,
                       (settings->players + static_cast<int>(settings->addresses.size()) - 1) /
                           static_cast<int>(settings->addresses.size()));
    std::vector<std::unique_ptr<load::ConnectionPool>> pools;
    net::ip::tcp::resolver resolver(io);
    for (const auto& address : settings->addresses) {
        boost::system::error_code resolve_error;
        auto endpoints =
            resolver.resolve(address.host, std::to_string(address.port), resolve_error);
        if (resolve_error) {
            std::cerr << "florimbo-load: " << address.text << ": cannot resolve " << address.host
                      << ": " << resolve_error.message() << "\n";
            return 1;
        }
        pools.push_back(std::make_unique<load::ConnectionPool>(
            io.get_executor(), address, endpoints, address.tls ? &*tls : nullptr,
            !settings->insecure_tls, connections));
    }

    load::RunContext run;
    run.title_id = settings->title_id;
    run.catalog = settings->catalog;
    run.think = std::chrono::milliseconds(settings->think_ms);
    run.timeout = std::chrono::milliseconds(std::lround(settings->timeout * 1000));
    run.request_cap = settings->requests;
    run.players = settings->players;

    const std::string run_id = new_run_id();
    const std::size_t instances = pools.size();
    std::vector<std::unique_ptr<load::Player>> players;
    for (int i = 0; i < settings->players; ++i) {
        const auto index = static_cast<std::size_t>(i);
        players.push_back(std::make_unique<load::Player>(
            "load-" + run_id + "-" + std::to_string(i), player_seed(settings->seed, index),
            *pools[index % instances], *pools[(index + 1) % instances]));
    }

    const bool terminal = isatty(STDERR_FILENO) == 1;
    const auto started = Clock::now();
    run.deadline = started + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(settings->seconds));
    for (auto& player : players) {
        spawn_player(io, player->play(run));
    }
    auto last_line = started;
    run_threads(io, settings->threads, [&] {
        const auto now = Clock::now();
        if (!terminal && now - last_line < std::chrono::seconds(5)) {
            return;
        }
        last_line = now;
        const double elapsed = std::chrono::duration<double>(now - started).count();
        const double left =
            std::max(0.0, std::chrono::duration<double>(run.deadline - now).count());
        char line[200];
        std::snprintf(line, sizeof line,
                      "%s%llu requests, %.0f/s, %llu errors, %.0f s left, %d of %d players done%s",
                      terminal ? "\r" : "", static_cast<unsigned long long>(run.stats.requests()),
                      elapsed > 0 ? static_cast<double>(run.stats.requests()) / elapsed : 0.0,
                      static_cast<unsigned long long>(run.stats.errors()), left, run.done.load(),
                      settings->players, terminal ? "\x1b[K" : "\n");
        std::cerr << line << std::flush;
    });
    const Clock::time_point ended{Clock::duration(run.last_done.load())};
    const double seconds =
        std::chrono::duration<double>((run.last_done.load() != 0 ? ended : Clock::now()) - started)
            .count();
    if (terminal) {
        std::cerr << "\n";
    }

    std::cerr << "florimbo-load: reading back what " << settings->players << " players wrote"
              << std::endl;
    io.restart();
    run.done = 0;
    for (auto& player : players) {
        spawn_player(io, player->verify(run));
    }
    run_threads(io, settings->threads, [] {});

    load::LoadReport report;
    report.run_id = run_id;
    report.players = settings->players;
    for (const auto& address : settings->addresses) {
        report.urls.push_back(address.text);
    }
    report.seconds = seconds;
    report.routes = run.stats.routes();
    report.errors_by_kind = run.stats.errors_by_kind();
    report.check_errors_by_kind = run.check_stats.errors_by_kind();
    for (const auto& player : players) {
        if (player->verified()) {
            report.checked_values += player->acknowledged_writes();
        }
        for (const auto& lost : player->lost()) {
            report.lost.push_back(player->custom_id() + ": " + lost);
        }
        report.unverified_players += player->verified() ? 0 : 1;
    }
    std::cout << load::render_report(report) << std::flush;
    if (!settings->json_file.empty()) {
        std::ofstream json_out(settings->json_file, std::ios::trunc);
        json_out << load::report_json(report).dump(2) << "\n";
        if (!json_out) {
            std::cerr << "florimbo-load: cannot write " << settings->json_file << "\n";
            return 1;
        }
    }
    return report.failed() ? 1 : 0;
}
