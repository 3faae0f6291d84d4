// The whole service: options checked, TLS files loaded, database opened and seeded, then the
// listener served by a pool of threads, each running an io_context of its own.
#include "server/service/backend_service.h"

#include "server/http/http_listener.h"
#include "server/http/request_log.h"
#include "server/leaderboard/redis_address.h"
#include "server/store/store_pool.h"
#include "server/tls/tls_server_context.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/context.hpp>

#include <nlohmann/json.hpp>

#include <exception>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace backend_service {

namespace {

// Inclusive bound, so 256 passes and 257 is refused. Each counted thread costs an io_context, made
// in `Impl`, and an operating system thread, started by start().
constexpr int kMaxThreads = 256;

bool is_loopback(const std::string& host) {
    if (host == "localhost") {
        return true;
    }
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(host, error);
    return !error && address.is_loopback();
}

// The two kinds of setting treat zero differently: password threads and sessions per player need
// at least 1, while the three throttle limits accept 0 as "no limit" and refuse only negative
// values.
void check_login_limits(const ApiSettings& api) {
    if (api.password_threads < 1) {
        throw InvalidOptions("--password-threads must be at least 1, not " +
                             std::to_string(api.password_threads));
    }
    if (api.sessions_per_player < 1) {
        throw InvalidOptions("--sessions-per-player must be at least 1, not " +
                             std::to_string(api.sessions_per_player));
    }
    const ThrottleSettings& throttle = api.throttle;
    if (throttle.failed_logins_per_address < 0 || throttle.failed_logins_per_account < 0 ||
        throttle.accounts_per_address < 0) {
        throw InvalidOptions("the login and account limits must not be negative (0: no limit)");
    }
    if (throttle.window.count() < 1) {
        throw InvalidOptions("--throttle-window must be at least 1 second");
    }
    for (const std::string& address : throttle.unthrottled_addresses) {
        boost::system::error_code error;
        boost::asio::ip::make_address(address, error);
        if (error) {
            throw InvalidOptions("--unthrottled: \"" + address + "\" is not an IP address");
        }
    }
}

// A database that several instances share needs leaderboards they share too. The database's
// address is not repeated: it may hold a password.
void check_leaderboards(const ServiceOptions& options) {
    std::string error;
    // The parsed address is dropped; the call only checks the text early, so that a mistyped
    // --redis is reported as a usage error with the parser's reason.
    if (!options.api.redis.empty() && !leaderboard::parse_redis_address(options.api.redis, error)) {
        throw InvalidOptions("--redis: " + error);
    }
    // PostgreSQL can be named in either option: `database_url`, or a URL given in place of the
    // --db path. Both must count, or one spelling would slip past the --redis requirement.
    const bool shared_database =
        !options.database_url.empty() || store::is_postgres_url(options.database.string());
    if (shared_database && options.api.redis.empty() && !options.single_instance) {
        throw InvalidOptions(
            "a PostgreSQL --db needs --redis redis://HOST:PORT for the leaderboards: an "
            "in-memory leaderboard index cannot see what other instances write (give "
            "--single-instance if this is the only instance on the database)");
    }
}

// Runs before the constructor builds anything, so a refused option leaves no database opened and
// no folder created. The first broken rule throws, so only one problem is reported at a time.
void check_options(const ServiceOptions& options) {
    if (!options.cert_file.empty() && options.key_file.empty()) {
        throw InvalidOptions("--cert needs --key, the certificate's private key");
    }
    if (options.cert_file.empty() && !options.key_file.empty()) {
        throw InvalidOptions("--key needs --cert, the certificate it belongs to");
    }
    // Stays clear when the host is "localhost", which make_address would reject, so the test below
    // passes for it.
    boost::system::error_code error;
    if (options.host != "localhost") {
        boost::asio::ip::make_address(options.host, error);
    }
    if (error) {
        throw InvalidOptions("--listen: \"" + options.host +
                             "\" is not an IP address or localhost");
    }
    // The certificate alone decides, because the two checks above have already refused a
    // certificate without a key and a key without a certificate.
    const bool https = !options.cert_file.empty();
    if (!https && !options.insecure && !is_loopback(options.host)) {
        throw InvalidOptions("refusing plain HTTP on " + options.host +
                             ", which is not a loopback address: give --cert and --key to serve "
                             "HTTPS, or --insecure to serve plain HTTP anyway");
    }
    // Checked before `Impl` exists, since its constructor makes one io_context per thread: with 0
    // there would be nothing to serve connections.
    if (options.threads < 1 || options.threads > kMaxThreads) {
        throw InvalidOptions("--threads must be between 1 and " + std::to_string(kMaxThreads) +
                             ", not " + std::to_string(options.threads));
    }
    check_login_limits(options.api);
    if (options.database.empty() && options.database_url.empty()) {
        throw InvalidOptions("no database given (--db PATH or --db postgresql://...)");
    }
    if (options.api.database_connections < 1 || options.api.database_connections > 1000) {
        throw InvalidOptions("--db-connections must be between 1 and 1000, not " +
                             std::to_string(options.api.database_connections));
    }
    check_leaderboards(options);
    if (options.api.title_id.empty()) {
        throw InvalidOptions("--title-id must not be empty");
    }
    if (options.body_limit == 0) {
        throw InvalidOptions("the request body limit must be above zero");
    }
    if (options.max_connections == 0 || options.max_connections_per_address == 0) {
        throw InvalidOptions("--max-connections and --max-connections-per-address must be "
                             "above zero");
    }
    if (options.head_timeout.count() <= 0) {
        throw InvalidOptions("--head-timeout must be above zero");
    }
}

// Both failures become a std::runtime_error that starts with the flag and path, so the JSON
// library's own exception type doesn't reach the caller.
nlohmann::json read_seed(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("--seed " + path.string() + ": cannot open the file");
    }
    try {
        return nlohmann::json::parse(file);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("--seed " + path.string() + ": not valid JSON (" + error.what() +
                                 ")");
    }
}

