// florimbo-backend: the game's backend service as a program of its own. It serves the Client API
// (and, with an operator secret key, the Admin routes) on one address until SIGINT or SIGTERM,
// then stops cleanly; SIGHUP reopens the access log file. `--generate-cert DIR` writes a
// certificate for local HTTPS and exits.
#include "engine/cli/command_line.h"
#include "server/http/access_log_file.h"
#include "server/leaderboard/redis_address.h"
#include "server/service/backend_service.h"
#include "server/service/listen_address.h"
#include "server/store/store_pool.h"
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

// Turns flags and environment variables into ServiceOptions, starts a BackendService with them and
// then keeps the main thread waiting for signals. The helpers that read settings fill an `error`
// text and report failure by their result, which main turns into an exit status: 2 for a bad
// command line or rejected options, 1 for another failure at start, 0 after a signalled stop. The
// signals are blocked before the service is built, because its threads inherit the mask and
// sigwait must be the one place that receives them.
constexpr const char* kSecretKeyVariable = "FLORIMBO_SECRET_KEY";
constexpr const char* kRedisVariable = "FLORIMBO_REDIS_URL";

// The numeric defaults named in these texts are words only. The values themselves are what
// ServiceOptions starts with, and main leaves them alone when a flag is absent, so a new default
// has to be written in both places. The default database path comes from default_database().
engine::CommandLine make_command_line() {
    return engine::CommandLine(
        "florimbo-backend",
        "The Florimbo backend service: the game's Client API over HTTP(S), stored in SQLite or "
        "PostgreSQL.",
        {
            {"--help", "", "show this help and exit"},
            {"--listen", "HOST:PORT",
             "address to serve on (default 127.0.0.1:8480; port 0 picks a free one)"},
            {"--db", "PATH|URL",
             "SQLite database, created on first start (default "
             "$XDG_DATA_HOME/florimbo/backend.db, else ~/.local/share/florimbo/backend.db), or "
             "a PostgreSQL database shared by any number of instances "
             "(postgresql://USER@HOST:PORT/NAME; the password from PGPASSWORD or ~/.pgpass)"},
            {"--db-connections", "N",
             "PostgreSQL connections the requests share (default 8; SQLite: one)"},
            {"--redis", "URL",
             "keep the leaderboards in the Redis at redis://[:password@]host:port[/db], shared "
             "by every instance (default: the environment variable FLORIMBO_REDIS_URL, which "
             "keeps a password out of the process list; without one, in this instance's memory; "
             "a PostgreSQL --db needs it unless --single-instance)"},
            {"--redis-prefix", "TEXT",
             "the start of every Redis key, before the title id (default florimbo:)"},
            {"--single-instance", "",
             "this is the only instance on its database: the leaderboards may stay in memory "
             "on a PostgreSQL --db"},
            {"--cert", "PATH", "TLS certificate chain (PEM); with --key the service speaks HTTPS"},
            {"--key", "PATH", "private key (PEM) of --cert"},
            {"--insecure", "", "allow plain HTTP on an address that is not loopback"},
            {"--generate-cert", "DIR",
             "write a self-signed certificate and key for local HTTPS into DIR, then exit"},
            {"--title-id", "ID",
             "the title served; requests for another are refused (default F10B0)"},
            {"--seed", "FILE", "operator content (JSON) applied at start (default: none)"},
            {"--content-dir", "DIR",
             "folder of the files GetContentDownloadUrl hands out, served by this service "
             "(default: none)"},
            {"--sandbox-payments", "",
             "let clients pay real-money items with the \"Sandbox\" provider, which grants "
             "them without a payment (for testing; the seed's allowSandboxPayments does the "
             "same)"},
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
            {"--password-threads", "N", "threads hashing passwords (default 2)"},
            {"--password-queue", "N",
             "password logins that may wait for a hashing thread; more are refused (default 32)"},
            {"--login-failures-per-address", "N",
             "failed logins one client address may have per --throttle-window (default 10; 0: "
             "no limit)"},
            {"--login-failures-per-account", "N",
             "failed logins one account may have per --throttle-window (default 20; 0: no limit)"},
            {"--accounts-per-address", "N",
             "new accounts one client address may create per --throttle-window (default 10; 0: "
             "no limit)"},
            {"--throttle-window", "SECONDS",
             "the time the three limits above are counted over (default 900)"},
            {"--unthrottled", "ADDRESSES",
             "comma-separated client addresses the per-address limits leave out (default "
             "127.0.0.1,::1; none: every address is limited)"},
            {"--sessions-per-player", "N",
             "live sessions one player may have; a new login ends the oldest (default 10)"},
        });
}

