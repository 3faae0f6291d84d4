// What the HTTP layer hands the service's routes, and what they answer.
#pragma once

#include <functional>
#include <string>

namespace backend_service {

struct ApiRequest {
    std::string route;         // the path without its leading slash: "Client/LoginWithCustomID"
    std::string body;          // the JSON text of the request
    std::string authorization; // the X-Authorization header; empty when absent
    std::string secret_key;    // the X-SecretKey header; empty when absent
};

struct ApiResponse {
    int status = 200;
    std::string body; // JSON text
};

// Must be callable from several server threads at once.
using ApiHandler = std::function<ApiResponse(const ApiRequest&)>;

} // namespace backend_service
