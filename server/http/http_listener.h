// The service's HTTP(S) listener: accepts connections on one address and serves HTTP/1.1 with
// keep-alive, one coroutine per connection, either on whichever threads run one io_context or
// pinned to one of several io_contexts, each run by a thread of its own. Each request
// goes through route_request to the API handler; an answer given at once is written by the thread
// that read the request, and one given later (from another thread) is waited for without holding
// up the connection's thread. The answer is written as application/json and logged in one line.
// Slow or silent clients are cut off by the time-outs below, no one client address can hold more
// than its share of the connections, and a full listener makes room for a newcomer by closing the
// connection that has waited longest for a request.
#pragma once

#include "server/api/api_types.h"
#include "server/http/request_log.h"

#include <boost/asio/io_context.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace boost::asio::ssl {
class context;
}

namespace backend_service {

class ServingContexts;

struct ListenerOptions {
    // An IP address or "localhost".
    std::string host = "127.0.0.1";
    std::uint16_t port = 0; // 0 picks a free one
    // A larger request body is refused with 413 and the connection closed.
    std::size_t body_limit = 1024 * 1024;
    // A new connection must have sent a whole request head (request line and headers; over TLS,
    // the handshake first) within this time of being accepted; a kept-alive one within this
    // time of its next request's first byte. Silent sockets cannot hold a place for long.
    std::chrono::milliseconds head_timeout = std::chrono::seconds(5);
    // From a request's first byte, its header and body must arrive, and its answer be written,
    // within this time.
    std::chrono::milliseconds request_timeout = std::chrono::seconds(10);
    // A kept-alive connection that sends no next request is closed after this time; after
    // `head_timeout` instead when it begins to wait while more than three quarters of
    // `max_connections` are open.
    std::chrono::milliseconds idle_timeout = std::chrono::seconds(30);
    // A connection beyond `max_connections_per_address` from its client's address (loopback
    // included) is answered 503 ServiceUnavailable and closed. One beyond `max_connections`
    // open ones takes the place of the connection that has waited longest for a request head
    // (new or kept alive), which is closed; only when every open connection has a request in
    // flight is it answered 503 and closed.
    std::size_t max_connections = 1024;
    std::size_t max_connections_per_address = 256;
};

// The listener's shared state, kept alive by its connections' coroutines.
struct ListenerState;

class HttpListener {
public:
    // Binds and listens at once; serving begins when threads run `io`. `tls` null: plain HTTP.
    // `access_log` receives the request lines and `log` the warnings and errors, from several
    // threads, one call at a time; an empty `access_log` sends the request lines to `log`.
    // Throws std::runtime_error naming the address when it cannot listen.
    HttpListener(boost::asio::io_context& io, ListenerOptions options, AsyncApiHandler handler,
                 std::shared_ptr<boost::asio::ssl::context> tls, LogSink log,
                 LogSink access_log = {});
    // A handler that answers at once, on the thread serving the connection.
    HttpListener(boost::asio::io_context& io, ListenerOptions options, ApiHandler handler,
                 std::shared_ptr<boost::asio::ssl::context> tls, LogSink log,
                 LogSink access_log = {});
    // Serves on `pinned`, each io_context run by exactly one thread: a connection stays on the
    // io_context that had the fewest open connections when it came, so its reads, route call
    // and answer all happen on that one thread. Each io_context's run() keeps going while it
    // has nothing to do, until stop(); the acceptor runs on the first.
    HttpListener(const std::vector<boost::asio::io_context*>& pinned, ListenerOptions options,
                 AsyncApiHandler handler, std::shared_ptr<boost::asio::ssl::context> tls,
                 LogSink log, LogSink access_log = {});
    // Stops; the io_contexts must outlive the listener.
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // The bound port (the one picked when 0 was asked for).
    std::uint16_t port() const;
    // Stops accepting and closes every open connection, idle or busy (a request being handled
    // finishes, its answer is not sent). Safe from any thread and more than once; afterwards
    // each io_context runs out of work once the connections' coroutines have ended.
    void stop();

private:
    HttpListener(std::unique_ptr<ServingContexts> contexts, ListenerOptions options,
                 AsyncApiHandler handler, std::shared_ptr<boost::asio::ssl::context> tls,
                 LogSink log, LogSink access_log);

    std::shared_ptr<ListenerState> state_;
    std::uint16_t port_ = 0;
};

} // namespace backend_service
