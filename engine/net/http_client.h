// The game's HTTP requests. One request ends in exactly one callback: the result (any HTTP status,
// with its body) or the error (no answer: refused, unreachable, timed out, TLS refused). Callbacks
// run inside `poll`, which the engine calls once per frame on the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    std::string method = "POST";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResponse {
    long status = 0;
    std::string body;
};

// Why a request got no answer, in words fit for a log line.
struct HttpFailure {
    std::string message;
};

struct HttpSettings {
    std::chrono::milliseconds connect_timeout{5000};
    std::chrono::milliseconds total_timeout{20000};
    // A CA bundle to verify the service with (a self-signed local service); empty: the system's.
    std::string ca_file;
};

class HttpClient {
public:
    using ResultCallback = std::function<void(HttpResponse)>;
    using ErrorCallback = std::function<void(HttpFailure)>;

    virtual ~HttpClient() = default;
    // Starts the request and returns at once.
    virtual void send(HttpRequest request, ResultCallback on_result, ErrorCallback on_error) = 0;
    // Moves the transfers on and runs the callbacks of those that ended.
    virtual void poll() = 0;
    // Moves the transfers on and runs no callback: at the end of a frame, so that a request
    // sent during it is on its way while the loop waits for the next one. This one does nothing
    // but note that the engine need not call it again.
    virtual void advance() { advance_unused_ = true; }
    // Requests sent whose callback has not run yet.
    virtual std::size_t in_flight() const = 0;

    // Whether `advance` turned out to be this base's.
    bool advance_unused() const { return advance_unused_; }

private:
    bool advance_unused_ = false;
};

} // namespace engine
