// An error answer of the backend service, or a request that got no answer at all. The fields are
// the service's error wrapper; `report()` is the one text every log line of the facade shows.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct BackendError {
    int code = 0;       // HTTP status; 0 when no answer came
    std::string status; // "BadRequest"
    std::string error;  // "InvalidParams"
    int errorCode = 0;  // 1000
    std::string errorMessage;
    nlohmann::json errorDetails = nlohmann::json::object(); // field: [messages]

    // No answer from the service: refused, unreachable, timed out, TLS refused.
    static BackendError connection(const std::string& message);
    // An answer that is not the service's JSON (a proxy's HTML page, a cut-off body).
    static BackendError unreadable(long http_status, const std::string& reason);
    // The service's error wrapper; missing members keep what the HTTP status tells.
    static BackendError from_wrapper(long http_status, const nlohmann::json& wrapper);

    // Whether no answer came at all (made by `connection`).
    bool no_answer() const;

    // "message (error errorCode, HTTP code status); Field: detail, detail; Other: detail"
    std::string report() const;
};
