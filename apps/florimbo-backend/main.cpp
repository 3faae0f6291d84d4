// florimbo-backend: the game's backend service as a program of its own. It serves the Client API
// (and, with an operator secret key, the Admin routes) on one address until SIGINT or SIGTERM,
// then stops cleanly; SIGHUP reopens the access log file. `--generate-cert DIR` writes a
// certificate for local HTTPS and exits.
#include "engine/cli/command_line.h"
#include "server/http/access_log_file.h"
#include "server/service/backend_service.h"
#include "server/service/listen_address.h"
#include "server/tls/self_signed_certificate.h"

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using backend_service::BackendService;
using backend_service::ServiceOptions;

constexpr const char* kSecretKeyVariable = "FLORIMBO_SECRET_KEY";

engine::CommandLine make_command_line() {
    return engine::CommandLine(
        "florimbo-backend",
        "The Florimbo backend service: the game's Client API over HTTP(S), stored in SQLite.",
        {
            {"--help", "", "show this help and exit"},
            {"--listen", "HOST:PORT",
             "address to serve on (default 127.0.0.1:8480; port 0 picks a free one)"},
            {"--db", "PATH",
             "SQLite database, created on first start (default "
             "$XDG_DATA_HOME/florimbo/backend.db, else ~/.local/share/florimbo/backend.db)"},
            {"--cert", "PATH", "TLS certificate chain (PEM); with --key the service speaks HTTPS"},
            {"--key", "PATH", "private key (PEM) of --cert"},
            {"--insecure", "", "allow plain HTTP on an address that is not loopback"},
            {"--generate-cert", "DIR",
             "write a self-signed certificate and key for local HTTPS into DIR, then exit"},
            {"--title-id", "ID",
             "the title served; requests for another are refused (default F10B0)"},
            {"--seed", "FILE", "operator content (JSON) applied at start (default: none)"},
            {"--secret-key-file", "FILE",
             "file holding the operator secret key for X-SecretKey (default: the environment "
             "variable FLORIMBO_SECRET_KEY; without one the operator routes are off)"},
            {"--threads", "N", "threads serving requests (default 2)"},
            {"--access-log", "FILE|off",
             "where the request lines go: a file, reopened on SIGHUP for log rotation, or off "
             "(default: standard error, with the warnings and errors)"},
            {"--max-connections", "N",
             "open connections at most; a newcomer past them closes the one that has waited "
             "longest for a request, or is answered 503 when all have one in flight (default "
             "1024)"},
            {"--max-connections-per-address", "N",
             "open connections from one client address at most, loopback included (default "
             "256)"},
            {"--head-timeout", "SECONDS",
             "a connection's request head must arrive within this time (default 5)"},
        });
}

int usage_error(const std::string& message) {
    std::cerr << "florimbo-backend: " << message << "\nTry 'florimbo-backend --help'.\n";
    return 2;
}

int failure(const std::string& message) {
    std::cerr << "florimbo-backend: " << message << "\n";
    return 1;
}

fs::path default_database() {
    if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home && *data_home) {
        return fs::path(data_home) / "florimbo" / "backend.db";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "florimbo" / "backend.db";
}

// The key from the file (its trailing line break dropped); nothing with `error` when unusable.
std::optional<std::string> read_secret_key(const fs::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "--secret-key-file " + path.string() + ": cannot open the file";
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    std::string key = contents.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) {
        key.pop_back();
    }
    if (key.empty()) {
        error = "--secret-key-file " + path.string() + ": the file is empty";
        return std::nullopt;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        std::cerr << "florimbo-backend: warning: " << path.string()
                  << " can be read by other users; chmod 600 it\n";
    }
    return key;
}

int generate_certificate(const fs::path& folder) {
    try {
        const auto files = backend_service::generate_self_signed_certificate(folder);
        std::cout << "florimbo-backend: wrote a self-signed certificate for localhost and "
                     "127.0.0.1, valid for one year:\n"
                  << "  certificate: " << files.certificate.string() << "\n"
                  << "  private key: " << files.private_key.string() << " (readable by you only)\n"
                  << "Serve HTTPS with:\n"
                  << "  florimbo-backend --cert " << files.certificate.string() << " --key "
                  << files.private_key.string() << "\n"
                  << "Clients trust the service by using the certificate as their CA file (the "
                     "game: \"caFile\" in backend.json; curl: --cacert "
                  << files.certificate.string() << ").\n";
        return 0;
    } catch (const std::exception& error) {
        return failure(error.what());
    }
}

// A whole number from `low` to `high` given with `flag`, or `fallback` when it is absent;
// nothing with `error` when it is malformed or out of range.
std::optional<double> whole_number(const engine::CommandLine& command_line, const char* flag,
                                   double fallback, double low, double high, std::string& error) {
    double number = fallback;
    if (!command_line.number(flag, number, error)) {
        return std::nullopt;
    }
    if (number != std::floor(number) || number < low || number > high) {
        error = std::string(flag) + " takes a whole number from " +
                std::to_string(static_cast<long long>(low)) + " to " +
                std::to_string(static_cast<long long>(high));
        return std::nullopt;
    }
    return number;
}

