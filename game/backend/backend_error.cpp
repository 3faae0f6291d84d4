// Backend errors and their report text.
#include "game/backend/backend_error.h"

namespace {

// Our own names for the two ways a request can fail before the service says anything; the
// codes follow the hosted service's client libraries.
constexpr int kConnectionErrorCode = 2;
// Goes with a non-zero HTTP status as a rule, since something did answer; `no_answer` therefore
// does not match it.
constexpr int kUnreadableAnswerCode = 3;

// Text is taken as it is because `dump` would put quotes around it; other values are shown as
// JSON.
std::string text_of(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

// Leaves `code` at 0, which `no_answer` tests and which makes `report` leave out the HTTP part.
BackendError BackendError::connection(const std::string& message) {
    BackendError failure;
    failure.status = "NoAnswer";
    failure.error = "ConnectionError";
    failure.errorCode = kConnectionErrorCode;
    failure.errorMessage = message;
    return failure;
}

BackendError BackendError::unreadable(long http_status, const std::string& reason) {
    BackendError failure;
    failure.code = static_cast<int>(http_status);
    failure.status = "UnreadableAnswer";
    failure.error = "JsonParseError";
    failure.errorCode = kUnreadableAnswerCode;
    failure.errorMessage = reason;
    return failure;
}

BackendError BackendError::from_wrapper(long http_status, const nlohmann::json& wrapper) {
    BackendError failure;
    failure.code = static_cast<int>(http_status);
    if (!wrapper.is_object()) {
        return unreadable(http_status, "the answer is not a JSON object");
    }
    // The wrapper's own code wins over the HTTP status when it is an integer; otherwise the status
    // set above stays.
    if (const auto it = wrapper.find("code"); it != wrapper.end() && it->is_number_integer()) {
        failure.code = it->get<int>();
    }
    // A member that is absent or not text reads as empty, so an odd wrapper cannot throw here.
    const auto text = [&](const char* member) {
        const auto it = wrapper.find(member);
        return it != wrapper.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    failure.status = text("status");
    failure.error = text("error");
    if (const auto it = wrapper.find("errorCode"); it != wrapper.end() && it->is_number_integer()) {
        failure.errorCode = it->get<int>();
    }
    failure.errorMessage = text("errorMessage");
    // Only an object replaces the empty default, because `report` walks the details as named
    // fields.
    if (const auto it = wrapper.find("errorDetails"); it != wrapper.end() && it->is_object()) {
        failure.errorDetails = *it;
    }
    return failure;
}

bool BackendError::no_answer() const {
    // Both tests count: an answer's wrapper may carry the same error number, but it comes with an
    // HTTP status.
    return code == 0 && errorCode == kConnectionErrorCode;
}

// For message "Invalid input", error "InvalidParams", number 1000, code 400, status "BadRequest"
// and details {"Name": ["short", "bad"]} the text is "Invalid input (InvalidParams 1000, HTTP 400
// BadRequest); Name: short, bad". Without a message the error name takes its place.
std::string BackendError::report() const {
    std::string text = errorMessage.empty() ? error : errorMessage;
    text += " (" + (error.empty() ? std::string("UnknownError") : error) + " " +
            std::to_string(errorCode);
    if (code != 0) {
        text += ", HTTP " + std::to_string(code);
        if (!status.empty()) {
            text += " " + status;
        }
    }
    text += ")";
    for (const auto& [field, details] : errorDetails.items()) {
        text += "; " + field + ": ";
        // Details may also be a single value instead of a list; it is then shown without
        // separators.
        if (details.is_array()) {
            for (std::size_t i = 0; i < details.size(); ++i) {
                text += (i == 0 ? "" : ", ") + text_of(details[i]);
            }
        } else {
            text += text_of(details);
        }
    }
    return text;
}
