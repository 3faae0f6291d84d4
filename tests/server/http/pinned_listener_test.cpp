// A listener on several io_contexts, each run by one thread: connections are spread over the
// threads, each connection is served by one thread only (its later answers included), a full
// listener closes a waiting connection of another thread to make room, and stop() ends every
// thread, those that never had a connection among them.
#include "listener_fixture.h"
#include "test_http_client.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using backend_service::ApiAnswerSink;
using backend_service::ApiRequest;
using backend_service::ListenerOptions;
using server_test::ListenerFixture;
using server_test::PlainClient;

// `contexts` io_contexts with a thread each. The handler notes the thread each route ran on;
// "Client/Later" is answered from a thread of its own.
class PinnedService {
public:
    explicit PinnedService(int contexts, ListenerOptions options = {}) {
        std::vector<boost::asio::io_context*> pinned;
        for (int i = 0; i < contexts; ++i) {
            contexts_.push_back(std::make_unique<boost::asio::io_context>(1));
            pinned.push_back(contexts_.back().get());
        }
        listener_ = std::make_unique<backend_service::HttpListener>(
            pinned, options,
            [this](ApiRequest request, ApiAnswerSink done) {
                const std::lock_guard lock(mutex_);
                threads_of_[request.route].insert(std::this_thread::get_id());
                if (request.route != "Client/Later") {
                    done(ListenerFixture::echo(request));
                    return;
                }
                answerers_.emplace_back([request = std::move(request), done = std::move(done)] {
                    done(ListenerFixture::echo(request));
                });
            },
            nullptr, [](const std::string&) {});
        for (const auto& io : contexts_) {
            serving_.emplace_back([&io = *io] { io.run(); });
        }
    }

    ~PinnedService() { stop(); }

    void stop() {
        listener_->stop();
        for (auto& thread : serving_) {
            thread.join();
        }
        serving_.clear();
        const std::lock_guard lock(mutex_);
        for (auto& thread : answerers_) {
            thread.join();
        }
        answerers_.clear();
    }

    std::uint16_t port() const { return listener_->port(); }

    std::set<std::thread::id> threads_of(const std::string& route) {
        const std::lock_guard lock(mutex_);
        return threads_of_[route];
    }

private:
    std::vector<std::unique_ptr<boost::asio::io_context>> contexts_;
    std::unique_ptr<backend_service::HttpListener> listener_;
    std::vector<std::thread> serving_;
    std::mutex mutex_;
    std::map<std::string, std::set<std::thread::id>> threads_of_;
    std::vector<std::thread> answerers_;
};

TEST(PinnedListener, ConnectionsAreSpreadOverTheThreadsAndEachStaysOnItsOwn) {
    PinnedService service(3);
    std::vector<std::unique_ptr<PlainClient>> clients;
    for (int i = 0; i < 6; ++i) {
        clients.push_back(std::make_unique<PlainClient>(service.port()));
        ASSERT_TRUE(clients.back()->post("/Client/C" + std::to_string(i), "{}")) << i;
    }
    // Several requests each, the clients' turns interleaved, one of them answered later.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6; ++i) {
            const std::string route =
                round == 1 && i == 0 ? "/Client/Later" : "/Client/C" + std::to_string(i);
            const auto answer = clients[i]->post(route, "{}");
            ASSERT_TRUE(answer && answer->status == 200) << i;
        }
    }
    std::map<std::thread::id, int> connections_per_thread;
    for (int i = 0; i < 6; ++i) {
        const auto threads = service.threads_of("Client/C" + std::to_string(i));
        ASSERT_EQ(threads.size(), 1u) << "connection " << i << " was served by several threads";
        ++connections_per_thread[*threads.begin()];
    }
    EXPECT_EQ(connections_per_thread.size(), 3u);
    for (const auto& [thread, connections] : connections_per_thread) {
        EXPECT_EQ(connections, 2);
    }
    // The answer given later on another thread did not move its connection.
    EXPECT_EQ(service.threads_of("Client/Later"), service.threads_of("Client/C0"));
}

TEST(PinnedListener, AFullListenerClosesAWaitingConnectionOfAnotherThreadForANewcomer) {
    ListenerOptions options;
    options.max_connections = 1;
    PinnedService service(2, options);
    PlainClient waiting(service.port());
    ASSERT_TRUE(waiting.post("/Client/First", "{}"));
    PlainClient newcomer(service.port()); // on the other thread
    const auto answer = newcomer.post("/Client/Second", "{}");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(waiting.closed_by_service());
    EXPECT_NE(service.threads_of("Client/First"), service.threads_of("Client/Second"));
}

TEST(PinnedListener, StopEndsEveryThreadThoseWithoutConnectionsAmongThem) {
    PinnedService service(4);
    PlainClient idle(service.port());
    ASSERT_TRUE(idle.post("/Client/GetTitleData", "{}"));
    service.stop(); // joins all four threads: three never had a connection
    EXPECT_TRUE(idle.closed_by_service());
}

} // namespace
