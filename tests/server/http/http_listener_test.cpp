// The HTTP listener over loopback with a fake route handler: what reaches the handler, what is
// refused before it, keep-alive, time-outs, stopping, and the request log.
#include "listener_fixture.h"
#include "test_http_client.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using backend_service::ApiRequest;
using backend_service::ApiResponse;
using backend_service::ListenerOptions;
using server_test::ListenerFixture;
using server_test::PlainClient;
namespace http = boost::beast::http;

// Sends real HTTP to a listener and compares what the client got back with what the handler
// recorded. An accepted request shows up in both places, while a refused one must give the error
// wrapper and leave no trace in requests(). Where a refusal or time-out ends the connection,
// closed_by_service() checks that as well. Log lines are read from the fixture after the answers
// have arrived. The last two tests build a listener directly, because there the constructor itself
// has to fail.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every refusal is the service's error wrapper, as JSON.
void expect_wrapper(const server_test::Answer& answer, int status, const std::string& error) {
    // These are expectations rather than assertions, so one wrong answer reports all its bad
    // fields, each with the body.
    EXPECT_EQ(answer.status, status) << answer.body;
    EXPECT_EQ(answer.content_type, "application/json");
    const auto body = answer.json();
    EXPECT_EQ(body["code"], status) << answer.body;
    EXPECT_EQ(body["error"], error) << answer.body;
    EXPECT_TRUE(body["status"].is_string()) << answer.body;
    EXPECT_TRUE(body["errorCode"].is_number_integer()) << answer.body;
    EXPECT_TRUE(body["errorMessage"].is_string()) << answer.body;
}

TEST(HttpListener, ApiRoutesReachTheHandlerWithHeadersAndBodyAndWithoutTheQuery) {
    ListenerFixture service;
    PlainClient client(service.port());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/Client/LoginWithCustomID?sdk=cpp&x=1", "Client/LoginWithCustomID"},
        {"/Admin/SetTitleData", "Admin/SetTitleData"},
        {"/Server/GetUserData#part", "Server/GetUserData"},
    };
    // One client sends the cases in turn and waits for each answer, so the recorded requests are
    // in the same order as the cases.
    for (const auto& [target, route] : cases) {
        const auto answer =
            client.post(target, R"({"CustomId":"abc"})",
                        {{"X-Authorization", "ticket-1"}, {"X-SecretKey", "key-1"}});
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->content_type, "application/json");
        // The handler puts the route it was given into its answer. "/Server/GetUserData#part" must
        // come back as "Server/GetUserData", without the leading slash and the fragment.
        EXPECT_EQ(answer->json()["data"]["route"], route);
    }
    const auto requests = service.requests();
    // Stops the test if a request is missing, because the lines below index into the record.
    ASSERT_EQ(requests.size(), cases.size());
    EXPECT_EQ(requests[0].route, "Client/LoginWithCustomID");
    EXPECT_EQ(requests[0].body, R"({"CustomId":"abc"})");
    EXPECT_EQ(requests[0].authorization, "ticket-1");
    EXPECT_EQ(requests[0].secret_key, "key-1");
}

TEST(HttpListener, AbsentHeadersReachTheHandlerEmpty) {
    ListenerFixture service;
    PlainClient client(service.port());
    ASSERT_TRUE(client.post("/Client/GetTitleData", "{}"));
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].authorization, "");
    EXPECT_EQ(requests[0].secret_key, "");
}