// Returns the exit status for a command line that cannot be used, so that a script can tell it
// from the 1 of failure().
int usage_error(const std::string& message) {
    std::cerr << "florimbo-backend: " << message << "\nTry 'florimbo-backend --help'.\n";
    return 2;
}

int failure(const std::string& message) {
    std::cerr << "florimbo-backend: " << message << "\n";
    return 1;
}

// A whole number from `low` to `high` for `flag`, left as it is when the flag is absent; false
// with `error` naming the flag when the value is not one.
template <typename Number>
bool whole_number(const engine::CommandLine& command_line, const std::string& flag, double low,
                  double high, Number& value, std::string& error) {
    // The parser works on doubles, so the current value goes in and comes back unchanged when the
    // flag is absent. The bounds used in this program stay at or below 1,000,000, where a double
    // holds each whole number exactly.
    double number = static_cast<double>(value);
    if (!command_line.number_in(flag, low, high, true, number, error)) {
        return false;
    }
    // The range has been checked by now. Converting a double that does not fit into Number would
    // be undefined behaviour, so the cast must stay behind the check.
    value = static_cast<Number>(number);
    return true;
}

// Splits at commas and trims nothing: a space after a comma stays part of the next entry, and
// "a,,b" has an empty entry in the middle. An empty text gives an empty list, as "none" does.
std::vector<std::string> address_list(const std::string& text) {
    std::vector<std::string> addresses;
    if (text == "none") {
        return addresses;
    }
    std::istringstream parts(text);
    for (std::string address; std::getline(parts, address, ',');) {
        addresses.push_back(address);
    }
    return addresses;
}

// The throttling, hashing and session settings; false with `error` naming a bad flag.
bool read_login_limits(const engine::CommandLine& command_line, backend_service::ApiSettings& api,
                       std::string& error) {
    // A reference, so the values go straight into `api`. Those read before a bad flag stay
    // written, and the caller ends the program in that case.
    backend_service::ThrottleSettings& throttle = api.throttle;
    // whole_number() fills plain numbers only, so the duration is unpacked here and wrapped again
    // after the chain.
    auto window = static_cast<double>(throttle.window.count());
    // The chain stops at the first bad flag, so `error` describes that one and the flags after it
    // are not read.
    const bool read =
        whole_number(command_line, "--password-threads", 1, 64, api.password_threads, error) &&
        whole_number(command_line, "--password-queue", 0, 100000, api.password_queue, error) &&
        whole_number(command_line, "--login-failures-per-address", 0, 1e6,
                     throttle.failed_logins_per_address, error) &&
        whole_number(command_line, "--login-failures-per-account", 0, 1e6,
                     throttle.failed_logins_per_account, error) &&
        whole_number(command_line, "--accounts-per-address", 0, 1e6, throttle.accounts_per_address,
                     error) &&
        whole_number(command_line, "--throttle-window", 1, 7 * 24 * 3600, window, error) &&
        whole_number(command_line, "--sessions-per-player", 1, 1000, api.sessions_per_player,
                     error);
    // The longest window is 7 * 24 * 3600 = 604800 seconds, one week. When an earlier flag has
    // failed, `window` still holds the old value and this writes it back unchanged.
    throttle.window = std::chrono::seconds(static_cast<std::int64_t>(window));
    // Only a given flag replaces the list; without it the addresses the settings start with
    // remain.
    if (const auto unthrottled = command_line.value("--unthrottled")) {
        throttle.unthrottled_addresses = address_list(*unthrottled);
    }
    return read;
}