// An address that listens everywhere is reached on this machine through loopback.
std::string client_host(const std::string& host) {
    if (host == "0.0.0.0") {
        return "127.0.0.1";
    }
    if (host == "::") {
        return "[::1]";
    }
    // A colon marks an IPv6 literal, which needs brackets in a URL so that its own colons can't be
    // confused with the port's: "::1" with port 8480 becomes "[::1]:8480".
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

} // namespace

// Members are destroyed in reverse order, so `threads` goes before the listener, the io_contexts
// and the routes. The threads must be joined by then: destroying a joinable std::thread ends the
// process.
struct BackendService::Impl {
    explicit Impl(ServiceOptions service_options) : options(std::move(service_options)) {
        for (int i = 0; i < options.threads; ++i) {
            contexts.push_back(std::make_unique<boost::asio::io_context>(1));
        }
    }

    // Not changed once the constructor has moved it here, which is why the service's threads and
    // base_url() read it without a lock.
    ServiceOptions options;
    // Declared before the io_contexts and the listener: the routes outlive every connection.
    std::unique_ptr<BackendApi> api;
    // Null means plain HTTP; start() and base_url() choose the URL scheme by it.
    std::shared_ptr<boost::asio::ssl::context> tls;
    // One per thread: a connection is served by the one thread that runs its io_context.
    std::vector<std::unique_ptr<boost::asio::io_context>> contexts;
    // Also the running flag: start() returns early when it is set, stop() when it is null.
    std::unique_ptr<HttpListener> listener;
    std::vector<std::thread> threads;
    std::mutex lifecycle_mutex; // start() and stop() from different threads
    // The address clients reach once serving, for the download addresses the routes give; not
    // behind `lifecycle_mutex`, which stop() holds while the routes' threads finish.
    std::mutex url_mutex;
    // Empty until the first start(); stop() leaves the last value in place.
    std::string url;
};

BackendService::BackendService(ServiceOptions options) {
    check_options(options);
    if (!options.log) {
        options.log = log_to_stderr;
    }
    if (!options.api.log) {
        options.api.log = options.log; // the routes' reports go where the request lines go
    }
    if (!options.api.base_url) {
        // `impl_` is still null here and is only read when the function is called. Capturing
        // `this` holds because the class can be neither copied nor moved. base_url() would be
        // wrong here: it takes `lifecycle_mutex`, which stop() holds while joining the very thread
        // that may be asking.
        options.api.base_url = [this] {
            const std::lock_guard hold(impl_->url_mutex);
            return impl_->url;
        };
    }
    if (!options.api.content_dir.empty() &&
        !std::filesystem::is_directory(options.api.content_dir)) {
        throw std::runtime_error("--content-dir " + options.api.content_dir.string() +
                                 ": not a folder");
    }
    // `options` is moved from here on; everything below must read `impl.options`. If a later step
    // throws, the destructor doesn't run, but no thread has been started yet and `impl_` frees the
    // rest.
    impl_ = std::make_unique<Impl>(std::move(options));
    Impl& impl = *impl_;
    if (!impl.options.cert_file.empty()) {
        impl.tls = make_tls_server_context(impl.options.cert_file, impl.options.key_file);
    }
    // `database_url` wins when both are given. Otherwise the file's folder is created first:
    // "data/game.db" creates "data", while a bare "game.db" has no parent path and skips the step.
    if (!impl.options.database_url.empty()) {
        impl.api = std::make_unique<BackendApi>(impl.options.database_url, impl.options.api);
    } else if (const auto folder = impl.options.database.parent_path(); !folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw std::runtime_error("--db " + impl.options.database.string() +
                                     ": cannot create its folder (" + error.message() + ")");
        }
    }
    if (!impl.api) {
        impl.api = std::make_unique<BackendApi>(impl.options.database.string(), impl.options.api);
    }
    if (!impl.options.seed_file.empty()) {
        const nlohmann::json seed = read_seed(impl.options.seed_file);
        try {
            impl.api->apply_seed(seed);
        } catch (const std::exception& error) {
            throw std::runtime_error("--seed " + impl.options.seed_file.string() + ": " +
                                     error.what());
        }
    }
    if (!impl.options.seed.is_null()) {
        impl.api->apply_seed(impl.options.seed);
    }
}

