// The listener's accept loop and connection sessions, as Asio coroutines. Each connection runs on
// one executor (an io_context run by one thread, or a strand of its own on a shared one), so its
// socket, its time-out timer and its closing by stop() never race.
// A connection the listener has no room for is answered 503 and closed, instead of vanishing;
// while connections waiting for a request hold places, the one that has waited longest is closed
// to make room instead.
#include "server/http/http_listener.h"

#include "server/http/error_answer.h"
#include "server/http/request_routing.h"
#include "server/http/serving_contexts.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/intrusive/list.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_set>

namespace backend_service {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kUseTuple = net::as_tuple(net::use_awaitable);
constexpr std::size_t kReadChunk = 16 * 1024;
// After refusing an oversized body, how long and how much of the rest is read and dropped, so
// that the client sees the refusal instead of a reset connection.
constexpr auto kClosingTime = std::chrono::seconds(2);
constexpr std::size_t kDrainLimit = 16 * 1024 * 1024;
// Refusals being written at once; past them a connection is closed without an answer, so that
// a flood of refused connections cannot hold sockets of its own.
constexpr std::size_t kMaxRefusals = 64;
// The warnings that connections are refused, or closed to make room, are logged at most this
// often.
constexpr auto kWarningInterval = std::chrono::seconds(10);

// One open connection as stop() and the making of room see it. `close` is set, called and
// cleared only on `executor`, the connection's own; `waiting_hook` is guarded by the
// listener's connections mutex.
struct Connection : std::enable_shared_from_this<Connection> {
    net::any_io_executor executor;
    // The client's, read once at accept; an IPv4 client of a listener on IPv6 as plain IPv4, so
    // the per-address counts and the requests' client address name it alike.
    net::ip::address address;
    std::string address_text;
    std::function<void()> close;
    // Linked into the listener's waiting list while the connection has no request in flight.
    boost::intrusive::list_member_hook<> waiting_hook;
    // Closed to make room for another; its place is no longer counted.
    std::atomic<bool> evicted{false};
};

// Connections without a request in flight, those that have waited longest first.
using WaitingList = boost::intrusive::list<
    Connection,
    boost::intrusive::member_hook<Connection, boost::intrusive::list_member_hook<>,
                                  &Connection::waiting_hook>,
    boost::intrusive::constant_time_size<false>>;

// Whether the listener has room for a new connection.
enum class Admission {
    Admitted, // served
    Refused,  // answered 503 and closed
    Dropped,  // closed at once: the listener is stopping, or too many refusals are in progress
};

// How a connection's request loop ended, which decides how it is closed.
enum class SessionEnd {
    Finished, // the client or the service ended keep-alive: close politely
    Refused,  // a refusal was written mid-request: read and drop the rest, then close
    Broken,   // time-out, reset, stop(): just close
};

bool is_parse_error(const beast::error_code& error) {
    return error.category() == http::make_error_code(http::error::bad_method).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

} // namespace

struct ListenerState {
    ListenerState(std::unique_ptr<ServingContexts> serving, ListenerOptions listener_options,
                  AsyncApiHandler api_handler, std::shared_ptr<net::ssl::context> tls_context,
                  LogSink sink, LogSink access_log)
        : contexts(std::move(serving)), options(std::move(listener_options)),
          handler(std::move(api_handler)), tls(std::move(tls_context)), log_sink(std::move(sink)),
          access_sink(access_log ? std::move(access_log) : log_sink),
          acceptor(contexts->acceptor_executor()) {}

    const std::unique_ptr<ServingContexts> contexts;
    const ListenerOptions options;
    const AsyncApiHandler handler;
    const std::shared_ptr<net::ssl::context> tls;
    const LogSink log_sink;
    const LogSink access_sink;
    tcp::acceptor acceptor;

    std::atomic<bool> stopping{false};
    // Guards the four below and the warnings' times; taken before log_mutex, never after.
    std::mutex connections_mutex;
    std::unordered_set<std::shared_ptr<Connection>> connections;
    std::map<net::ip::address, std::size_t> connections_per_address;
    std::unordered_set<std::shared_ptr<Connection>> refusals;
    // Of `connections`, those waiting for a request head: new ones and idle kept-alive ones.
    WaitingList waiting;
    std::optional<Clock::time_point> last_refusal_warning;
    std::optional<Clock::time_point> last_eviction_warning;
    std::mutex log_mutex;

