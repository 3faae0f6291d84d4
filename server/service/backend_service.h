// The whole service: the database and its routes behind the HTTP(S) listener, on threads of its
// own. `florimbo-backend` runs one; the game can run one inside its process.
#pragma once

#include "server/api/backend_api.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace backend_service {

struct ServiceOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8480; // 0 picks a free one
    // The SQLite file, or, when `database_url` is given ("postgresql://..."), nothing: the
    // PostgreSQL database then holds everything (its connections: api.database_connections).
    std::filesystem::path database;
    std::string database_url;
    // HTTPS when both are given; plain HTTP otherwise, which a non-loopback address refuses
    // unless `insecure` is set.
    std::filesystem::path cert_file;
    std::filesystem::path key_file;
    bool insecure = false;
    // Operator content applied at start; empty: none.
    std::filesystem::path seed_file;
    // Operator content given by the program itself, applied after the seed file; null: none.
    nlohmann::json seed;
    ApiSettings api;
    // The service runs alone on its database, so the leaderboards may stay in its memory even
    // on a database that other instances share.
    bool single_instance = false;
    int threads = 2;
    // Warnings and errors; never a secret. Called from the service's threads, one call at a
    // time. Empty: standard error with a UTC time stamp.
    std::function<void(const std::string&)> log;
    // One line per request (method, route, status, duration); never a secret. Called like
    // `log`. Empty: the lines go to `log`.
    std::function<void(const std::string&)> access_log;
    // A larger request body is refused with 413.
    std::size_t body_limit = 1024 * 1024;
    // A new connection's first request head (after TLS's handshake), or a kept-alive one's next
    // head once its first byte has arrived, must arrive within this time.
    std::chrono::milliseconds head_timeout = std::chrono::seconds(5);
    // Reading one request and writing its answer, once its first byte has arrived.
    std::chrono::milliseconds request_timeout = std::chrono::seconds(10);
    // A kept-alive connection with no request in flight is closed after this long (after
    // `head_timeout` while more than three quarters of `max_connections` are open).
    std::chrono::milliseconds idle_timeout = std::chrono::seconds(30);
    // Past these, a new connection is answered 503 ServiceUnavailable and closed. Loopback
    // counts as one address like any other.
    std::size_t max_connections = 1024;
    std::size_t max_connections_per_address = 256;
};

// Options that contradict each other or are out of range; the message names the flag
// ("--cert needs --key"), so a program can treat it as a usage error.
class InvalidOptions : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BackendService {
public:
    // Checks the options (InvalidOptions), loads the TLS files, opens the database and applies
    // the seed file; throws std::runtime_error saying what is wrong.
    explicit BackendService(ServiceOptions options);
    ~BackendService(); // stops
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    // Binds and starts serving on background threads; throws std::runtime_error when it cannot.
    void start();
    // Stops serving and joins its threads; safe to call twice.
    void stop();

    std::uint16_t port() const;
    // "http://127.0.0.1:8480" or "https://...", the base URL a client is given.
    std::string base_url() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace backend_service