BackendService::~BackendService() {
    if (impl_) {
        stop();
    }
}

void BackendService::start() {
    Impl& impl = *impl_;
    const std::lock_guard lock(impl.lifecycle_mutex);
    if (impl.listener) {
        return;
    }
    ListenerOptions listener_options;
    listener_options.host = impl.options.host;
    listener_options.port = impl.options.port;
    listener_options.body_limit = impl.options.body_limit;
    listener_options.request_timeout = impl.options.request_timeout;
    listener_options.idle_timeout = impl.options.idle_timeout;
    listener_options.head_timeout = impl.options.head_timeout;
    listener_options.max_connections = impl.options.max_connections;
    listener_options.max_connections_per_address = impl.options.max_connections_per_address;
    BackendApi* api = impl.api.get();
    std::vector<boost::asio::io_context*> pinned;
    for (const auto& io : impl.contexts) {
        // An io_context whose run() ended for lack of work stays stopped, and a later run() would
        // return at once. This lets start() work again after stop(), which has joined the threads,
        // as restart() requires.
        io->restart();
        pinned.push_back(io.get());
    }
    // Made before the threads, because run() returns as soon as its io_context has no work. If
    // this throws, `listener` stays null and no thread exists, so start() can be called again.
    impl.listener = std::make_unique<HttpListener>(
        pinned, listener_options,
        [api](ApiRequest request, ApiAnswerSink done) {
            api->handle_async(std::move(request), std::move(done));
        },
        impl.tls, impl.options.log, impl.options.access_log);
    {
        const char* scheme = impl.tls ? "https://" : "http://";
        const std::lock_guard hold(impl.url_mutex);
        impl.url =
            scheme + client_host(impl.options.host) + ":" + std::to_string(impl.listener->port());
    }
    for (const auto& io : impl.contexts) {
        // No other thread runs this io_context: its connections would hang if the thread
        // ended on a handler's exception, so it goes on serving after logging it.
        impl.threads.emplace_back([&impl, &io = *io] {
            for (;;) {
                try {
                    // After a handler's exception run() may be called again without restart(); a
                    // normal return means the work is gone, and the thread ends.
                    io.run();
                    return;
                } catch (const std::exception& error) {
                    impl.options.log(std::string("error: a handler on a service thread failed, "
                                                 "the thread goes on: ") +
                                     error.what());
                } catch (...) {
                    impl.options.log("error: a handler on a service thread failed with an "
                                     "unknown exception, the thread goes on");
                }
            }
        });
    }
}

// Must not be called from a service thread, which would then join itself. The lock is held until
// all threads have ended, so start(), port() and base_url() on other threads wait that long.
void BackendService::stop() {
    Impl& impl = *impl_;
    const std::lock_guard lock(impl.lifecycle_mutex);
    if (!impl.listener) {
        return;
    }
    // Closing the acceptor and every connection leaves the io_contexts without work, so each
    // thread's run() returns once the coroutines have wound down.
    impl.listener->stop();
    for (std::thread& thread : impl.threads) {
        thread.join();
    }
    // start() appends to this vector, so finished threads must be removed or the next stop() would
    // join them a second time and throw.
    impl.threads.clear();
    // Only after the joins, as handlers still winding down may use the listener.
    impl.listener.reset();
}

// While stopped this is the configured port, so 0 if a free one was asked for; the port actually
// bound is known only between start() and stop().
std::uint16_t BackendService::port() const {
    const std::lock_guard lock(impl_->lifecycle_mutex);
    return impl_->listener ? impl_->listener->port() : impl_->options.port;
}

// Built afresh instead of read from `url`, so it also answers before start(). port() takes
// `lifecycle_mutex`, which isn't recursive, so start() and stop() can't call this while holding
// it.
std::string BackendService::base_url() const {
    const char* scheme = impl_->tls ? "https://" : "http://";
    return scheme + client_host(impl_->options.host) + ":" + std::to_string(port());
}

} // namespace backend_service
