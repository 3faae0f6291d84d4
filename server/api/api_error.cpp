// The error table and the answer wrappers.
#include "server/api/api_error.h"

#include "server/http/error_answer.h"

#include <array>

namespace backend_service {

namespace {

using enum ApiErrorName;

// Numeric codes are the hosted service's; APINotFound (an unknown method) shares the listener's
// answer for an unknown path.
constexpr std::array errors = {
    ApiErrorInfo{InvalidParams, "InvalidParams", 1000, 400,
                 "a field is missing, has the wrong type or an invalid value (see errorDetails)"},
    ApiErrorInfo{AccountNotFound, "AccountNotFound", 1001, 400,
                 "no player has this identity, id, username or email"},
    ApiErrorInfo{InvalidUsernameOrPassword, "InvalidUsernameOrPassword", 1003, 400,
                 "LoginWithPlayFab with a wrong password"},
    ApiErrorInfo{InvalidTitleId, "InvalidTitleId", 1004, 400,
                 "the request names another title than the service's"},
    ApiErrorInfo{EmailAddressNotAvailable, "EmailAddressNotAvailable", 1006, 400,
                 "RegisterPlayFabUser or AddUsernamePassword with an email another account has"},
    ApiErrorInfo{UsernameNotAvailable, "UsernameNotAvailable", 1009, 400,
                 "RegisterPlayFabUser or AddUsernamePassword with a username another account has"},
    ApiErrorInfo{AccountAlreadyLinked, "AccountAlreadyLinked", 1011, 400,
                 "AddUsernamePassword for a player who already has a username and password"},
    ApiErrorInfo{InvalidFacebookToken, "InvalidFacebookToken", 1013, 400,
                 "LinkFacebookAccount: this service cannot verify Facebook tokens"},
    ApiErrorInfo{AccountNotLinked, "AccountNotLinked", 1014, 400,
                 "UnlinkAndroidDeviceID for a device the player has not linked"},
    ApiErrorInfo{InvalidContainerItem, "InvalidContainerItem", 1017, 400,
                 "the item instance to unlock is not a container"},
    ApiErrorInfo{ContainerNotOwned, "ContainerNotOwned", 1018, 400,
                 "UnlockContainerInstance for a container instance the player does not hold"},
    ApiErrorInfo{
        KeyNotOwned, "KeyNotOwned", 1019, 400,
        "UnlockContainerInstance without the container's key, or with another item as the key"},
    ApiErrorInfo{FileNotFound, "FileNotFound", 1045, 400,
                 "GetContentDownloadUrl for a key the content folder has no file for, or with no "
                 "content folder"},
    ApiErrorInfo{ItemNotFound, "ItemNotFound", 1047, 400,
                 "an item id the catalogue or store does not list, or an item instance id the "
                 "player does not hold"},
    ApiErrorInfo{InvalidVirtualCurrency, "InvalidVirtualCurrency", 1051, 400,
                 "a currency code the title does not define"},
    ApiErrorInfo{WrongVirtualCurrency, "WrongVirtualCurrency", 1052, 400,
                 "a purchase in a currency the item or order has no price in"},
    ApiErrorInfo{WrongPrice, "WrongPrice", 1053, 400,
                 "PurchaseItem with another price than the store's (or catalogue's)"},
    ApiErrorInfo{NameNotAvailable, "NameNotAvailable", 1058, 400,
                 "a display name another player of the title has, in any letter case"},
    ApiErrorInfo{InsufficientFunds, "InsufficientFunds", 1059, 400,
                 "a purchase the player's balance does not cover"},
    ApiErrorInfo{NoRemainingUses, "NoRemainingUses", 1062, 400,
                 "ConsumeItem of more uses than remain, or of an item that has no uses"},
    ApiErrorInfo{InvalidPaymentProvider, "InvalidPaymentProvider", 1063, 400,
                 "PayForPurchase with a payment provider the title does not offer"},
    ApiErrorInfo{InvalidRequest, "InvalidRequest", 1071, 400,
                 "the body is not JSON or not a JSON object"},
    ApiErrorInfo{APINotFound, "APINotFound", 1071, 404, "no such method"},
    ApiErrorInfo{NotAuthenticated, "NotAuthenticated", 1074, 401,
                 "no session ticket, an unknown one or one that has expired"},
    ApiErrorInfo{PurchaseDoesNotExist, "PurchaseDoesNotExist", 1080, 400,
                 "PayForPurchase or ConfirmPurchase for an order the player has not started"},
    ApiErrorInfo{InvalidPurchaseTransactionStatus, "InvalidPurchaseTransactionStatus", 1081, 400,
                 "a purchase step out of order: paying twice, or confirming an order not paid"},
    ApiErrorInfo{APINotEnabledForGameClientAccess, "APINotEnabledForGameClientAccess", 1082, 400,
                 "UpdatePlayerStatistics while the title does not let clients post statistics"},
    ApiErrorInfo{NotAuthorized, "NotAuthorized", 1089, 401,
                 "an operator route without the right X-SecretKey, or with operator routes off"},
    ApiErrorInfo{InternalServerError, "InternalServerError", 1110, 500,
                 "the service failed; the cause is in its log"},
    ApiErrorInfo{LinkedDeviceAlreadyClaimed, "LinkedDeviceAlreadyClaimed", 1118, 400,
                 "LinkAndroidDeviceID for a device another player has, without ForceLink"},
    ApiErrorInfo{ServiceUnavailable, "ServiceUnavailable", 1123, 503,
                 "the service has no room for another connection; the connection is then closed"},
    ApiErrorInfo{InvalidEmailOrPassword, "InvalidEmailOrPassword", 1142, 400,
                 "LoginWithEmailAddress with a wrong password"},
    ApiErrorInfo{KeyLengthExceeded, "KeyLengthExceeded", 1145, 400, "a data key is too long"},
    ApiErrorInfo{DataLengthExceeded, "DataLengthExceeded", 1146, 400,
                 "a data value or event body is too large, or a player's data would outgrow "
                 "its total"},
    ApiErrorInfo{TooManyKeys, "TooManyKeys", 1147, 400,
                 "UpdateUserData names more keys than one update may change, or the player "
                 "would hold more keys than one player may"},
    ApiErrorInfo{StoreNotFound, "StoreNotFound", 1155, 400,
                 "a store id the catalogue has no store for"},
    ApiErrorInfo{UsersAlreadyFriends, "UsersAlreadyFriends", 1183, 400,
                 "AddFriend for a player already on the friend list"},
    ApiErrorInfo{StatisticVersionClosedForWrites, "StatisticVersionClosedForWrites", 1197, 400,
                 "a statistic update names a version older than the current one"},
    ApiErrorInfo{StatisticVersionInvalid, "StatisticVersionInvalid", 1198, 400,
                 "a statistic update names a version newer than the current one"},
    ApiErrorInfo{APIClientRequestRateLimitExceeded, "APIClientRequestRateLimitExceeded", 1199, 429,
                 "too many failed logins for the account or from the address, or too many new "
                 "accounts from the address (see Retry-After)"},
    ApiErrorInfo{APIConcurrentRequestLimitExceeded, "APIConcurrentRequestLimitExceeded", 1342, 429,
                 "every password worker is busy and their queue is full (see Retry-After)"},
};

// The table is indexed by the enum: each entry stands at its own name's place.
constexpr bool in_enum_order() {
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (static_cast<std::size_t>(errors[i].name) != i) {
            return false;
        }
    }
    return true;
}
static_assert(in_enum_order());
static_assert(errors.size() == static_cast<std::size_t>(APIConcurrentRequestLimitExceeded) + 1);

} // namespace

std::span<const ApiErrorInfo> api_errors() {
    return errors;
}

const ApiErrorInfo& info(ApiErrorName name) {
    return errors[static_cast<std::size_t>(name)];
}

ApiResponse success_answer(const nlohmann::json& data) {
    // The wrapper is written around the data's own text rather than built as JSON, which would
    // copy the data first; the bytes are the same (object keys come out in sorted order).
    std::string body = R"({"code":200,"data":)";
    body += data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    body += R"(,"status":"OK"})";
    return ApiResponse{200, std::move(body)};
}

ApiResponse error_answer(const ApiError& error) {
    const ApiErrorInfo& about = info(error.name());
    nlohmann::json body = {{"code", about.http_status},
                           {"status", http_status_name(about.http_status)},
                           {"error", about.text},
                           {"errorCode", about.code},
                           {"errorMessage", error.what()}};
    if (!error.details().is_null()) {
        body["errorDetails"] = error.details();
    }
    const auto retry_after = static_cast<int>(error.retry_after().count());
    if (retry_after > 0) {
        body["retryAfterSeconds"] = retry_after;
    }
    return ApiResponse{about.http_status,
                       body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       retry_after};
}

} // namespace backend_service
