// A blocking keep-alive HTTP client for the service's benchmarks: one connection from a chosen
// loopback address, one request at a time, the session ticket sent once it has one.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace bench {

class LoopbackClient {
public:
    explicit LoopbackClient(std::uint16_t port, const std::string& from = "127.0.0.1")
        : socket_(io_) {
        namespace ip = boost::asio::ip;
        socket_.open(ip::tcp::v4());
        socket_.bind({ip::make_address(from), 0});
        socket_.connect({ip::make_address("127.0.0.1"), port});
    }

    // Sends one request and reads its answer, whatever its status.
    nlohmann::json post(const std::string& target, const std::string& body) {
        namespace http = boost::beast::http;
        http::request<http::string_body> request{http::verb::post, target, 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json");
        if (!ticket_.empty()) {
            request.set("X-Authorization", ticket_);
        }
        request.body() = body;
        request.prepare_payload();
        http::write(socket_, request);
        http::response<http::string_body> response;
        http::read(socket_, buffer_, response);
        return nlohmann::json::parse(response.body());
    }

    // The same; throws when the answer is not a success.
    nlohmann::json post_ok(const std::string& target, const std::string& body) {
        nlohmann::json answer = post(target, body);
        if (answer.value("code", 0) != 200) {
            throw std::runtime_error(target + " answered " + answer.dump());
        }
        return answer;
    }

    void log_in(const std::string& custom_id) {
        ticket_ = post_ok(
            "/Client/LoginWithCustomID",
            nlohmann::json{{"TitleId", "F10B0"}, {"CustomId", custom_id}, {"CreateAccount", true}}
                .dump())["data"]["SessionTicket"];
    }

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    boost::beast::flat_buffer buffer_;
    std::string ticket_;
};

} // namespace bench
