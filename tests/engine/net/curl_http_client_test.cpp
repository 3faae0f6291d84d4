// The libcurl client against a loopback server: answers of any status, what reaches the server,
// requests that get no answer, one callback per request, callbacks that send, cancelling.
#include "engine/net/curl_http_client.h"

#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackAnswer;
using testing_support::LoopbackHttpServer;
using testing_support::ReceivedRequest;
using testing_support::RefusingLoopbackPort;

// Everything the callbacks of one request reported.
struct Outcome {
    // Counters rather than flags, so a second callback for the same request shows up as 2 instead
    // of passing unnoticed.
    int results = 0;
    int errors = 0;
    engine::HttpResponse response;
    std::string error_message;
};

// Both callbacks hold `outcome` by reference, so it has to stay at the same address until the
// request has reported or the client is gone. Callers that keep outcomes in a vector give it its
// full size before the first send, since growing it would move the elements.
void send_recorded(engine::HttpClient& client, engine::HttpRequest request, Outcome& outcome) {
    client.send(
        std::move(request),
        [&outcome](engine::HttpResponse response) {
            ++outcome.results;
            outcome.response = std::move(response);
        },
        [&outcome](engine::HttpFailure failure) {
            ++outcome.errors;
            outcome.error_message = std::move(failure.message);
        });
}

// Sets no headers. The "application/json" that a plain POST is later seen to carry therefore comes
// from the client's own default.
engine::HttpRequest request_to(std::string url, std::string method = "POST",
                               std::string body = "{}") {
    engine::HttpRequest request;
    request.url = std::move(url);
    request.method = std::move(method);
    request.body = std::move(body);
    return request;
}

// Polls the client until `done` holds, for up to 10 s of wall time; false when time ran out.
bool poll_until(engine::HttpClient& client, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The condition is tested before the clock and before a poll: if `done` already holds, the
    // client is not polled at all, and success reached on the last poll still counts after the
    // deadline.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool poll_until_idle(engine::HttpClient& client) {
    // A request has left the count by the time its callback runs, and a callback that sends raises
    // the count again before the poll returns. A chain of requests is therefore waited for as a
    // whole.
    return poll_until(client, [&] { return client.in_flight() == 0; });
}

// Gives the first match on the whole target, query included, or null. The pointer leads into the
// caller's vector, so that vector must outlive it and stay unchanged.
const ReceivedRequest* find_request(const std::vector<ReceivedRequest>& requests,
                                    const std::string& target) {
    for (const auto& request : requests) {
        if (request.target == target) {
            return &request;
        }
    }
    return nullptr;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // As a fixture member the server outlives the locals of a test body, so a client goes away
    // before the server it talks to.
    LoopbackHttpServer server;
};

TEST_F(CurlHttpClientTest, AnswersOfAnyStatusArriveAsResultsWithTheirBody) {
    struct Case {
        std::string path;
        unsigned status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/ok", 200, R"({"ok":true})"},
        {"/rejected", 400, R"({"error":"bad ticket"})"},
        {"/broken", 500, "oops"},
        {"/nothing-here", 404, ""},
    };
    for (const auto& c : cases) {
        // This path is left unregistered on purpose: the 404 with an empty body is the server's
        // own reply to a target it has no answer for.
        if (c.path != "/nothing-here") {
            server.answer(c.path, {c.status, c.body, 0ms});
        }
    }

    engine::CurlHttpClient client;
    std::vector<Outcome> outcomes(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        send_recorded(client, request_to(server.url(cases[i].path)), outcomes[i]);
    }
    ASSERT_TRUE(poll_until_idle(client));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(outcomes[i].results, 1);
        // A 400, 404 or 500 is still an answer. The error callback is kept for requests that got
        // none.
        EXPECT_EQ(outcomes[i].errors, 0);
        EXPECT_EQ(outcomes[i].response.status, static_cast<long>(cases[i].status));
        EXPECT_EQ(outcomes[i].response.body, cases[i].body);
    }
}