TEST(HttpListener, OtherMethodsAndPathsAreRefusedWithTheWrapperAndNeverReachTheHandler) {
    struct Case {
        http::verb method;
        std::string target;
        int status;
        std::string error;
    };
    // The first three have a good path and a wrong method, which gives 405. The others are POSTs
    // whose path is not a known group followed by exactly one name, which gives 404; the last
    // shows that the group is case-sensitive.
    const std::vector<Case> cases = {
        {http::verb::get, "/Client/GetTitleData", 405, "InvalidRequest"},
        {http::verb::put, "/Client/GetTitleData", 405, "InvalidRequest"},
        {http::verb::delete_, "/Admin/SetTitleData", 405, "InvalidRequest"},
        {http::verb::post, "/", 404, "APINotFound"},
        {http::verb::post, "/Client/", 404, "APINotFound"},
        {http::verb::post, "/Client", 404, "APINotFound"},
        {http::verb::post, "/Client/A/B", 404, "APINotFound"},
        {http::verb::post, "/Other/GetTitleData", 404, "APINotFound"},
        {http::verb::post, "/client/GetTitleData", 404, "APINotFound"},
    };
    ListenerFixture service;
    PlainClient client(service.port());
    // The cases share one client, so each one after the first also shows that the refusal before
    // it left the connection in working order.
    for (const auto& c : cases) {
        ASSERT_TRUE(client.send(c.method, c.target, "{}")) << c.target;
        const auto answer = client.receive();
        ASSERT_TRUE(answer) << c.target;
        SCOPED_TRACE(c.target);
        expect_wrapper(*answer, c.status, c.error);
        EXPECT_TRUE(answer->keep_alive) << "a refused request leaves the connection usable";
        // The answer must not repeat what the client sent, neither its path nor its method.
        for (const std::string echoed : {"GetTitleData", "SetTitleData", "A/B", "GET", "PUT"}) {
            EXPECT_EQ(answer->body.find(echoed), std::string::npos)
                << "the answer repeats " << echoed;
        }
    }
    EXPECT_TRUE(service.requests().empty());
}

TEST(HttpListener, KeepAliveServesSeveralRequestsOnOneConnection) {
    ListenerFixture service;
    PlainClient client(service.port());
    for (int i = 0; i < 5; ++i) {
        const auto answer = client.post("/Client/GetTitleData", "{}");
        ASSERT_TRUE(answer) << "request " << i << ": " << client.last_error().message();
        EXPECT_EQ(answer->status, 200);
        EXPECT_TRUE(answer->keep_alive);
    }
    EXPECT_EQ(service.requests().size(), 5u);
}

