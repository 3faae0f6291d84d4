// A listener on a loopback port with a fake route handler that records what reached it, served
// by two threads, and the request log it writes.
#pragma once

#include "server/http/http_listener.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server_test {

class ListenerFixture {
public:
    using Handler = std::function<backend_service::ApiResponse(const backend_service::ApiRequest&)>;

    explicit ListenerFixture(backend_service::ListenerOptions options = {},
                             std::shared_ptr<boost::asio::ssl::context> tls = nullptr,
                             Handler handler = echo)
        : handler_(std::move(handler)) {
        listener_ = std::make_unique<backend_service::HttpListener>(
            io_, options,
            [this](const backend_service::ApiRequest& request) {
                {
                    const std::lock_guard lock(mutex_);
                    requests_.push_back(request);
                }
                return handler_(request);
            },
            std::move(tls),
            [this](const std::string& line) {
                const std::lock_guard lock(mutex_);
                log_.push_back(line);
            });
        for (int i = 0; i < 2; ++i) {
            threads_.emplace_back([this] { io_.run(); });
        }
    }

    ~ListenerFixture() { stop(); }

    // Stops the listener and waits for the serving threads to run out of work.
    void stop() {
        if (listener_) {
            listener_->stop();
        }
        for (auto& thread : threads_) {
            thread.join();
        }
        threads_.clear();
    }

    std::uint16_t port() const { return listener_->port(); }

    std::vector<backend_service::ApiRequest> requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<std::string> log() const {
        const std::lock_guard lock(mutex_);
        return log_;
    }
    // A request's line is written after its answer, so a client may see the answer first: wait
    // (with a generous deadline) until the log has `count` lines.
    std::vector<std::string> log_of(std::size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (log().size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        return log();
    }

    // Answers 200 with the route in its data.
    static backend_service::ApiResponse echo(const backend_service::ApiRequest& request) {
        return {200, R"({"code":200,"status":"OK","data":{"route":")" + request.route + "\"}}"};
    }

private:
    Handler handler_;
    mutable std::mutex mutex_;
    std::vector<backend_service::ApiRequest> requests_;
    std::vector<std::string> log_;
    boost::asio::io_context io_;
    std::unique_ptr<backend_service::HttpListener> listener_;
    std::vector<std::thread> threads_;
};

} // namespace server_test