// Blocks SIGINT, SIGTERM and SIGHUP in this thread and every thread started after it, so that
// wait_for_signal() receives them instead of a handler.
sigset_t block_service_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

int wait_for_signal(const sigset_t& signals) {
    int received = 0;
    while (sigwait(&signals, &received) != 0) {
    }
    return received;
}

} // namespace

int main(int argc, char** argv) {
    engine::CommandLine command_line = make_command_line();
    std::string error;
    if (!command_line.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        return usage_error(error);
    }
    if (command_line.has("--help")) {
        std::cout << command_line.help();
        return 0;
    }
    if (const auto folder = command_line.value("--generate-cert")) {
        return generate_certificate(*folder);
    }

    ServiceOptions options;
    if (const auto listen = command_line.value("--listen")) {
        const auto address = backend_service::parse_listen_address(*listen, error);
        if (!address) {
            return usage_error("--listen: " + error);
        }
        options.host = address->host;
        options.port = address->port;
    }
    options.database = command_line.value("--db").value_or(default_database().string());
    options.cert_file = command_line.value("--cert").value_or("");
    options.key_file = command_line.value("--key").value_or("");
    options.insecure = command_line.has("--insecure");
    options.seed_file = command_line.value("--seed").value_or("");
    if (const auto title = command_line.value("--title-id")) {
        options.api.title_id = *title;
    }
    const auto threads = whole_number(command_line, "--threads", options.threads, 1, 256, error);
    if (!threads) {
        return usage_error(error);
    }
    const auto connections =
        whole_number(command_line, "--max-connections",
                     static_cast<double>(options.max_connections), 1, 1'000'000, error);
    if (!connections) {
        return usage_error(error);
    }
    const auto per_address =
        whole_number(command_line, "--max-connections-per-address",
                     static_cast<double>(options.max_connections_per_address), 1, 1'000'000, error);
    if (!per_address) {
        return usage_error(error);
    }
    options.threads = static_cast<int>(*threads);
    options.max_connections = static_cast<std::size_t>(*connections);
    options.max_connections_per_address = static_cast<std::size_t>(*per_address);
    double head_seconds = std::chrono::duration<double>(options.head_timeout).count();
    if (!command_line.number("--head-timeout", head_seconds, error)) {
        return usage_error(error);
    }
    if (!(head_seconds >= 0.001 && head_seconds <= 3600)) {
        return usage_error("--head-timeout takes seconds from 0.001 to 3600");
    }
    options.head_timeout = std::chrono::milliseconds(std::lround(head_seconds * 1000));
    if (const auto key_file = command_line.value("--secret-key-file")) {
        const auto key = read_secret_key(*key_file, error);
        if (!key) {
            return usage_error(error);
        }
        options.api.secret_key = *key;
    } else if (const char* key = std::getenv(kSecretKeyVariable); key && *key) {
        options.api.secret_key = key;
    }

    // A reader of standard output that goes away must not end the service; sockets are written
    // without SIGPIPE already.
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t service_signals = block_service_signals();
    std::optional<BackendService> service;
    std::shared_ptr<backend_service::AccessLogFile> access_log_file;
    try {
        const std::string access_log = command_line.value("--access-log").value_or("");
        if (access_log == "off") {
            options.access_log = [](const std::string&) {};
        } else if (!access_log.empty()) {
            access_log_file = std::make_shared<backend_service::AccessLogFile>(access_log);
            options.access_log = [file = access_log_file](const std::string& line) {
                file->write(line);
            };
        }
        service.emplace(options);
        service->start();
    } catch (const backend_service::InvalidOptions& invalid) {
        return usage_error(invalid.what());
    } catch (const std::exception& cannot) {
        return failure(cannot.what());
    }

    if (options.api.secret_key.empty()) {
        std::cout << "florimbo-backend: no operator secret key (" << kSecretKeyVariable
                  << " or --secret-key-file): the operator routes are off\n";
    }
    std::cout << "florimbo-backend listening on " << service->base_url() << " (title "
              << options.api.title_id << ", database " << options.database.string() << ")"
              << std::endl;

    int received = wait_for_signal(service_signals);
    for (; received == SIGHUP; received = wait_for_signal(service_signals)) {
        if (!access_log_file) {
            continue;
        }
        if (const std::string cannot = access_log_file->reopen(); !cannot.empty()) {
            std::cerr << "florimbo-backend: SIGHUP: " << cannot << std::endl;
        } else {
            std::cout << "florimbo-backend: SIGHUP, reopened the access log "
                      << access_log_file->path().string() << std::endl;
        }
    }
    std::cout << "florimbo-backend: " << (received == SIGINT ? "SIGINT" : "SIGTERM") << ", stopping"
              << std::endl;
    service->stop();
    std::cout << "florimbo-backend: stopped" << std::endl;
    return 0;
}