    void log(const std::string& line) { write_log(log_sink, line); }
    void log_request(const std::string& line) { write_log(access_sink, line); }

    // Registers a new connection as served or refused; `refusal` receives the refusal's reason.
    Admission admit(const std::shared_ptr<Connection>& connection, std::string& refusal) {
        const std::lock_guard lock(connections_mutex);
        if (stopping) {
            return Admission::Dropped;
        }
        const auto from_address = connections_per_address.find(connection->address);
        if (from_address != connections_per_address.end() &&
            from_address->second >= options.max_connections_per_address) {
            refusal = "too many connections from this address (" +
                      std::to_string(from_address->second) +
                      " are open, the most one address may hold); try again later";
        } else if (connections.size() >= options.max_connections && !make_room_for(*connection)) {
            refusal = "the service is full (" + std::to_string(connections.size()) +
                      " connections are open, the most it takes, each with a request in "
                      "flight); try again later";
        } else {
            connections.insert(connection);
            ++connections_per_address[connection->address];
            waiting.push_back(*connection);
            return Admission::Admitted;
        }
        if (refusals.size() >= kMaxRefusals) {
            return Admission::Dropped;
        }
        refusals.insert(connection);
        if (due(last_refusal_warning)) {
            log("warning: refusing a connection from " + connection->address.to_string() +
                " with 503: " + refusal);
        }
        return Admission::Refused;
    }

    void remove(const std::shared_ptr<Connection>& connection, Admission admission) {
        const std::lock_guard lock(connections_mutex);
        if (admission == Admission::Admitted) {
            if (connection->waiting_hook.is_linked()) {
                waiting.erase(waiting.iterator_to(*connection));
            }
            if (!connection->evicted) {
                forget(connection);
            }
        } else if (admission == Admission::Refused) {
            refusals.erase(connection);
        }
    }

    // The connection's request head has arrived: from now until its answer is written it keeps
    // its place. False when it was closed to make room before that.
    bool begin_request(Connection& connection) {
        const std::lock_guard lock(connections_mutex);
        if (connection.evicted) {
            return false;
        }
        if (connection.waiting_hook.is_linked()) {
            waiting.erase(waiting.iterator_to(connection));
        }
        return true;
    }

    // The connection's answer is written and it waits for its next request, after all those
    // that have waited longer.
    void await_request(Connection& connection) {
        const std::lock_guard lock(connections_mutex);
        if (!connection.evicted && !connection.waiting_hook.is_linked()) {
            waiting.push_back(connection);
        }
    }

    // More than three quarters of the connections are taken: idle ones should make room.
    bool nearly_full() {
        const std::lock_guard lock(connections_mutex);
        return connections.size() * 4 > options.max_connections * 3;
    }

private:
    // Closes the connection that has waited longest for a request, if any, and gives its place
    // to `newcomer`. Its session ends on its own executor; until then it holds a socket but no
    // place.
    bool make_room_for(const Connection& newcomer) {
        if (waiting.empty()) {
            return false;
        }
        Connection& oldest = waiting.front();
        waiting.pop_front();
        oldest.evicted = true;
        auto evicted = oldest.shared_from_this();
        forget(evicted);
        if (due(last_eviction_warning)) {
            log("warning: the service is full; closing the connection from " +
                evicted->address.to_string() + " that has waited longest for a request, to " +
                "make room for one from " + newcomer.address.to_string());
        }
        net::post(evicted->executor, [evicted] {
            if (evicted->close) {
                evicted->close();
            }
        });
        return true;
    }

    void forget(const std::shared_ptr<Connection>& connection) {
        connections.erase(connection);
        const auto from_address = connections_per_address.find(connection->address);
        if (--from_address->second == 0) {
            connections_per_address.erase(from_address);
        }
    }

    // Whether a warning last given at `last` may be given again now; if so, now is noted.
    static bool due(std::optional<Clock::time_point>& last) {
        const auto now = Clock::now();
        if (last && now - *last < kWarningInterval) {
            return false;
        }
        last = now;
        return true;
    }

