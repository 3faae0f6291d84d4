// A plain-HTTP server on 127.0.0.1 and a free port for tests of HTTP clients: it answers each path
// with the status and body a test sets, can hold an answer back, and records every request it got.
// Each connection is served on its own thread, so a held-back answer delays only its own request.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

struct LoopbackAnswer {
    unsigned status = 200;
    std::string body;
    // How long the server waits before answering; the answer is dropped if the server stops first.
    std::chrono::milliseconds delay{0};
};

struct ReceivedRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the first header of that name (any case); empty when there is none.
    std::string header(const std::string& name) const;
    std::size_t header_count(const std::string& name) const;
};

class LoopbackHttpServer {
public:
    // Listens at once; paths with no answer set get 404 and an empty body.
    LoopbackHttpServer();
    // Stops listening, drops held-back answers and open connections, and joins every thread.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    unsigned short port() const { return port_; }
    // "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const;

    // The answer for requests whose target, without its query, is `path`.
    void answer(const std::string& path, LoopbackAnswer answer);
    // The requests received so far, in the order they were read.
    std::vector<ReceivedRequest> requests() const;
    // Connections accepted so far: fewer than requests when connections are reused.
    std::size_t connections_accepted() const;

private:
    struct Listener;
    void accept_connections();
    void serve(int socket_handle);
    LoopbackAnswer answer_for(const std::string& target) const;
    // Waits out `delay` unless the server stops first; false when it stopped.
    bool wait_unless_stopping(std::chrono::milliseconds delay);

    std::unique_ptr<Listener> listener_;
    unsigned short port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopping_changed_;
    bool stopping_ = false;
    std::map<std::string, LoopbackAnswer> answers_;
    std::vector<ReceivedRequest> requests_;
    std::size_t connections_accepted_ = 0;
    std::set<int> open_sockets_;
    std::vector<std::thread> connection_threads_;
    std::thread accept_thread_;
};

// A loopback port held bound but not listening, so that connecting to it is refused and no one
// else takes it while the test runs.
class RefusingLoopbackPort {
public:
    RefusingLoopbackPort();
    ~RefusingLoopbackPort();
    RefusingLoopbackPort(const RefusingLoopbackPort&) = delete;
    RefusingLoopbackPort& operator=(const RefusingLoopbackPort&) = delete;

    unsigned short port() const { return port_; }
    std::string url(const std::string& path) const;

private:
    int socket_handle_ = -1;
    unsigned short port_ = 0;
};

} // namespace testing_support