// A non-empty XDG_DATA_HOME wins, then the usual folder under HOME. Without either the path starts
// at ".", so the database then depends on the directory the service is started in.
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
    // Takes off every line break at the end, both "\n" and "\r\n", but no spaces: a blank after
    // the key remains part of it.
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) {
        key.pop_back();
    }
    // An empty key has to be an error here, because main reads an empty secret_key as "operator
    // routes off". A blank file would otherwise switch them off although the operator named a key
    // file.
    if (key.empty()) {
        error = "--secret-key-file " + path.string() + ": the file is empty";
        return std::nullopt;
    }
    struct stat status {};
    // One permission bit for group or others is enough: mode 0640 leaves 040 after the mask and
    // warns, 0600 leaves 0 and does not. The key is used either way, and a stat that fails is
    // passed over.
    if (::stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        std::cerr << "florimbo-backend: warning: " << path.string()
                  << " can be read by other users; chmod 600 it\n";
    }
    return key;
}

// ", leaderboards in Redis at redis://host:port/db" for the start line, without a password.
std::string leaderboards_shown(const backend_service::ApiSettings& api) {
    std::string error;
    // Text that does not parse as a Redis address, such as none at all, adds nothing to the start
    // line. The parse error is dropped because this text is only for display.
    const auto address = backend_service::leaderboard::parse_redis_address(api.redis, error);
    return address ? ", leaderboards in Redis at " + address->shown() : std::string();
}

// Runs in place of the service, and main returns its result as the exit status. It catches
// exceptions itself, since it is called outside main's try block.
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

// Blocks SIGINT, SIGTERM and SIGHUP in this thread and every thread started after it, so that
// wait_for_signal() receives them instead of a handler.
sigset_t block_service_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    // A thread that had these signals unblocked could be handed one with its default action, which
    // ends the process without a clean stop.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// `signals` must already be blocked, as block_service_signals() does; sigwait on an unblocked