    void write_log(const LogSink& sink, const std::string& line) {
        if (sink) {
            const std::lock_guard lock(log_mutex);
            sink(line);
        }
    }
};

namespace {

// Keeps a connection in the listener's registry for the lifetime of its session; declared after
// the stream it closes, so it is gone before the stream is.
class Registration {
public:
    Registration(ListenerState& state, std::shared_ptr<Connection> connection)
        : state_(state), connection_(std::move(connection)),
          admission_(state_.admit(connection_, refusal_)) {}
    ~Registration() {
        connection_->close = nullptr;
        state_.remove(connection_, admission_);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    Admission admission() const { return admission_; }
    const std::string& refusal() const { return refusal_; }

private:
    ListenerState& state_;
    std::shared_ptr<Connection> connection_;
    std::string refusal_;
    Admission admission_;
};

template <class Stream>
net::awaitable<bool> write_answer(Stream& stream, ApiResponse answer, unsigned version,
                                  bool keep_alive) {
    http::response<http::string_body> response{static_cast<http::status>(answer.status), version};
    response.set(http::field::content_type, answer.content_type);
    if (answer.retry_after_seconds > 0) {
        response.set(http::field::retry_after, std::to_string(answer.retry_after_seconds));
    }
    response.keep_alive(keep_alive);
    response.body() = std::move(answer.body);
    response.prepare_payload();
    const auto [error, bytes] = co_await http::async_write(stream, response, kUseTuple);
    (void)bytes;
    co_return !error;
}

template <class Stream> net::awaitable<void> drain(Stream& stream) {
    beast::get_lowest_layer(stream).expires_after(kClosingTime);
    std::array<char, kReadChunk> scratch{};
    std::size_t drained = 0;
    while (drained < kDrainLimit) {
        const auto [error, bytes] =
            co_await stream.async_read_some(net::buffer(scratch), kUseTuple);
        if (error) {
            break;
        }
        drained += bytes;
    }
}

// Where a route's answer meets the connection waiting for it. Most routes answer at once, on the
// thread that read the request, and that answer is taken as it is: no hand-off to another
// thread. One that answers later (a password worker) resumes the connection on its executor.
struct AnswerMeeting {
    std::mutex mutex;
    std::optional<ApiResponse> early; // arrived before the connection began to wait
    std::function<void(ApiResponse)> resume;
};

net::awaitable<ApiResponse> answer_of(ListenerState& state, HttpRequestView request) {
    auto meeting = std::make_shared<AnswerMeeting>();
    route_request(
        std::move(request), state.handler, [&state](const std::string& line) { state.log(line); },
        [meeting](ApiResponse answer) {
            std::unique_lock lock(meeting->mutex);
            if (!meeting->resume) {
                meeting->early = std::move(answer);
                return;
            }
            auto resume = std::move(meeting->resume);
            lock.unlock();
            resume(std::move(answer));
        });
    {
        const std::lock_guard lock(meeting->mutex);
        if (meeting->early) {
            co_return std::move(*meeting->early);
        }
    }
    auto initiate = [meeting](auto handler) {
        auto waiting = std::make_shared<decltype(handler)>(std::move(handler));
        const auto resume_on = net::prefer(net::get_associated_executor(*waiting),
                                           net::execution::outstanding_work.tracked);
        auto resume = [waiting, resume_on](ApiResponse answer) {
            net::post(resume_on, [waiting, answer = std::move(answer)]() mutable {
                (*waiting)(std::move(answer));
            });
        };
        std::unique_lock lock(meeting->mutex);
        if (meeting->early) {
            // Answered between the look above and now.
            ApiResponse answer = std::move(*meeting->early);
            lock.unlock();
            resume(std::move(answer));
            return;
        }
        meeting->resume = std::move(resume);
    };
    co_return co_await net::async_initiate<decltype(net::use_awaitable), void(ApiResponse)>(
        initiate, net::use_awaitable);
}

// The answer to a connection there is no room for, before anything is read from it.
template <class Stream>
net::awaitable<SessionEnd> refuse(Stream& stream, const std::string& reason) {
    beast::get_lowest_layer(stream).expires_after(kClosingTime);
    const bool written = co_await write_answer(stream, service_unavailable(reason), 11, false);
    co_return written ? SessionEnd::Refused : SessionEnd::Broken;
}

// Reads requests and writes answers until keep-alive ends or the connection breaks. The first
// request's head is due by `head_deadline`. Between a request's head arriving and its answer
// being written, the connection keeps its place; otherwise it may be closed to make room.
template <class Stream>
net::awaitable<SessionEnd> serve_requests(ListenerState& state, Connection& connection,
                                          Stream& stream, Clock::time_point head_deadline) {
    const ListenerOptions& options = state.options;
    auto& socket_layer = beast::get_lowest_layer(stream);
    beast::flat_buffer buffer;
    bool first_request = true;
    while (!state.stopping) {
        // A kept-alive connection may wait for its next request's first byte for the idle
        // time-out, or only the head time-out while the listener is nearly full.
        if (buffer.size() == 0) {
            if (first_request) {
                socket_layer.expires_at(head_deadline);
            } else {
                socket_layer.expires_after(state.nearly_full() ? options.head_timeout
                                                               : options.idle_timeout);
            }
            const auto [error, bytes] =
                co_await stream.async_read_some(buffer.prepare(kReadChunk), kUseTuple);
            if (error) {
                co_return SessionEnd::Broken;
            }
            buffer.commit(bytes);
        }
        // Once a request has begun, its head is due within the head time-out and the rest
        // within the request time-out.
        const auto begun = Clock::now();
        if (!first_request) {
            head_deadline = begun + options.head_timeout;
        }
        const auto request_deadline = begun + options.request_timeout;
        socket_layer.expires_at(std::min(head_deadline, request_deadline));
        http::request_parser<http::string_body> parser;
        parser.body_limit(options.body_limit);
        auto [error, header_bytes] =
            co_await http::async_read_header(stream, buffer, parser, kUseTuple);
        (void)header_bytes;
        // A malformed or oversized head is answered, so it keeps its place from here as well.
        if ((!error || is_parse_error(error)) && !state.begin_request(connection)) {
            co_return SessionEnd::Broken;
        }
        if (!error && !parser.is_done()) {
            socket_layer.expires_at(request_deadline);
            if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
                http::response<http::empty_body> go_on{http::status::continue_,
                                                       parser.get().version()};
                const auto [write_error, written] =
                    co_await http::async_write(stream, go_on, kUseTuple);
                (void)written;
                if (write_error) {
                    co_return SessionEnd::Broken;
                }
            }
            const auto [body_error, body_bytes] =
                co_await http::async_read(stream, buffer, parser, kUseTuple);
            (void)body_bytes;
            error = body_error;
        }
        const auto started = std::chrono::steady_clock::now();

        if (error) {
            const unsigned version = parser.is_header_done() ? parser.get().version() : 11;
            ApiResponse refusal;
            if (error == http::error::body_limit) {
                refusal = body_too_large(state.options.body_limit);
            } else if (is_parse_error(error)) {
                refusal = malformed_request(error.message());
            } else {
                co_return SessionEnd::Broken;
            }
            const int status = refusal.status;
            socket_layer.expires_after(state.options.request_timeout);
            const bool written = co_await write_answer(stream, std::move(refusal), version, false);
            state.log_request(
                request_line(parser.is_header_done() ? parser.get().method_string() : "-",
                             parser.is_header_done() ? target_path(parser.get().target()) : "-",
                             status, std::chrono::steady_clock::now() - started));
            co_return written ? SessionEnd::Refused : SessionEnd::Broken;
        }

        auto& request = parser.get();
        const std::string method(request.method_string());
        const std::string path(target_path(request.target()));
        // Named rather than a temporary inside the co_await, whose lifetime GCC 12 gets wrong.
        HttpRequestView routed{request.method_string(),    request.target(),
                               request["X-Authorization"], request["X-SecretKey"],
                               std::move(request.body()),  connection.address_text};
        ApiResponse answer = co_await answer_of(state, std::move(routed));
        const int status = answer.status;
        const bool keep_alive = request.keep_alive() && !state.stopping;
        socket_layer.expires_after(state.options.request_timeout);
        const bool written =
            co_await write_answer(stream, std::move(answer), request.version(), keep_alive);
        state.log_request(
            request_line(method, path, status, std::chrono::steady_clock::now() - started));
        if (!written) {
            co_return SessionEnd::Broken;
        }
        if (!keep_alive) {
            co_return SessionEnd::Finished;
        }
        state.await_request(connection);
        first_request = false;
    }
    co_return SessionEnd::Broken;
}

std::shared_ptr<Connection> new_connection(tcp::socket& socket, net::ip::address address) {
    auto connection = std::make_shared<Connection>();
    connection->executor = socket.get_executor();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    }
    connection->address = address;
    connection->address_text = address.to_string();
    return connection;
}

// `place` counts the connection against its io_context for as long as the session runs.
net::awaitable<void> run_plain_session(std::shared_ptr<ListenerState> state, tcp::socket socket,
                                       net::ip::address address,
                                       [[maybe_unused]] ServingContexts::Place place) {
    const auto head_deadline = Clock::now() + state->options.head_timeout;
    auto connection = new_connection(socket, std::move(address));
    beast::tcp_stream stream(std::move(socket));
    connection->close = [&stream] { stream.close(); };
    const Registration registration(*state, connection);
    if (registration.admission() == Admission::Dropped) {
        co_return;
    }
    const SessionEnd end =
        registration.admission() == Admission::Refused
            ? co_await refuse(stream, registration.refusal())
            : co_await serve_requests(*state, *connection, stream, head_deadline);
    if (end == SessionEnd::Broken) {
        co_return;
    }
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    if (end == SessionEnd::Refused) {
        co_await drain(stream);
    }
}

net::awaitable<void> run_tls_session(std::shared_ptr<ListenerState> state, tcp::socket socket,
                                     net::ip::address address,
                                     [[maybe_unused]] ServingContexts::Place place) {
    const auto head_deadline = Clock::now() + state->options.head_timeout;
    auto connection = new_connection(socket, std::move(address));
    beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *state->tls);
    connection->close = [&stream] { beast::get_lowest_layer(stream).close(); };
    const Registration registration(*state, connection);
    if (registration.admission() == Admission::Dropped) {
        co_return;
    }
    beast::get_lowest_layer(stream).expires_at(head_deadline);
    const auto [handshake_error] =
        co_await stream.async_handshake(net::ssl::stream_base::server, kUseTuple);
    if (handshake_error) {
        if (!state->stopping && !connection->evicted) {
            state->log("warning: TLS handshake failed: " + printable(handshake_error.message()));
        }
        co_return;
    }
    const SessionEnd end =
        registration.admission() == Admission::Refused
            ? co_await refuse(stream, registration.refusal())
            : co_await serve_requests(*state, *connection, stream, head_deadline);
    if (end == SessionEnd::Broken) {
        co_return;
    }
    if (end == SessionEnd::Refused) {
        co_await drain(stream);
    }
    beast::get_lowest_layer(stream).expires_after(kClosingTime);
    const auto [shutdown_error] = co_await stream.async_shutdown(kUseTuple);
    (void)shutdown_error; // a client that leaves without its close_notify is no fault here
}

