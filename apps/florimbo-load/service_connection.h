// Keep-alive HTTP(S) connections to one service instance, and the pool the players share: a
// player takes a connection for one request and hands it back, so that a few hundred players
// stay under the service's connections per address.
#pragma once

#include "apps/florimbo-load/service_address.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/experimental/concurrent_channel.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace load {

// What one request came to: an answer (any HTTP status), or `failure` when none came.
struct Answer {
    std::string failure; // "timeout", "transport: Connection refused"; empty when answered
    unsigned status = 0;
    std::string body;
};

class ServiceConnection {
public:
    ServiceConnection(boost::asio::any_io_executor executor, const ServiceAddress& address,
                      boost::asio::ip::tcp::resolver::results_type endpoints,
                      boost::asio::ssl::context* tls, bool verify_peer);

    // POSTs `body` to base path + `path` with the session ticket (when not empty), connecting
    // first when the connection is closed. A kept-alive connection that the service closed while
    // it was idle is opened again once, before any answer byte arrived. The exchange runs on the
    // connection's strand, where its stream's time-outs also run, whichever thread asks.
    boost::asio::awaitable<Answer> post(std::string path, std::string body, std::string ticket,
                                        std::chrono::milliseconds timeout);

private:
    boost::asio::awaitable<Answer> exchange(std::string path, std::string body, std::string ticket,
                                            std::chrono::milliseconds timeout);
    boost::asio::awaitable<Answer> attempt(const std::string& path, const std::string& body,
                                           const std::string& ticket,
                                           std::chrono::milliseconds timeout, bool& retry);
    boost::asio::awaitable<std::string> open(std::chrono::milliseconds timeout);
    void close();
    boost::beast::tcp_stream& lowest();

    boost::asio::strand<boost::asio::any_io_executor> strand_;
    const ServiceAddress& address_;
    boost::asio::ip::tcp::resolver::results_type endpoints_;
    boost::asio::ssl::context* tls_; // null for plain HTTP
    bool verify_peer_;
    std::optional<boost::beast::tcp_stream> plain_;
    std::optional<boost::beast::ssl_stream<boost::beast::tcp_stream>> secure_;
    boost::beast::flat_buffer buffer_;
    bool open_ = false;
};

// `size` connections to one instance, opened as they are first used.
class ConnectionPool {
public:
    ConnectionPool(boost::asio::any_io_executor executor, const ServiceAddress& address,
                   boost::asio::ip::tcp::resolver::results_type endpoints,
                   boost::asio::ssl::context* tls, bool verify_peer, int size);

    // Waits for a free connection; give it back with `release` once its request has ended.
    boost::asio::awaitable<ServiceConnection*> acquire();
    void release(ServiceConnection* connection);

    const ServiceAddress& address() const { return address_; }

private:
    const ServiceAddress& address_;
    std::vector<std::unique_ptr<ServiceConnection>> connections_;
    boost::asio::experimental::concurrent_channel<void(boost::system::error_code,
                                                       ServiceConnection*)>
        free_;
};

} // namespace load