TEST_F(CurlHttpClientTest, MethodHeadersAndBodyReachTheServer) {
    engine::CurlHttpClient client;
    Outcome posted;
    Outcome got;
    Outcome put;

    auto post = request_to(server.url("/post?x=1"), "POST", R"({"name":"Rosa"})");
    // The empty header needs care in the client: libcurl reads "Name:" with nothing after it as an
    // order to leave that header out, and sends an empty one for the form "Name;".
    post.headers = {{"X-Client-Version", "1.2.3"}, {"X-Empty", ""}};
    send_recorded(client, std::move(post), posted);

    auto get = request_to(server.url("/get"), "GET", "");
    // Spelled in lower case because header names ignore case: the client has to recognise this as
    // Content-Type and let it replace its default. A case-sensitive check would send both.
    get.headers = {{"content-type", "text/plain"}};
    send_recorded(client, std::move(get), got);

    // Large enough to arrive in many pieces and to tempt curl into waiting for "100 Continue".
    const std::string large_body(1536 * 1024, 'z');
    send_recorded(client, request_to(server.url("/put"), "PUT", large_body), put);

    ASSERT_TRUE(poll_until_idle(client));
    // A copy of its own, taken once nothing is in flight. The three pointers found below lead into
    // it.
    const auto requests = server.requests();

    const ReceivedRequest* received_post = find_request(requests, "/post?x=1");
    ASSERT_NE(received_post, nullptr);
    EXPECT_EQ(received_post->method, "POST");
    EXPECT_EQ(received_post->body, R"({"name":"Rosa"})");
    EXPECT_EQ(received_post->header("X-Client-Version"), "1.2.3");
    // Counted, because an empty value leaves nothing to compare: the header has to be present
    // once.
    EXPECT_EQ(received_post->header_count("X-Empty"), 1u);
    EXPECT_EQ(received_post->header("Content-Type"), "application/json");

    const ReceivedRequest* received_get = find_request(requests, "/get");
    ASSERT_NE(received_get, nullptr);
    EXPECT_EQ(received_get->method, "GET");
    EXPECT_EQ(received_get->body, "");
    EXPECT_EQ(received_get->header_count("Content-Type"), 1u);
    EXPECT_EQ(received_get->header("Content-Type"), "text/plain");

    const ReceivedRequest* received_put = find_request(requests, "/put");
    ASSERT_NE(received_put, nullptr);
    EXPECT_EQ(received_put->method, "PUT");
    EXPECT_EQ(received_put->body, large_body);
    // With an Expect header, curl holds the body back until the server sends an interim answer or
    // a wait runs out, which would delay each large upload.
    EXPECT_EQ(received_put->header_count("Expect"), 0u);
}

TEST_F(CurlHttpClientTest, RequestsWithNoAnswerEndInOneErrorThatNamesWhereButNotWhat) {
    const RefusingLoopbackPort refusing;
    const std::string server_port = std::to_string(server.port());
    struct Case {
        std::string name;
        std::string url;
        std::string where;
    };
    // Three different ways to fail: nobody accepts the connection, the TLS handshake meets a
    // server that speaks plain HTTP, and the scheme is not HTTP at all. The last two point at a
    // live port, so a failure there is not a refused connection.
    const std::vector<Case> cases = {
        {"refused", refusing.url("/login"), "127.0.0.1:" + std::to_string(refusing.port())},
        {"TLS to a plain server", "https://127.0.0.1:" + server_port + "/login",
         "127.0.0.1:" + server_port},
        {"not HTTP", "ftp://127.0.0.1:" + server_port + "/login", "127.0.0.1:" + server_port},
    };

    engine::CurlHttpClient client;
    std::vector<Outcome> outcomes(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto request = request_to(cases[i].url, "POST", R"({"password":"body-secret"})");
        // Header and body both carry the word "secret", so the single search at the end covers a
        // leak of either one into the message.
        request.headers = {{"Authorization", "Bearer header-secret"}};
        send_recorded(client, std::move(request), outcomes[i]);
    }
    ASSERT_TRUE(poll_until_idle(client));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(outcomes[i].errors, 1);
        EXPECT_EQ(outcomes[i].results, 0);
        const std::string& message = outcomes[i].error_message;
        // The host and port must appear, so that a log line tells which server failed. If they
        // take 14 characters, the size check that follows asks for a message of at least 18.
        EXPECT_NE(message.find(cases[i].where), std::string::npos) << message;
        // Some words of curl's own besides the address.
        EXPECT_GT(message.size(), cases[i].where.size() + 3) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
    }
}

TEST_F(CurlHttpClientTest, AnAnswerLaterThanTheTotalTimeOutIsAnError) {
    // The three times are far apart so that the result is clear: the client gives up after 200 ms,
    // the polling helper after 10 s, and the answer would come after 60 s. If the timeout were
    // ignored, the wait for idle would fail rather than the test receive "late".
    server.answer("/slow", {200, "late", 60s});
    engine::HttpSettings settings;
    settings.total_timeout = 200ms;
    engine::CurlHttpClient client(settings);
    Outcome outcome;
    send_recorded(client, request_to(server.url("/slow")), outcome);

    ASSERT_TRUE(poll_until_idle(client));
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.results, 0);
    EXPECT_NE(outcome.error_message.find("127.0.0.1:" + std::to_string(server.port())),
              std::string::npos)
        << outcome.error_message;
}

TEST_F(CurlHttpClientTest, EachOfManyRequestsInFlightGetsExactlyOneCallback) {
    server.answer("/a", {200, "a", 0ms});
    // The short delay makes these answers finish after others that were sent later, so callbacks
    // do not simply follow the order of sending.
    server.answer("/b", {409, "b", 5ms});
    const RefusingLoopbackPort refusing;
    const std::vector<std::string> urls = {server.url("/a"), refusing.url("/x"), server.url("/b"),
                                           server.url("/a"), refusing.url("/y"), server.url("/b"),
                                           server.url("/a"), server.url("/b")};

    engine::CurlHttpClient client;
    std::vector<Outcome> outcomes(urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        send_recorded(client, request_to(urls[i]), outcomes[i]);
    }
    // All eight still count before the first poll, the two refused ones included: sending reports
    // nothing by itself, even when the request is bound to fail.
    EXPECT_EQ(client.in_flight(), urls.size());

    ASSERT_TRUE(poll_until_idle(client));
    // Further polls find nothing left to report.
    for (int i = 0; i < 20; ++i) {
        client.poll();
    }
    for (std::size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_EQ(outcomes[i].results + outcomes[i].errors, 1);
        // An error is expected for exactly the two refused targets, /x and /y. The 409 from /b has
        // to arrive as a result.
        EXPECT_EQ(outcomes[i].errors == 1, urls[i].find("/x") != std::string::npos ||
                                               urls[i].find("/y") != std::string::npos);
    }
}