// Sessions and the accept loop catch their own errors; anything that still escapes is logged
// rather than allowed to end the thread that runs it.
auto log_escaped(std::shared_ptr<ListenerState> state, std::string what) {
    return [state = std::move(state), what = std::move(what)](std::exception_ptr failure) {
        if (!failure) {
            return;
        }
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            state->log("error: " + what + " failed: " + printable(error.what()));
        } catch (...) {
            state->log("error: " + what + " failed with an unknown exception");
        }
    };
}

net::awaitable<void> accept_connections(std::shared_ptr<ListenerState> state) {
    net::steady_timer pause(state->acceptor.get_executor());
    while (!state->stopping) {
        // The accepted socket belongs to the place's io_context from the start.
        ServingContexts::Place place = state->contexts->take();
        auto [error, accepted] = co_await state->acceptor.async_accept(place.executor(), kUseTuple);
        if (error == net::error::operation_aborted || state->stopping) {
            co_return;
        }
        if (error) {
            // Out of file descriptors and the like: say so, and give closing connections a
            // moment instead of spinning.
            state->log("warning: accepting a connection failed: " + error.message());
            pause.expires_after(std::chrono::milliseconds(100));
            co_await pause.async_wait(kUseTuple);
            continue;
        }
        tcp::socket socket(std::move(accepted));
        boost::system::error_code gone;
        const tcp::endpoint peer = socket.remote_endpoint(gone);
        if (gone) {
            continue; // the client left before it could be counted
        }
        // Answers are written whole; waiting to coalesce them only adds latency.
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        const auto executor = socket.get_executor();
        if (state->tls) {
            net::co_spawn(
                executor,
                run_tls_session(state, std::move(socket), peer.address(), std::move(place)),
                log_escaped(state, "a TLS connection"));
        } else {
            net::co_spawn(
                executor,
                run_plain_session(state, std::move(socket), peer.address(), std::move(place)),
                log_escaped(state, "a connection"));
        }
    }
}

