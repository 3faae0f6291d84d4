// From one parsed HTTP request to the route handler's answer: only POST to /Client/{Method},
// /Admin/{Method} and /Server/{Method} reaches the handler, with the query string ignored, and
// GET of /Content/{key} (a download address GetContentDownloadUrl gave), with the query string as
// the body; anything else, and a handler that throws, is answered here in the error wrapper.
#pragma once

#include "server/api/api_types.h"

#include <functional>
#include <string>
#include <string_view>

namespace backend_service {

// What the router needs of an HTTP request, free of the HTTP library's types.
struct HttpRequestView {
    std::string_view method; // "POST"
    std::string_view target; // "/Client/LoginWithCustomID?sdk=1"
    std::string_view authorization;
    std::string_view secret_key;
    std::string body;
    std::string client_address; // "127.0.0.1"
};

// The target without its query string or fragment: "/Client/LoginWithCustomID".
std::string_view target_path(std::string_view target);

// Calls `handler` for an API route, or answers the refusal through `done`. `report` receives one
// line when the handler throws (never the request body or a header value).
void route_request(HttpRequestView request, const AsyncApiHandler& handler,
                   const std::function<void(const std::string&)>& report, ApiAnswerSink done);

} // namespace backend_service
