// One request at a time on a kept-alive Beast stream, plain or TLS, each step under the
// request's time-out.
#include "apps/florimbo-load/service_connection.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http.hpp>

#include <openssl/ssl.h>

namespace load {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Makes each awaited operation hand back its error code as the first element of a tuple instead of
// throwing, so failures here are handled by plain tests.
constexpr auto kLoadTuple = net::as_tuple(net::use_awaitable);

std::string failure_of(const beast::error_code& error) {
    if (error == beast::error::timeout) {
        return "timeout";
    }
    return "transport: " + error.message();
}

// The errors of a kept-alive connection the service closed while it was idle.
bool closed_while_idle(const beast::error_code& error) {
    return error == http::error::end_of_stream || error == net::error::eof ||
           error == net::error::connection_reset || error == net::error::broken_pipe;
}

// Uses the overload of make_address that reports through an error code, so a host name gives false
// rather than an exception. It expects an IPv6 address without brackets, as ServiceAddress keeps
// it.
bool is_ip_literal(const std::string& host) {
    beast::error_code error;
    net::ip::make_address(host, error);
    return !error;
}

} // namespace

// The address is kept by reference, so the ServiceAddress must outlive the connection.
ServiceConnection::ServiceConnection(net::any_io_executor executor, const ServiceAddress& address,
                                     net::ip::tcp::resolver::results_type endpoints,
                                     net::ssl::context* tls, bool verify_peer)
    : strand_(net::make_strand(std::move(executor))), address_(address),
      endpoints_(std::move(endpoints)), tls_(tls), verify_peer_(verify_peer) {}

// The TCP stream that carries the deadline and the socket, under TLS or not. One of plain_ and
// secure_ must hold a stream when this is called.
beast::tcp_stream& ServiceConnection::lowest() {
    return secure_ ? beast::get_lowest_layer(*secure_) : *plain_;
}

// Can be called in any state, also before the first open. The buffer is cleared because bytes left
// from the old stream would otherwise be parsed as the start of the next answer.
void ServiceConnection::close() {
    if (plain_ || secure_) {
        beast::error_code ignored;
        lowest().socket().close(ignored);
    }
    plain_.reset();
    secure_.reset();
    buffer_.clear();
    open_ = false;
}

// Starts from a fresh stream, since a TLS stream cannot be used again for a second session.
// Returns an empty string on success, otherwise the text for Answer::failure, with everything
// closed again.
net::awaitable<std::string> ServiceConnection::open(std::chrono::milliseconds timeout) {
    close();
    if (tls_ != nullptr) {
        secure_.emplace(strand_, *tls_);
    } else {
        plain_.emplace(strand_);
    }
    // One deadline covers both the connect and the TLS handshake.
    lowest().expires_after(timeout);
    auto [connect_error, endpoint] = co_await lowest().async_connect(endpoints_, kLoadTuple);
    if (connect_error) {
        close();
        co_return failure_of(connect_error);
    }
    lowest().socket().set_option(net::ip::tcp::no_delay(true));
    if (secure_) {
        // The server name extension of TLS carries host names only, so it is left out for an IP
        // address.
        if (!is_ip_literal(address_.host)) {
            SSL_set_tlsext_host_name(secure_->native_handle(), address_.host.c_str());
        }
        if (verify_peer_) {
            secure_->set_verify_callback(net::ssl::host_name_verification(address_.host));
        }
        auto [handshake_error] =
            co_await secure_->async_handshake(net::ssl::stream_base::client, kLoadTuple);
        if (handshake_error) {
            close();
            co_return "tls: " + handshake_error.message();
        }
    }
    open_ = true;
    co_return std::string();
}

