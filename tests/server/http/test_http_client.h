// A small HTTP/1.1 client for tests of the service over loopback: one connection, plain or TLS,
// requests written and answers read one at a time. Every step has a generous deadline, so a
// service that never answers fails the test instead of hanging it.
#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace server_test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;

struct Answer {
    int status = 0;
    std::string body;
    std::string content_type;
    bool keep_alive = false;
    std::string retry_after; // the Retry-After header; empty when absent
    nlohmann::json json() const { return nlohmann::json::parse(body); }
};

// Stream: beast::tcp_stream or beast::ssl_stream<beast::tcp_stream>.
template <class Stream> class TestHttpClient {
public:
    static constexpr auto kDeadline = std::chrono::seconds(20);

    // Plain HTTP, from the loopback address `from` (such as "127.0.0.2"; empty: 127.0.0.1).
    explicit TestHttpClient(std::uint16_t port, const std::string& from = "127.0.0.1") requires
        std::is_same_v<Stream, beast::tcp_stream> : stream_(io_) {
        connect(port, from);
    }
    // TLS; the handshake is a separate step so that a test can see it fail.
    TestHttpClient(std::uint16_t port,
                   net::ssl::context& tls) requires(!std::is_same_v<Stream, beast::tcp_stream>)
        : stream_(io_, tls) {
        connect(port);
    }

    beast::error_code handshake(const std::string& host_name) {
        stream_.set_verify_callback(net::ssl::host_name_verification(host_name));
        beast::error_code result = net::error::timed_out;
        lowest().expires_after(kDeadline);
        stream_.async_handshake(net::ssl::stream_base::client,
                                [&](beast::error_code error) { result = error; });
        run();
        return result;
    }

    // Writes one request; false when the connection refused it.
    bool send(http::verb method, const std::string& target, const std::string& body,
              const std::map<std::string, std::string>& headers = {}) {
        http::request<http::string_body> request{method, target, 11};
        request.set(http::field::host, "localhost");
        request.set(http::field::content_type, "application/json");
        for (const auto& [name, value] : headers) {
            request.set(name, value);
        }
        request.body() = body;
        request.prepare_payload();
        return write(request);
    }

    template <class Message> bool write(Message& message) {
        beast::error_code result = net::error::timed_out;
        lowest().expires_after(kDeadline);
        http::async_write(stream_, message,
                          [&](beast::error_code error, std::size_t) { result = error; });
        run();
        return !result;
    }

    bool write_raw(const std::string& bytes) {
        beast::error_code result = net::error::timed_out;
        lowest().expires_after(kDeadline);
        net::async_write(stream_, net::buffer(bytes),
                         [&](beast::error_code error, std::size_t) { result = error; });
        run();
        return !result;
    }

    // The next answer; nothing when the connection ended (or the deadline passed) first.
    std::optional<Answer> receive() {
        http::response<http::string_body> response;
        beast::error_code result = net::error::timed_out;
        lowest().expires_after(kDeadline);
        http::async_read(stream_, buffer_, response,
                         [&](beast::error_code error, std::size_t) { result = error; });
        run();
        if (result) {
            last_error_ = result;
            return std::nullopt;
        }
        return Answer{static_cast<int>(response.result_int()), response.body(),
                      std::string(response[http::field::content_type]), response.keep_alive(),
                      std::string(response[http::field::retry_after])};
    }

    std::optional<Answer> post(const std::string& target, const std::string& body,
                               const std::map<std::string, std::string>& headers = {}) {
        if (!send(http::verb::post, target, body, headers)) {
            return std::nullopt;
        }
        return receive();
    }

    // True when the service closes the connection (end of stream or reset) before the deadline;
    // false when data arrives or the deadline passes.
    bool closed_by_service() {
        char byte = 0;
        beast::error_code result;
        std::size_t bytes = 0;
        lowest().expires_after(kDeadline);
        stream_.async_read_some(net::buffer(&byte, 1), [&](beast::error_code error, std::size_t n) {
            result = error;
            bytes = n;
        });
        run();
        return bytes == 0 && result && result != beast::error::timeout;
    }

    beast::error_code last_error() const { return last_error_; }

private:
    auto& lowest() { return beast::get_lowest_layer(stream_); }

    void connect(std::uint16_t port, const std::string& from = "127.0.0.1") {
        const auto local = net::ip::make_address(from.empty() ? "127.0.0.1" : from);
        lowest().socket().open(local.is_v4() ? net::ip::tcp::v4() : net::ip::tcp::v6());
        lowest().socket().bind(net::ip::tcp::endpoint(local, 0));
        lowest().expires_after(kDeadline);
        lowest().async_connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port),
                               [&](beast::error_code error) { last_error_ = error; });
        run();
    }

    void run() {
        io_.restart();
        io_.run();
    }

    net::io_context io_;
    Stream stream_;
    beast::flat_buffer buffer_;
    beast::error_code last_error_;
};

using PlainClient = TestHttpClient<beast::tcp_stream>;
using TlsClient = TestHttpClient<beast::ssl_stream<beast::tcp_stream>>;

} // namespace server_test