TEST_F(CurlHttpClientTest, ACallbackMaySendTheNextRequest) {
    server.answer("/first", {200, "1", 0ms});
    server.answer("/second", {200, "2", 0ms});
    const RefusingLoopbackPort refusing;
    engine::CurlHttpClient client;
    std::vector<std::string> order;
    // A value the count cannot reach here, so the final check also fails if the first callback did
    // not run.
    std::size_t in_flight_during_callback = 99;

    client.send(
        request_to(server.url("/first")),
        [&](engine::HttpResponse first) {
            order.push_back("first " + first.body);
            // Read before the next send, when the finished request has already left the count:
            // hence 0 and not 1.
            in_flight_during_callback = client.in_flight();
            // Sending from inside a callback changes the client's set of requests while a poll is
            // still reporting. The chain does it from a result callback and then from an error
            // callback, and the nested callbacks refer to the test's locals, not to `first`, which
            // ends with this call.
            client.send(
                request_to(refusing.url("/retry")), [&](engine::HttpResponse) {},
                [&](engine::HttpFailure) {
                    order.push_back("retry failed");
                    client.send(
                        request_to(server.url("/second")),
                        [&](engine::HttpResponse second) {
                            order.push_back("second " + second.body);
                        },
                        [&](engine::HttpFailure) { order.push_back("second failed"); });
                });
        },
        [&](engine::HttpFailure) { order.push_back("first failed"); });

    ASSERT_TRUE(poll_until_idle(client));
    EXPECT_EQ(order, (std::vector<std::string>{"first 1", "retry failed", "second 2"}));
    EXPECT_EQ(in_flight_during_callback, 0u);
}

TEST_F(CurlHttpClientTest, RequestsOneAfterAnotherReuseTheConnection) {
    server.answer("/ping", {200, "pong", 0ms});
    engine::CurlHttpClient client;
    for (int i = 0; i < 3; ++i) {
        Outcome outcome;
        send_recorded(client, request_to(server.url("/ping")), outcome);
        // Waiting for idle before the next round leaves the connection free to be used again.
        // Requests that overlap could open a second one and break the count of 1 below.
        ASSERT_TRUE(poll_until_idle(client));
        ASSERT_EQ(outcome.results, 1);
    }
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(server.connections_accepted(), 1u);
}

TEST_F(CurlHttpClientTest, ARequestLeavesWithoutAPollAndItsAnswerEndsInTheFirstPollAfter) {
    server.answer("/ping", {200, "pong", 0ms});
    engine::CurlHttpClient client;
    // Twice: on a new connection, then on the kept one. Between the frames, where the loop
    // waits, nothing polls: what the frame sent moves on only through its end's `advance`.
    for (int i = 0; i < 2; ++i) {
        Outcome outcome;
        send_recorded(client, request_to(server.url("/ping")), outcome);
        // Stands in for the end of a frame: it must get the request moving without running
        // callbacks.
        client.advance();
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Watches the server and leaves the client alone, since a poll here would hide a request
        // that `advance` had failed to send. The server's list grows over both rounds, hence `i +
        // 1`.
        while (server.requests().size() < static_cast<std::size_t>(i + 1) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(server.requests().size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(outcome.results, 0);      // callbacks only from a poll
        std::this_thread::sleep_for(100ms); // the answer is written back
        // One poll has to read the waiting answer and report it. A client that needed a second
        // poll would add a frame of delay to each answer.
        client.poll();
        EXPECT_EQ(outcome.results, 1) << i;
    }
}

TEST_F(CurlHttpClientTest, DestroyingTheClientCancelsRequestsWithoutTheirCallbacks) {
    server.answer("/slow", {200, "late", 60s});
    // Declared outside the block so that it outlives the client and a callback made during
    // destruction would still be counted.
    int callbacks = 0;
    {
        engine::CurlHttpClient client;
        for (int i = 0; i < 2; ++i) {
            client.send(
                request_to(server.url("/slow")), [&](engine::HttpResponse) { ++callbacks; },
                [&](engine::HttpFailure) { ++callbacks; });
        }
        // Makes sure both requests have reached the server, so that the destructor cancels
        // transfers under way and not requests that had yet to leave.
        ASSERT_TRUE(poll_until(client, [&] { return server.requests().size() == 2; }));
        EXPECT_EQ(client.in_flight(), 2u);
    }
    EXPECT_EQ(callbacks, 0);
}

} // namespace
