// The errors the routes answer with, named and numbered as the hosted service's reference
// names them, and the two answer shapes: the success wrapper and the error wrapper.
#pragma once

#include "server/api/api_types.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace backend_service {

enum class ApiErrorName {
    InvalidParams,
    AccountNotFound,
    InvalidUsernameOrPassword,
    InvalidTitleId,
    EmailAddressNotAvailable,
    UsernameNotAvailable,
    AccountAlreadyLinked,
    InvalidFacebookToken,
    AccountNotLinked,
    InvalidContainerItem,
    ContainerNotOwned,
    KeyNotOwned,
    FileNotFound,
    ItemNotFound,
    InvalidVirtualCurrency,
    WrongVirtualCurrency,
    WrongPrice,
    NameNotAvailable,
    InsufficientFunds,
    NoRemainingUses,
    InvalidPaymentProvider,
    InvalidRequest,
    APINotFound,
    NotAuthenticated,
    PurchaseDoesNotExist,
    InvalidPurchaseTransactionStatus,
    APINotEnabledForGameClientAccess,
    NotAuthorized,
    InternalServerError,
    LinkedDeviceAlreadyClaimed,
    ServiceUnavailable,
    InvalidEmailOrPassword,
    KeyLengthExceeded,
    DataLengthExceeded,
    TooManyKeys,
    StoreNotFound,
    UsersAlreadyFriends,
    StatisticVersionClosedForWrites,
    StatisticVersionInvalid,
    APIClientRequestRateLimitExceeded,
    APIConcurrentRequestLimitExceeded,
};

struct ApiErrorInfo {
    ApiErrorName name;
    std::string_view text; // "InvalidParams"
    int code;              // 1000
    int http_status;       // 400
    std::string_view when; // one line for the operator guide
};

// Every error the routes can answer with, in the order of the operator guide's table.
std::span<const ApiErrorInfo> api_errors();
const ApiErrorInfo& info(ApiErrorName name);

// A refusal of a request: thrown by a route, answered as the error wrapper. The message and
// details never hold a secret.
class ApiError : public std::runtime_error {
public:
    ApiError(ApiErrorName name, const std::string& message,
             nlohmann::json details = nlohmann::json())
        : std::runtime_error(message), name_(name), details_(std::move(details)) {}
    // A refusal the client may try again after `retry_after` (Retry-After, retryAfterSeconds).
    ApiError(ApiErrorName name, const std::string& message, std::chrono::seconds retry_after)
        : std::runtime_error(message), name_(name), retry_after_(retry_after) {}
    ApiErrorName name() const { return name_; }
    // {"Field": ["message", ...]} or null.
    const nlohmann::json& details() const { return details_; }
    // Zero: not a throttled answer.
    std::chrono::seconds retry_after() const { return retry_after_; }

private:
    ApiErrorName name_;
    nlohmann::json details_;
    std::chrono::seconds retry_after_{0};
};

// {"code":200,"status":"OK","data":{...}}
ApiResponse success_answer(const nlohmann::json& data);
// {"code":..,"status":..,"error":..,"errorCode":..,"errorMessage":..[,"errorDetails":..]
//  [,"retryAfterSeconds":..]}
ApiResponse error_answer(const ApiError& error);

} // namespace backend_service