net::awaitable<Answer> ServiceConnection::attempt(const std::string& path, const std::string& body,
                                                  const std::string& ticket,
                                                  std::chrono::milliseconds timeout, bool& retry) {
    retry = false;
    // Noted before open() can change open_: only a connection left over from an earlier request
    // may have been closed by the service while idle.
    const bool reused = open_;
    if (!open_) {
        if (std::string failure = co_await open(timeout); !failure.empty()) {
            co_return Answer{failure, 0, {}};
        }
    }
    http::request<http::string_body> request{http::verb::post, address_.base_path + path, 11};
    request.set(http::field::host, address_.host_header());
    request.set(http::field::user_agent, "florimbo-load");
    request.set(http::field::content_type, "application/json");
    if (!ticket.empty()) {
        request.set("X-Authorization", ticket);
    }
    request.keep_alive(true);
    request.body() = body;
    // Sets Content-Length from the body, so it has to come after the body is assigned.
    request.prepare_payload();

    http::response_parser<http::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    beast::error_code error;
    // A fresh deadline for writing and reading together; time spent in open() does not count
    // against it.
    lowest().expires_after(timeout);
    if (secure_) {
        std::tie(error, std::ignore) = co_await http::async_write(*secure_, request, kLoadTuple);
        if (!error) {
            std::tie(error, std::ignore) =
                co_await http::async_read(*secure_, buffer_, parser, kLoadTuple);
        }
    } else {
        std::tie(error, std::ignore) = co_await http::async_write(*plain_, request, kLoadTuple);
        if (!error) {
            std::tie(error, std::ignore) =
                co_await http::async_read(*plain_, buffer_, parser, kLoadTuple);
        }
    }
    if (error) {
        // A retry needs a reused connection, no byte of an answer and an error typical of an idle
        // close. A time-out is therefore not retried. close() then clears open_, so the second
        // attempt counts as not reused and cannot ask for a third.
        retry = reused && !parser.got_some() && closed_while_idle(error);
        close();
        co_return Answer{failure_of(error), 0, {}};
    }
    // The deadline belongs to this request and must not stay on the stream while it waits for the
    // next one.
    lowest().expires_never();
    auto response = parser.release();
    // The service wants to end the connection after this answer, so the next attempt opens a new
    // one.
    if (!response.keep_alive()) {
        close();
    }
    co_return Answer{{}, response.result_int(), std::move(response.body())};
}

net::awaitable<Answer> ServiceConnection::post(std::string path, std::string body,
                                               std::string ticket,
                                               std::chrono::milliseconds timeout) {
    // The strings are moved into the coroutine frame of exchange, which outlives both attempts;
    // attempt can therefore take them by reference.
    co_return co_await net::co_spawn(
        strand_, exchange(std::move(path), std::move(body), std::move(ticket), timeout),
        net::use_awaitable);
}

net::awaitable<Answer> ServiceConnection::exchange(std::string path, std::string body,
                                                   std::string ticket,
                                                   std::chrono::milliseconds timeout) {
    bool retry = false;
    Answer answer = co_await attempt(path, body, ticket, timeout, retry);
    if (retry) {
        answer = co_await attempt(path, body, ticket, timeout, retry);
    }
    co_return answer;
}

// The pool owns the connections, and the channel passes raw pointers to the free ones. Its
// capacity equals the pool's size, so every send in this loop finds room.
ConnectionPool::ConnectionPool(net::any_io_executor executor, const ServiceAddress& address,
                               net::ip::tcp::resolver::results_type endpoints,
                               net::ssl::context* tls, bool verify_peer, int size)
    : address_(address), free_(executor, static_cast<std::size_t>(size)) {
    for (int i = 0; i < size; ++i) {
        connections_.push_back(
            std::make_unique<ServiceConnection>(executor, address, endpoints, tls, verify_peer));
        free_.try_send(beast::error_code{}, connections_.back().get());
    }
}

// Suspends while all connections are out. Gives null when the channel reports an error, for
// example because it was closed, so callers have to test the result.
net::awaitable<ServiceConnection*> ConnectionPool::acquire() {
    auto [error, connection] = co_await free_.async_receive(kLoadTuple);
    co_return error ? nullptr : connection;
}

void ConnectionPool::release(ServiceConnection* connection) {
    // The channel holds as many as the pool has, so there is always room to give one back.
    free_.try_send(beast::error_code{}, connection);
}

} // namespace load