TEST(HttpListener, ARequestThatAsksToCloseIsAnsweredAndThenClosed) {
    ListenerFixture service;
    PlainClient client(service.port());
    const auto answer = client.post("/Client/GetTitleData", "{}", {{"Connection", "close"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_FALSE(answer->keep_alive);
    EXPECT_TRUE(client.closed_by_service());
}

TEST(HttpListener, OversizedBodiesAreRefusedWith413AndTheConnectionClosed) {
    ListenerOptions options;
    options.body_limit = 1024;
    ListenerFixture service(options);
    // At 64 times the limit, the body is far too large however the listener reads it.
    const std::string big(64 * 1024, 'x');

    {
        SCOPED_TRACE("declared length");
        PlainClient client(service.port());
        const auto answer = client.post("/Client/UpdateUserData", big);
        ASSERT_TRUE(answer) << client.last_error().message();
        expect_wrapper(*answer, 413, "BodyTooLarge");
        // The rest of the refused body may still be on its way and would be read as the start of
        // the next request, so this connection cannot be kept alive.
        EXPECT_FALSE(answer->keep_alive);
        EXPECT_TRUE(client.closed_by_service());
    }
    {
        SCOPED_TRACE("chunked");
        PlainClient client(service.port());
        // Version 11 is HTTP/1.1, which the chunked encoding below needs.
        http::request<http::string_body> request{http::verb::post, "/Client/UpdateUserData", 11};
        request.set(http::field::host, "localhost");
        request.body() = big;
        // A chunked request declares no length, so the limit can be enforced only by counting the
        // body as it arrives, not from the head as in the case above.
        request.chunked(true);
        ASSERT_TRUE(client.write(request));
        const auto answer = client.receive();
        ASSERT_TRUE(answer) << client.last_error().message();
        expect_wrapper(*answer, 413, "BodyTooLarge");
        EXPECT_TRUE(client.closed_by_service());
    }
    {
        SCOPED_TRACE("exactly the limit is accepted");
        PlainClient client(service.port());
        const auto answer = client.post("/Client/UpdateUserData", std::string(1024, 'y'));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }
    const auto requests = service.requests();
    // Neither oversized body may reach the handler, so the single request recorded is the one of
    // 1024 bytes.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body.size(), 1024u);
}

TEST(HttpListener, AClientThatExpectsContinueIsToldToGoOn) {
    ListenerFixture service;
    PlainClient client(service.port());
    const std::string body = R"({"Data":{"a":"b"}})";
    // Sends the head alone and holds the body back. A listener that waited for the body before
    // answering would leave both sides waiting for each other.
    ASSERT_TRUE(client.write_raw("POST /Client/UpdateUserData HTTP/1.1\r\nHost: localhost\r\n"
                                 "Content-Type: application/json\r\nExpect: 100-continue\r\n"
                                 "Content-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n"));
    const auto go_on = client.receive();
    ASSERT_TRUE(go_on);
    EXPECT_EQ(go_on->status, 100);
    ASSERT_TRUE(client.write_raw(body));
    // The interim 100 was returned like any other answer, so the final one takes a second
    // receive().
    const auto answer = client.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].body, body);
}

TEST(HttpListener, MalformedHttpIsAnsweredWithTheWrapperAndClosed) {
    ListenerFixture service;
    // The first head has a length that is not a number; the second is well formed but carries a 10
    // KiB value, past the 8 KiB allowed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"bad length", "POST /Client/GetTitleData HTTP/1.1\r\nContent-Length: x\r\n\r\n"},
        {"header over 8 KiB", "POST /Client/GetTitleData HTTP/1.1\r\nX-Padding: " +
                                  std::string(10 * 1024, 'p') + "\r\n\r\n"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Each case needs a connection of its own, since the listener closes it after a head it
        // cannot parse.
        PlainClient client(service.port());
        ASSERT_TRUE(client.write_raw(bytes));
        const auto answer = client.receive();
        ASSERT_TRUE(answer) << client.last_error().message();
        expect_wrapper(*answer, 400, "InvalidRequest");
        EXPECT_TRUE(client.closed_by_service());
    }
    EXPECT_TRUE(service.requests().empty());
}

TEST(HttpListener, AHandlerExceptionAnswers500AndIsLoggedWithoutTheBody) {
    // This handler replaces the fixture's usual one and throws for every request, so both posts
    // below fail inside the route.
    ListenerFixture service({}, nullptr, [](const ApiRequest&) -> ApiResponse {
        throw std::runtime_error("database is locked");
    });
    PlainClient client(service.port());
    const auto answer = client.post("/Client/UpdateUserData", R"({"Data":{"pin":"body-secret"}})");
    ASSERT_TRUE(answer);
    expect_wrapper(*answer, 500, "InternalServerError");
    EXPECT_FALSE(contains(answer->body, "database is locked")) << "internals stay in the log";
    // The connection survives a failed route.
    const auto again = client.post("/Client/UpdateUserData", "{}");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 500);

    const auto log = service.log_of(4); // two failures, two request lines
    bool reported = false;
    for (const auto& line : log) {
        // Both parts have to be in the same line, so that the error can be tied to the request
        // that caused it.
        reported = reported || (contains(line, "/Client/UpdateUserData") &&
                                contains(line, "database is locked"));
        EXPECT_FALSE(contains(line, "body-secret")) << line;
    }
    EXPECT_TRUE(reported);
}

