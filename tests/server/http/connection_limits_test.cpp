// No one can take all the listener's connections: silent sockets are closed once the head
// time-out passes, one address holds only its share, a full listener closes the connection that
// has waited longest for a request to make room, and a connection the listener has no room for
// is answered 503 in the error wrapper instead of vanishing. Client addresses other than
// 127.0.0.1 are other loopback addresses (127.0.0.2, ...), which Linux routes to the same host.
#include "listener_fixture.h"
#include "test_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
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

// How a connection holds its place when a newcomer finds the listener full.
enum class Holding {
    Silent, // connected and said nothing
    Idle,   // had a request answered and waits for its next
    Again,  // an idle one that has another request answered
    Busy,   // sent a request head whose body has not come yet
};

struct Step {
    Holding holding;
    std::string name;
    std::string from = "127.0.0.1";
};

struct FullListenerCase {
    std::string title;
    std::vector<Step> steps;
    std::string newcomer_from;
    std::string evicted; // empty: the newcomer is answered 503
    std::size_t max_connections_per_address = 4;
};

constexpr auto kBusyHead = "POST /Client/GetTitleData HTTP/1.1\r\nHost: localhost\r\n"
                           "Content-Length: 2\r\n\r\n";

TEST(ConnectionLimits, AFullListenerClosesTheLongestWaitingConnectionForANewcomerOr503sIt) {
    const std::vector<FullListenerCase> cases = {
        {"idle kept-alive ones, the oldest goes",
         {{Holding::Idle, "a"}, {Holding::Idle, "b"}, {Holding::Idle, "c"}},
         "127.0.0.1",
         "a"},
        {"silent ones, the oldest goes",
         {{Holding::Silent, "a"}, {Holding::Silent, "b"}, {Holding::Silent, "c"}},
         "127.0.0.1",
         "a"},
        {"a silent one waited longer than an idle one",
         {{Holding::Silent, "a"}, {Holding::Idle, "b"}, {Holding::Idle, "c"}},
         "127.0.0.1",
         "a"},
        {"a request again puts an idle one last",
         {{Holding::Idle, "a"},
          {Holding::Idle, "b"},
          {Holding::Silent, "c"},
          {Holding::Again, "a"}},
         "127.0.0.1",
         "b"},
        {"one mid-request is never closed, however old",
         {{Holding::Busy, "a"}, {Holding::Busy, "b"}, {Holding::Idle, "c"}},
         "127.0.0.1",
         "c"},
        {"every place mid-request: 503",
         {{Holding::Busy, "a"}, {Holding::Busy, "b"}, {Holding::Busy, "c"}},
         "127.0.0.1",
         ""},
        {"an address past its share makes no room",
         {{Holding::Idle, "a", "127.0.0.2"},
          {Holding::Idle, "b", "127.0.0.2"},
          {Holding::Idle, "c", "127.0.0.3"}},
         "127.0.0.2",
         "",
         2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.title);
        ListenerOptions options;
        options.max_connections = 3;
        options.max_connections_per_address = test.max_connections_per_address;
        ListenerFixture service(options);
        std::map<std::string, std::unique_ptr<PlainClient>> clients;
        std::map<std::string, Holding> holdings;
        for (const Step& step : test.steps) {
            auto& client = clients[step.name];
            if (!client) {
                client = std::make_unique<PlainClient>(service.port(), step.from);
            }
            holdings[step.name] = step.holding;
            if (step.holding == Holding::Busy) {
                ASSERT_TRUE(client->write_raw(kBusyHead));
            }
            if (step.holding == Holding::Idle || step.holding == Holding::Again) {
                const auto answer = client->post("/Client/GetTitleData", "{}");
                ASSERT_TRUE(answer && answer->status == 200) << step.name;
            }
            // The listener counts a connection, reads a head or begins to wait a moment after
            // the client has sent or seen it; let it, so that the order is the steps'.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }

        PlainClient newcomer(service.port(), test.newcomer_from);
        const auto answer = newcomer.post("/Client/GetTitleData", "{}");
        if (test.evicted.empty()) {
            expect_service_unavailable(answer);
        } else {
            ASSERT_TRUE(answer) << "the newcomer's connection was closed without an answer";
            EXPECT_EQ(answer->status, 200) << answer->body;
            EXPECT_TRUE(clients[test.evicted]->closed_by_service());
        }
        // Every other connection kept its place and is served.
        for (auto& [name, client] : clients) {
            if (name == test.evicted) {
                continue;
            }
            const auto served = holdings[name] == Holding::Busy
                                    ? (client->write_raw("{}") ? client->receive() : std::nullopt)
                                    : client->post("/Client/GetTitleData", "{}");
            ASSERT_TRUE(served) << name << " was closed";
            EXPECT_EQ(served->status, 200) << name;
        }
    }
}

TEST(ConnectionLimits, AFullListenerWarnsAndServesANewcomerOnceARequestHasBeenAnswered) {
    ListenerOptions options;
    options.max_connections = 2;
    ListenerFixture service(options);
    std::vector<std::unique_ptr<PlainClient>> busy;
    for (int i = 0; i < 2; ++i) {
        busy.push_back(std::make_unique<PlainClient>(service.port()));
        ASSERT_TRUE(busy.back()->write_raw(kBusyHead));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    PlainClient over(service.port());
    expect_service_unavailable(over.post("/Client/GetTitleData", "{}"));
    EXPECT_TRUE(over.closed_by_service());

    // Answered, the first waits for its next request and makes room.
    ASSERT_TRUE(busy.front()->write_raw("{}"));
    ASSERT_TRUE(busy.front()->receive());
    const auto answer = answer_once_there_is_room(service);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(busy.front()->closed_by_service());

    bool refused = false;
    bool made_room = false;
    for (const std::string& line : service.log()) {
        refused = refused || line.find("warning: refusing a connection") != std::string::npos;
        made_room = made_room || line.find("to make room") != std::string::npos;
    }
    EXPECT_TRUE(refused) << "the operator learns that the service is full";
    EXPECT_TRUE(made_room) << "the operator learns that connections are closed to make room";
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
