// The listener's own refusals (wrong method, unknown path, oversized body, a failed route, no
// room for another connection) in
// the service's JSON error wrapper, named as the hosted service names its global errors.
#pragma once

#include "server/api/api_types.h"

#include <string_view>

namespace backend_service {

// The wrapper {"code","status","error","errorCode","errorMessage"}; `status` is the name of the
// HTTP status ("BadRequest", "NotFound", ...).
ApiResponse error_answer(int http_status, std::string_view error, int error_code,
                         std::string_view message);

// The refusals themselves, one per fault the transport can find.
ApiResponse method_not_allowed();
ApiResponse api_not_found();
ApiResponse body_too_large(std::size_t limit);
ApiResponse malformed_request(std::string_view reason);
ApiResponse internal_error();
ApiResponse service_unavailable(std::string_view reason);

// "BadRequest" for 400, "NotFound" for 404, ...; "Unknown" for a status the service never sends.
std::string_view http_status_name(int http_status);

} // namespace backend_service
