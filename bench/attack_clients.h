// The clients of the benchmarks that measure the service under attack, all over loopback: an
// HTTP client on a kept-alive connection from any loopback address, honest players built on it,
// and a flooder that holds idle sockets open. Other loopback addresses than 127.0.0.1 (127.0.0.2,
// ...) reach the same host on Linux, so each attacker can come from an address of its own.
#pragma once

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
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench_support {

namespace attack_net = boost::asio;
namespace attack_http = boost::beast::http;

// The title every benchmark client logs in to.
inline constexpr const char* kBenchTitle = "F10B0";

// The options of a service on a free port with its database in a fresh `folder`, logging
// nothing, as the benchmarks run it.
inline backend_service::ServiceOptions quiet_service_in(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    backend_service::ServiceOptions options;
    options.port = 0;
    options.database = folder / "backend.db";
    options.log = [](const std::string&) {};
    return options;
}

struct HttpAnswer {
    int status = 0;
    std::string body;
};

// One kept-alive connection from `source`, opened again for the next request after it broke.
class KeepAliveClient {
public:
    explicit KeepAliveClient(std::uint16_t port, std::string source = "127.0.0.1")
        : port_(port), source_(std::move(source)) {}

    // Throws when the connection breaks before the answer has arrived.
    HttpAnswer post(const std::string& target, const std::string& body,
                    const std::string& ticket = {}) {
        if (!socket_) {
            connect();
        }
        attack_http::request<attack_http::string_body> request{attack_http::verb::post, target, 11};
        request.set(attack_http::field::host, "127.0.0.1");
        if (!ticket.empty()) {
            request.set("X-Authorization", ticket);
        }
        request.body() = body;
        request.prepare_payload();
        attack_http::response<attack_http::string_body> response;
        try {
            attack_http::write(*socket_, request);
            attack_http::read(*socket_, buffer_, response);
        } catch (...) {
            socket_.reset();
            throw;
        }
        if (!response.keep_alive()) {
            socket_.reset();
        }
        return {static_cast<int>(response.result_int()), std::move(response.body())};
    }

private:
    void connect() {
        auto socket = std::make_unique<attack_net::ip::tcp::socket>(io_);
        socket->open(attack_net::ip::tcp::v4());
        socket->bind({attack_net::ip::make_address(source_), 0});
        socket->connect({attack_net::ip::make_address("127.0.0.1"), port_});
        socket->set_option(attack_net::ip::tcp::no_delay(true));
        socket_ = std::move(socket);
        buffer_.clear();
    }

    std::uint16_t port_;
    std::string source_;
    attack_net::io_context io_;
    std::unique_ptr<attack_net::ip::tcp::socket> socket_;
    boost::beast::flat_buffer buffer_;
};

struct PlayerFigures {
    std::vector<double> latencies_ms;
    long errors = 0; // a refused or broken request
};

// A player on 127.0.0.1 for `time`: logs in with `custom_id`, then reads its data (with
// `writes`, reads and writes it in turn), 10 ms apart. After an error it goes on with the next
// request, on a new connection when the last one broke.
inline PlayerFigures play_honestly(std::uint16_t port, const std::string& custom_id,
                                   std::chrono::steady_clock::duration time, bool writes) {
    using Clock = std::chrono::steady_clock;
    PlayerFigures figures;
    KeepAliveClient client(port);
    std::string ticket;
    long round = 0;
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
        const auto started = Clock::now();
        try {
            HttpAnswer answer;
            if (ticket.empty()) {
                answer = client.post("/Client/LoginWithCustomID",
                                     nlohmann::json{{"TitleId", kBenchTitle},
                                                    {"CustomId", custom_id},
                                                    {"CreateAccount", true}}
                                         .dump());
                if (answer.status == 200) {
                    ticket = nlohmann::json::parse(answer.body)["data"]["SessionTicket"];
                }
            } else if (writes && round % 2 == 1) {
                answer = client.post(
                    "/Client/UpdateUserData",
                    nlohmann::json{{"Data", {{"progress", std::to_string(round)}}}}.dump(), ticket);
            } else {
                answer = client.post("/Client/GetUserData", "{}", ticket);
            }
            if (answer.status == 200) {
                figures.latencies_ms.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            } else {
                ++figures.errors;
            }
        } catch (const std::exception&) {
            ++figures.errors;
        }
        ++round;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return figures;
}

// `count` players together, each as play_honestly with the id `id_prefix` and its number.
inline std::vector<PlayerFigures> play_together(std::uint16_t port, int count,
                                                const std::string& id_prefix,
                                                std::chrono::steady_clock::duration time,
                                                bool writes) {
    std::vector<PlayerFigures> figures(static_cast<std::size_t>(count));
    std::vector<std::thread> players;
    for (int i = 0; i < count; ++i) {
        players.emplace_back([&figures, port, &id_prefix, time, writes, i] {
            figures[static_cast<std::size_t>(i)] =
                play_honestly(port, id_prefix + std::to_string(i), time, writes);
        });
    }
    for (auto& player : players) {
        player.join();
    }
    return figures;
}

inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// Sets the players' "requests" (answered), "errors", "p50_ms" and "p99_ms".
inline void report_players(benchmark::State& state, const std::vector<PlayerFigures>& figures) {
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
}

// One idle socket from `source` to the service, or -1.
inline int idle_socket(const std::string& source, std::uint16_t port) {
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

// Keeps `count` sockets open, spread over `sources`, and says nothing on them; one the service
// closes is opened again at once.
class Flooder {
public:
    Flooder(int count, const std::vector<std::string>& sources, std::uint16_t port) {
        for (int i = 0; i < count; ++i) {
            sources_.push_back(sources[static_cast<std::size_t>(i) % sources.size()]);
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
    Flooder(const Flooder&) = delete;
    Flooder& operator=(const Flooder&) = delete;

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

} // namespace bench_support