TEST(HttpListener, LogsOneLinePerRequestWithoutHeaderValuesQueryOrBody) {
    ListenerFixture service;
    PlainClient client(service.port());
    // The query, the body and the two headers each carry a different marked word, so a leaked one
    // tells where it came from.
    ASSERT_TRUE(client.post("/Client/LoginWithCustomID?token=query-secret",
                            "{\"p\":\"body-secret\"}",
                            {{"X-Authorization", "ticket-secret"}, {"X-SecretKey", "key-secret"}}));
    // This one is refused before the handler, which shows that refusals are logged too.
    ASSERT_TRUE(client.send(http::verb::get, "/Client/GetTitleData", ""));
    ASSERT_TRUE(client.receive());

    const auto log = service.log_of(2);
    ASSERT_EQ(log.size(), 2u);
    // The status follows the path directly, so this match also fails if the query was logged
    // between them.
    EXPECT_TRUE(contains(log[0], "POST /Client/LoginWithCustomID 200 ")) << log[0];
    EXPECT_TRUE(contains(log[0], " ms")) << log[0];
    EXPECT_TRUE(contains(log[1], "GET /Client/GetTitleData 405 ")) << log[1];
    for (const auto& line : log) {
        for (const char* secret : {"query-secret", "body-secret", "ticket-secret", "key-secret"}) {
            EXPECT_FALSE(contains(line, secret)) << line;
        }
    }
}

TEST(HttpListener, SilentAndSlowClientsAreCutOff) {
    ListenerOptions options;
    // All three time-outs are short, so the test need not know which of them ends each case and
    // still finishes quickly.
    options.head_timeout = std::chrono::milliseconds(200);
    options.idle_timeout = std::chrono::milliseconds(200);
    options.request_timeout = std::chrono::milliseconds(200);
    ListenerFixture service(options);
    {
        SCOPED_TRACE("a new connection that says nothing");
        PlainClient client(service.port());
        EXPECT_TRUE(client.closed_by_service());
    }
    {
        SCOPED_TRACE("a kept-alive connection that goes quiet");
        PlainClient client(service.port());
        ASSERT_TRUE(client.post("/Client/GetTitleData", "{}"));
        EXPECT_TRUE(client.closed_by_service());
    }
    {
        SCOPED_TRACE("a header that never ends");
        PlainClient client(service.port());
        ASSERT_TRUE(client.write_raw("POST /Client/GetTitleData HTTP/1.1\r\nHost: local"));
        EXPECT_TRUE(client.closed_by_service());
    }
    // Only the kept-alive client sent a whole request. The head that was cut off must not reach
    // the handler.
    EXPECT_EQ(service.requests().size(), 1u);
}

TEST(HttpListener, StoppingEndsOpenKeepAliveConnectionsAndTheServingThreads) {
    ListenerFixture service;
    PlainClient idle(service.port());
    ASSERT_TRUE(idle.post("/Client/GetTitleData", "{}"));
    // The first client has been answered and may send another request, while this one has sent
    // nothing. Stopping has to end both kinds of waiting, or the join would hang.
    PlainClient fresh(service.port());
    service.stop(); // joins the threads: returns only when every connection has ended
    EXPECT_TRUE(idle.closed_by_service());
    EXPECT_TRUE(fresh.closed_by_service());
}

TEST(HttpListener, PortZeroPicksAFreePortAndABusyPortIsNamed) {
    ListenerFixture first;
    EXPECT_NE(first.port(), 0);
    boost::asio::io_context io;
    ListenerOptions options;
    // Only the port is set, so the host in the expected message is the default one.
    options.port = first.port();
    try {
        // The io_context is never run. The port is bound in the constructor, so a busy one is
        // reported here as an exception and not later while serving.
        backend_service::HttpListener second(io, options, ListenerFixture::echo, nullptr, {});
        FAIL() << "a second listener bound a busy port";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(contains(error.what(), "127.0.0.1:" + std::to_string(first.port())))
            << error.what();
    }
}

TEST(HttpListener, AHostThatIsNotAnAddressIsRefused) {
    boost::asio::io_context io;
    ListenerOptions options;
    // The .invalid domain is reserved and never resolves, so the outcome does not depend on the
    // name service of the machine running the test.
    options.host = "example.invalid";
    EXPECT_THROW(backend_service::HttpListener(io, options, ListenerFixture::echo, nullptr, {}),
                 std::runtime_error);
}

} // namespace