tcp::endpoint listen_endpoint(const ListenerOptions& options) {
    const std::string host = options.host == "localhost" ? "127.0.0.1" : options.host;
    boost::system::error_code error;
    const auto address = net::ip::make_address(host, error);
    if (error) {
        throw std::runtime_error("cannot listen on \"" + options.host +
                                 "\": not an IP address or localhost");
    }
    return {address, options.port};
}

} // namespace

HttpListener::HttpListener(net::io_context& io, ListenerOptions options, ApiHandler handler,
                           std::shared_ptr<net::ssl::context> tls, LogSink log, LogSink access_log)
    : HttpListener(
          std::make_unique<ServingContexts>(io), std::move(options),
          [handler = std::move(handler)](ApiRequest request, ApiAnswerSink done) {
              done(handler(request));
          },
          std::move(tls), std::move(log), std::move(access_log)) {}

HttpListener::HttpListener(net::io_context& io, ListenerOptions options, AsyncApiHandler handler,
                           std::shared_ptr<net::ssl::context> tls, LogSink log, LogSink access_log)
    : HttpListener(std::make_unique<ServingContexts>(io), std::move(options), std::move(handler),
                   std::move(tls), std::move(log), std::move(access_log)) {}

HttpListener::HttpListener(const std::vector<net::io_context*>& pinned, ListenerOptions options,
                           AsyncApiHandler handler, std::shared_ptr<net::ssl::context> tls,
                           LogSink log, LogSink access_log)
    : HttpListener(std::make_unique<ServingContexts>(pinned), std::move(options),
                   std::move(handler), std::move(tls), std::move(log), std::move(access_log)) {}

