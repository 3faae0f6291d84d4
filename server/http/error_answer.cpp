// The listener's refusals in the error wrapper. Numeric codes are the hosted service's global
// ones: InvalidRequest 1071, BodyTooLarge 1068, InternalServerError 1110, ServiceUnavailable
// 1123; an unknown API answers 404 with the same name and code as an unknown Client method does.
#include "server/http/error_answer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace backend_service {

namespace {

constexpr int kInvalidRequest = 1071;
constexpr int kBodyTooLarge = 1068;
constexpr int kInternalServerError = 1110;
constexpr int kServiceUnavailable = 1123;
constexpr int kApiNotFound = 1071;

} // namespace

std::string_view http_status_name(int http_status) {
    switch (http_status) {
    case 200:
        return "OK";
    case 400:
        return "BadRequest";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "NotFound";
    case 405:
        return "MethodNotAllowed";
    case 408:
        return "RequestTimeout";
    case 413:
        return "RequestEntityTooLarge";
    case 429:
        return "TooManyRequests";
    case 500:
        return "InternalServerError";
    case 503:
        return "ServiceUnavailable";
    default:
        return "Unknown";
    }
}

ApiResponse error_answer(int http_status, std::string_view error, int error_code,
                         std::string_view message) {
    const nlohmann::json body = {
        {"code", http_status},     {"status", http_status_name(http_status)},
        {"error", error},          {"errorCode", error_code},
        {"errorMessage", message},
    };
    // Replace rather than throw on bytes that are not UTF-8: a path can hold anything.
    return ApiResponse{http_status,
                       body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

// Neither refusal repeats the method or the path: an answer never echoes what the request held.
ApiResponse method_not_allowed() {
    return error_answer(405, "InvalidRequest", kInvalidRequest, "the API takes POST requests only");
}

ApiResponse api_not_found() {
    return error_answer(
        404, "APINotFound", kApiNotFound,
        "no API at this path; routes are /Client/{Method}, /Admin/{Method} and /Server/{Method}");
}

ApiResponse body_too_large(std::size_t limit) {
    return error_answer(413, "BodyTooLarge", kBodyTooLarge,
                        "the request body is larger than " + std::to_string(limit) + " bytes");
}

ApiResponse malformed_request(std::string_view reason) {
    return error_answer(400, "InvalidRequest", kInvalidRequest,
                        "malformed HTTP request: " + std::string(reason));
}

ApiResponse internal_error() {
    return error_answer(500, "InternalServerError", kInternalServerError,
                        "the service failed to answer this request");
}

ApiResponse service_unavailable(std::string_view reason) {
    return error_answer(503, "ServiceUnavailable", kServiceUnavailable, reason);
}

} // namespace backend_service
