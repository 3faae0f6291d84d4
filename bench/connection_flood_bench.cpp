// 100 honest players on 127.0.0.1, each on a keep-alive connection of its own, log in and then
// read their data every 10 ms for three seconds, while a flooder keeps 1,100 idle sockets open
// against the same service (reconnecting each one the service closes) from one address
// (127.0.0.2) or from four (127.0.0.2 to 127.0.0.5), or no flooder at all. Reported: the
// players' median and p99 latency per request, and their errors (a refused or broken request;
// the player then connects again after 10 ms). The service runs with its default limits.
#include "server/service/backend_service.h"

#include <benchmark/benchmark.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 100;
constexpr int kFloodSockets = 1100;
constexpr auto kPlayTime = std::chrono::seconds(3);
constexpr auto kPause = std::chrono::milliseconds(10);

// One idle socket from `source` to the service, or -1.
int idle_socket(const std::string& source, std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Keeps its sockets open and says nothing on them; one the service closes is opened again.
class Flooder {
public:
    Flooder(int addresses, std::uint16_t port) {
        for (int i = 0; i < kFloodSockets; ++i) {
            sources_.push_back("127.0.0." + std::to_string(2 + i % addresses));
            fds_.push_back(idle_socket(sources_.back(), port));
        }
        thread_ = std::thread([this, port] { run(port); });
    }
    ~Flooder() {
        stop_ = true;
        thread_.join();
        for (const int fd : fds_) {
            ::close(fd);
        }
    }
    long reconnects() const { return reconnects_; }

private:
    void run(std::uint16_t port) {
        std::vector<pollfd> polled(fds_.size());
        char scratch[4096];
        while (!stop_) {
            for (std::size_t i = 0; i < fds_.size(); ++i) {
                if (fds_[i] < 0) {
                    fds_[i] = idle_socket(sources_[i], port);
                }
                polled[i] = {fds_[i], POLLIN, 0};
            }
            if (::poll(polled.data(), polled.size(), 50) <= 0) {
                continue;
            }
            for (std::size_t i = 0; i < fds_.size(); ++i) {
                if (polled[i].revents == 0) {
                    continue;
                }
                if (fds_[i] >= 0 && ::read(fds_[i], scratch, sizeof scratch) > 0) {
                    continue; // a 503: read on until the service closes
                }
                ::close(fds_[i]);
                fds_[i] = idle_socket(sources_[i], port);
                ++reconnects_;
            }
        }
    }

    std::vector<std::string> sources_;
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::atomic<long> reconnects_{0};
    std::thread thread_;
};

class Player {
public:
    explicit Player(std::uint16_t port) : port_(port) {}

    // One request; throws when it is refused or the connection breaks.
    nlohmann::json post(const std::string& target, const std::string& body) {
        if (!socket_) {
            socket_ = std::make_unique<net::ip::tcp::socket>(io_);
            socket_->connect({net::ip::make_address("127.0.0.1"), port_});
            buffer_.clear();
        }
        http::request<http::string_body> request{http::verb::post, target, 11};
        request.set(http::field::host, "127.0.0.1");
        if (!ticket_.empty()) {
            request.set("X-Authorization", ticket_);
        }
        request.body() = body;
        request.prepare_payload();
        http::response<http::string_body> response;
        try {
            http::write(*socket_, request);
            http::read(*socket_, buffer_, response);
        } catch (...) {
            socket_.reset();
            throw;
        }
        if (response.result_int() != 200) {
            socket_.reset();
            throw std::runtime_error(target + " answered " + response.body());
        }
        return nlohmann::json::parse(response.body());
    }

    void log_in(const std::string& custom_id) {
        const auto answer = post(
            "/Client/LoginWithCustomID",
            nlohmann::json{{"TitleId", "F10B0"}, {"CustomId", custom_id}, {"CreateAccount", true}}
                .dump());
        ticket_ = answer["data"]["SessionTicket"];
    }

private:
    std::uint16_t port_;
    net::io_context io_;
    std::unique_ptr<net::ip::tcp::socket> socket_;
    beast::flat_buffer buffer_;
    std::string ticket_;
};

struct PlayerFigures {
    std::vector<double> latencies_ms;
    long errors = 0;
};

PlayerFigures play(std::uint16_t port, int index) {
    PlayerFigures figures;
    Player player(port);
    const auto end = Clock::now() + kPlayTime;
    bool logged_in = false;
    while (Clock::now() < end) {
        const auto started = Clock::now();
        try {
            if (!logged_in) {
                player.log_in("flood-player-" + std::to_string(index));
                logged_in = true;
            } else {
                player.post("/Client/GetUserData", "{}");
            }
            figures.latencies_ms.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        } catch (const std::exception&) {
            ++figures.errors;
        }
        std::this_thread::sleep_for(kPause);
    }
    return figures;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// Argument: the flooder's addresses (0: no flooder).
void BM_HonestPlayersBesideAConnectionFlood(benchmark::State& state) {
    const int flood_addresses = static_cast<int>(state.range(0));
    const fs::path folder =
        fs::temp_directory_path() / ("florimbo-flood-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    backend_service::ServiceOptions options;
    options.port = 0;
    options.database = folder / "backend.db";
    options.log = [](const std::string&) {};
    for (auto _ : state) {
        backend_service::BackendService service(options);
        service.start();
        std::unique_ptr<Flooder> flooder;
        if (flood_addresses > 0) {
            flooder = std::make_unique<Flooder>(flood_addresses, service.port());
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        std::vector<PlayerFigures> figures(kPlayers);
        std::vector<std::thread> players;
        for (int i = 0; i < kPlayers; ++i) {
            players.emplace_back([&figures, &service, i] { figures[i] = play(service.port(), i); });
        }
        for (auto& player : players) {
            player.join();
        }
        std::vector<double> latencies;
        long errors = 0;
        for (const auto& one : figures) {
            latencies.insert(latencies.end(), one.latencies_ms.begin(), one.latencies_ms.end());
            errors += one.errors;
        }
        state.counters["requests"] = static_cast<double>(latencies.size());
        state.counters["errors"] = static_cast<double>(errors);
        state.counters["p50_ms"] = percentile(latencies, 0.50);
        state.counters["p99_ms"] = percentile(latencies, 0.99);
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
