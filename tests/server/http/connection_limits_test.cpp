// No one can take all the listener's connections: silent sockets are closed once the head
// time-out passes, one address holds only its share, and a connection the listener has no room
// for is answered 503 in the error wrapper instead of vanishing. Client addresses other than
// 127.0.0.1 are other loopback addresses (127.0.0.2, ...), which Linux routes to the same host.
#include "listener_fixture.h"
#include "test_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using backend_service::ListenerOptions;
using server_test::ListenerFixture;
using server_test::PlainClient;

constexpr auto kDeadline = std::chrono::seconds(20);

void expect_service_unavailable(const std::optional<server_test::Answer>& answer) {
    ASSERT_TRUE(answer) << "the connection was closed without an answer";
    EXPECT_EQ(answer->status, 503) << answer->body;
    EXPECT_FALSE(answer->keep_alive);
    const auto body = answer->json();
    EXPECT_EQ(body["code"], 503) << answer->body;
    EXPECT_EQ(body["status"], "ServiceUnavailable") << answer->body;
    EXPECT_EQ(body["error"], "ServiceUnavailable") << answer->body;
    EXPECT_EQ(body["errorCode"], 1123) << answer->body;
    EXPECT_TRUE(body["errorMessage"].is_string()) << answer->body;
}

// Connections that each had one request answered, so that the listener has counted them.
std::vector<std::unique_ptr<PlainClient>> served_clients(const ListenerFixture& service, int count,
                                                         const std::string& from) {
    std::vector<std::unique_ptr<PlainClient>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<PlainClient>(service.port(), from));
        const auto answer = clients.back()->post("/Client/GetTitleData", "{}");
        EXPECT_TRUE(answer && answer->status == 200) << "client " << i << " from " << from;
    }
    return clients;
}

// A fresh connection's answer once room has been made, which the listener learns of a moment
// after the client sees its connection end.
std::optional<server_test::Answer> answer_once_there_is_room(const ListenerFixture& service) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (true) {
        PlainClient client(service.port());
        auto answer = client.post("/Client/GetTitleData", "{}");
        if (!answer || answer->status != 503 || std::chrono::steady_clock::now() > deadline) {
            return answer;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(ConnectionLimits, SilentSocketsFromOneAddressLeaveRoomForOthersAndAreClosedAfterTheHead) {
    ListenerOptions options;
    options.max_connections = 8;
    options.max_connections_per_address = 4;
    options.head_timeout = std::chrono::milliseconds(300);
    ListenerFixture service(options);

    std::vector<std::unique_ptr<PlainClient>> silent;
    for (int i = 0; i < 10; ++i) {
        silent.push_back(std::make_unique<PlainClient>(service.port(), "127.0.0.2"));
    }
    PlainClient honest(service.port());
    const auto answer = honest.post("/Client/GetTitleData", "{}");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);

    // Four were let in and are closed at the head time-out without a word; the six past the
    // address's share were told why.
    int refused = 0;
    int closed = 0;
    for (auto& client : silent) {
        if (const auto refusal = client->receive()) {
            expect_service_unavailable(refusal);
            ++refused;
            EXPECT_TRUE(client->closed_by_service());
        } else {
            ++closed;
        }
    }
    EXPECT_EQ(refused, 6);
    EXPECT_EQ(closed, 4);
    EXPECT_EQ(service.requests().size(), 1u);

    const auto after = answer_once_there_is_room(service);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}

TEST(ConnectionLimits, OneAddressPastItsShareIsAnswered503WhileOthersAreServed) {
    ListenerOptions options;
    options.max_connections = 8;
    options.max_connections_per_address = 3;
    ListenerFixture service(options);
    const auto kept = served_clients(service, 3, "127.0.0.2");

    PlainClient over(service.port(), "127.0.0.2");
    expect_service_unavailable(over.post("/Client/GetTitleData", "{}"));
    EXPECT_TRUE(over.closed_by_service());

    PlainClient other(service.port(), "127.0.0.3");
    const auto answer = other.post("/Client/GetTitleData", "{}");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(service.requests().size(), 4u) << "the refused request never reached the routes";
}

TEST(ConnectionLimits, AFullListenerAnswers503WithTheWrapperAndServesAgainOnceThereIsRoom) {
    ListenerOptions options;
    options.max_connections = 3;
    ListenerFixture service(options);
    auto kept = served_clients(service, 3, "127.0.0.1");

    PlainClient over(service.port());
    expect_service_unavailable(over.post("/Client/GetTitleData", "{}"));
    EXPECT_TRUE(over.closed_by_service());
    bool warned = false;
    for (const std::string& line : service.log()) {
        warned = warned || line.find("warning: refusing a connection") != std::string::npos;
    }
    EXPECT_TRUE(warned) << "the operator learns that the service is full";

    kept.pop_back();
    const auto answer = answer_once_there_is_room(service);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

TEST(ConnectionLimits, ANearlyFullListenerClosesIdleKeptAliveConnectionsAfterTheHeadTimeout) {
    ListenerOptions options;
    options.max_connections = 4;
    options.head_timeout = std::chrono::milliseconds(200);
    options.idle_timeout = std::chrono::minutes(2);
    ListenerFixture service(options);
    // The first waits while the listener is a quarter full, the fourth while it is full.
    auto clients = served_clients(service, 4, "127.0.0.1");
    EXPECT_TRUE(clients.back()->closed_by_service());
    const auto answer = clients.front()->post("/Client/GetTitleData", "{}");
    ASSERT_TRUE(answer) << "a connection that began to wait while there was room keeps its time";
    EXPECT_EQ(answer->status, 200);
}

} // namespace