HttpListener::HttpListener(std::unique_ptr<ServingContexts> contexts, ListenerOptions options,
                           AsyncApiHandler handler, std::shared_ptr<net::ssl::context> tls,
                           LogSink log, LogSink access_log)
    : state_(std::make_shared<ListenerState>(std::move(contexts), std::move(options),
                                             std::move(handler), std::move(tls), std::move(log),
                                             std::move(access_log))) {
    const tcp::endpoint endpoint = listen_endpoint(state_->options);
    const std::string where = state_->options.host + ":" + std::to_string(state_->options.port);
    boost::system::error_code error;
    auto& acceptor = state_->acceptor;
    acceptor.open(endpoint.protocol(), error);
    if (!error) {
        acceptor.set_option(net::socket_base::reuse_address(true), error);
    }
    if (!error) {
        acceptor.bind(endpoint, error);
    }
    if (!error) {
        acceptor.listen(net::socket_base::max_listen_connections, error);
    }
    if (!error) {
        port_ = acceptor.local_endpoint(error).port();
    }
    if (error) {
        throw std::runtime_error("cannot listen on " + where + ": " + error.message());
    }
    net::co_spawn(acceptor.get_executor(), accept_connections(state_),
                  log_escaped(state_, "accepting connections"));
}

HttpListener::~HttpListener() {
    stop();
}

std::uint16_t HttpListener::port() const {
    return port_;
}

void HttpListener::stop() {
    const std::lock_guard lock(state_->connections_mutex);
    if (state_->stopping.exchange(true)) {
        return;
    }
    net::post(state_->acceptor.get_executor(), [state = state_] {
        boost::system::error_code ignored;
        state->acceptor.close(ignored);
    });
    state_->contexts->release_work();
    for (const auto* open : {&state_->connections, &state_->refusals}) {
        for (const auto& connection : *open) {
            net::post(connection->executor, [connection] {
                if (connection->close) {
                    connection->close();
                }
            });
        }
    }
}

} // namespace backend_service
