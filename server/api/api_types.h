// What the HTTP layer hands the service's routes, and what they answer.
#pragma once

#include <functional>
#include <string>

namespace backend_service {

struct ApiRequest {
    std::string route;         // the path without its leading slash: "Client/LoginWithCustomID"
    std::string body;          // the JSON text of the request (a content download: its query)
    std::string authorization; // the X-Authorization header; empty when absent
    std::string secret_key;    // the X-SecretKey header; empty when absent
    // The client's IP address as text ("127.0.0.1", "::1"); empty when unknown.
    std::string client_address = {};
};

struct ApiResponse {
    int status = 200;
    std::string body; // JSON text
    // Above zero: sent as the Retry-After header of a throttled answer.
    int retry_after_seconds = 0;
    // A content file is answered as bytes; everything else is JSON.
    std::string content_type = "application/json";
};

// Must be callable from several server threads at once.
using ApiHandler = std::function<ApiResponse(const ApiRequest&)>;

// Receives a request's answer, on whichever thread produced it.
using ApiAnswerSink = std::function<void(ApiResponse)>;
// Answers through the sink exactly once, at once or later from another thread (a password hash
// runs on a worker of its own). Callable from several server threads at once; never throws.
using AsyncApiHandler = std::function<void(ApiRequest, ApiAnswerSink)>;

} // namespace backend_service
