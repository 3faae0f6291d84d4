// A handler that answers later, from another thread: the connection waits for it without holding
// up the thread that serves it, and the client's address reaches the handler.
#include "listener_fixture.h"
#include "test_http_client.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using backend_service::ApiAnswerSink;
using backend_service::ApiRequest;
using backend_service::ApiResponse;
using server_test::ListenerFixture;
using server_test::PlainClient;

TEST(LaterAnswer, TheClientsAddressReachesTheHandler) {
    ListenerFixture service;
    for (const std::string from : {"127.0.0.2", "127.0.0.1"}) {
        PlainClient client(service.port(), from);
        ASSERT_TRUE(client.post("/Client/GetTitleData", "{}")) << from;
        EXPECT_EQ(service.requests().back().client_address, from);
    }
}

// One serving thread, and a handler that keeps "Client/Slow" answers until the test lets go of
// them and answers every other route at once.
class ParkingService {
public:
    ParkingService() {
        listener_ = std::make_unique<backend_service::HttpListener>(
            io_, backend_service::ListenerOptions{},
            [this](ApiRequest request, ApiAnswerSink done) {
                if (request.route != "Client/Slow") {
                    done(ListenerFixture::echo(request));
                    return;
                }
                const std::lock_guard lock(mutex_);
                parked_.push_back(std::move(done));
                parked_changed_.notify_all();
            },
            nullptr, backend_service::LogSink{});
        thread_ = std::thread([this] { io_.run(); });
    }

    ~ParkingService() {
        release();
        listener_->stop();
        thread_.join();
    }

    std::uint16_t port() const { return listener_->port(); }

    void wait_until_parked(std::size_t count) {
        std::unique_lock lock(mutex_);
        parked_changed_.wait(lock, [&] { return parked_.size() >= count; });
    }

    // Answers every parked request, from this thread, as throttled.
    void release() {
        std::vector<ApiAnswerSink> parked;
        {
            const std::lock_guard lock(mutex_);
            parked.swap(parked_);
        }
        for (auto& done : parked) {
            done(ApiResponse{429, R"({"code":429})", 7});
        }
    }

private:
    boost::asio::io_context io_;
    std::unique_ptr<backend_service::HttpListener> listener_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable parked_changed_;
    std::vector<ApiAnswerSink> parked_;
};

TEST(LaterAnswer, OtherRequestsAreServedWhileAnAnswerIsAwaitedAndItArrivesWithRetryAfter) {
    ParkingService service;
    PlainClient slow(service.port());
    ASSERT_TRUE(slow.send(boost::beast::http::verb::post, "/Client/Slow", "{}"));
    service.wait_until_parked(1);

    PlainClient other(service.port());
    int answered = 0;
    for (int i = 0; i < 5; ++i) {
        const auto answer = other.post("/Client/GetTitleData", "{}");
        answered += answer && answer->status == 200;
    }
    EXPECT_EQ(answered, 5) << "the one serving thread was held up by the awaited answer";

    service.release();
    const auto late = slow.receive();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->status, 429);
    EXPECT_EQ(late->retry_after, "7");
    EXPECT_TRUE(slow.post("/Client/GetTitleData", "{}")) << "the connection is kept alive";
}

// An answer from another thread can arrive before, while or after the connection begins to wait
// for it; whichever it is, the answer is written once and the connection goes on.
TEST(LaterAnswer, AnAnswerRacingTheWaitIsNeitherLostNorRepeated) {
    std::mutex answerers_mutex;
    std::vector<std::thread> answerers;
    {
        boost::asio::io_context io;
        backend_service::HttpListener listener(
            io, backend_service::ListenerOptions{},
            [&](ApiRequest request, ApiAnswerSink done) {
                const std::lock_guard lock(answerers_mutex);
                answerers.emplace_back([request = std::move(request), done = std::move(done)] {
                    done(ListenerFixture::echo(request));
                });
            },
            nullptr, backend_service::LogSink{});
        std::thread serving([&io] { io.run(); });
        PlainClient client(listener.port());
        int answered = 0;
        for (int i = 0; i < 100; ++i) {
            const auto answer = client.post("/Client/GetTitleData", "{}");
            answered += answer && answer->status == 200;
        }
        EXPECT_EQ(answered, 100);
        listener.stop();
        serving.join();
    }
    for (auto& answerer : answerers) {
        answerer.join();
    }
}

} // namespace