// signal is undefined. sigwait returns an error number rather than -1, so any result other than 0
// means waiting again.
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
    // --help and --generate-cert leave before the values of the other flags are looked at.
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
    // One of the two settings is filled: a PostgreSQL URL goes to database_url, and everything
    // else is taken as the path of an SQLite file.
    const std::string database = command_line.value("--db").value_or(default_database().string());
    if (backend_service::store::is_postgres_url(database)) {
        options.database_url = database;
    } else {
        options.database = database;
    }
    // The flag wins over the environment variable, and an empty variable counts as unset.
    if (const auto redis = command_line.value("--redis")) {
        options.api.redis = *redis;
    } else if (const char* redis_url = std::getenv(kRedisVariable); redis_url && *redis_url) {
        options.api.redis = redis_url; // kept out of the process list, which shows a password
    }
    if (const auto prefix = command_line.value("--redis-prefix")) {
        options.api.redis_prefix = *prefix;
    }
    options.single_instance = command_line.has("--single-instance");
    // In these paths an empty string stands for "not given". Combinations are not checked here:
    // the service throws InvalidOptions for settings it rejects, and the handler below makes a
    // usage error of it.
    options.cert_file = command_line.value("--cert").value_or("");
    options.key_file = command_line.value("--key").value_or("");
    options.insecure = command_line.has("--insecure");
    options.seed_file = command_line.value("--seed").value_or("");
    options.api.content_dir = command_line.value("--content-dir").value_or("");
    if (command_line.has("--sandbox-payments")) {
        // The flag travels as seed content, {"titleSettings": {"allowSandboxPayments": true}}, the
        // setting that a seed can also hold.
        options.seed = {{"titleSettings", {{"allowSandboxPayments", true}}}};
    }
    if (const auto title = command_line.value("--title-id")) {
        options.api.title_id = *title;
    }
    if (!whole_number(command_line, "--threads", 1, 256, options.threads, error) ||
        !whole_number(command_line, "--db-connections", 1, 1000, options.api.database_connections,
                      error) ||
        !whole_number(command_line, "--max-connections", 1, 1'000'000, options.max_connections,
                      error) ||
        !whole_number(command_line, "--max-connections-per-address", 1, 1'000'000,
                      options.max_connections_per_address, error) ||
        !read_login_limits(command_line, options.api, error)) {
        return usage_error(error);
    }
    // Read with number() rather than whole_number() because fractions are allowed: 0.25 becomes
    // 250 milliseconds.
    double head_seconds = std::chrono::duration<double>(options.head_timeout).count();
    if (!command_line.number("--head-timeout", head_seconds, error)) {
        return usage_error(error);
    }
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // lower bound is one millisecond, the unit the value is stored in.
    if (!(head_seconds >= 0.001 && head_seconds <= 3600)) {
        return usage_error("--head-timeout takes seconds from 0.001 to 3600");
    }
    // Rounds to the nearest millisecond, where a plain cast would cut: 0.0016 seconds become 2
    // milliseconds, not 1.
    options.head_timeout = std::chrono::milliseconds(std::lround(head_seconds * 1000));
    // The file wins over the environment variable. A file that cannot be used ends the program
    // instead of falling back to the variable, so the service does not run with another key than
    // the one asked for.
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
    // Optional, because the service is constructed inside the try block but has to live on after
    // it.
    std::optional<BackendService> service;
    // Shared between the logging function, which writes to the file, and the signal loop, which
    // reopens it. It stays null when the lines do not go to a file.
    std::shared_ptr<backend_service::AccessLogFile> access_log_file;
    try {
        const std::string access_log = command_line.value("--access-log").value_or("");
        if (access_log == "off") {
            // A function that does nothing, not an unset one: leaving access_log as it is means
            // the default, standard error.
            options.access_log = [](const std::string&) {};
        } else if (!access_log.empty()) {
            // Created inside the try block, so that an exception from it is reported like any
            // other failure to start.
            access_log_file = std::make_shared<backend_service::AccessLogFile>(access_log);
            options.access_log = [file = access_log_file](const std::string& line) {
                file->write(line);
            };
        }
        service.emplace(options);
        service->start();
    } catch (const backend_service::InvalidOptions& invalid) {
        // This handler comes before the general one so that a rejected option exits with 2 and not
        // with 1.
        return usage_error(invalid.what());
    } catch (const std::exception& cannot) {
        return failure(cannot.what());
    }

    if (options.api.secret_key.empty()) {
        std::cout << "florimbo-backend: no operator secret key (" << kSecretKeyVariable
                  << " or --secret-key-file): the operator routes are off\n";
    }
    // Printed once start() has returned. std::endl flushes it at once, so a script that waits on a
    // pipe for this line sees it while the service runs on.
    std::cout << "florimbo-backend listening on " << service->base_url() << " (title "
              << options.api.title_id << ", database "
              << backend_service::store::printable_database(database)
              << leaderboards_shown(options.api) << ")" << std::endl;

    int received = wait_for_signal(service_signals);
    // SIGHUP is handled and waited past, and either of the other two signals ends the loop. The
    // set holds just these three, which is why the line after the loop can choose between two
    // names.
    for (; received == SIGHUP; received = wait_for_signal(service_signals)) {
        // Without a log file SIGHUP has no effect; `continue` still runs the loop's step, which
        // waits for the next signal.
        if (!access_log_file) {
            continue;
        }
        // reopen() returns an empty text on success. A failure is printed and the service keeps
        // running.
        if (const std::string cannot = access_log_file->reopen(); !cannot.empty()) {
            std::cerr << "florimbo-backend: SIGHUP: " << cannot << std::endl;
        } else {
            std::cout << "florimbo-backend: SIGHUP, reopened the access log "
                      << access_log_file->path().string() << std::endl;
        }
    }
    std::cout << "florimbo-backend: " << (received == SIGINT ? "SIGINT" : "SIGTERM") << ", stopping"
              << std::endl;
    // The service is stopped explicitly, so that "stopped" is printed after stop() has returned
    // and not before the destructors run.
    service->stop();
    std::cout << "florimbo-backend: stopped" << std::endl;
    return 0;
}
