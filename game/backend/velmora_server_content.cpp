// The facade's push registration, news and content addresses, and the service's named
// functions.
#include "game/backend/facade_request.h"
#include "game/backend/velmora_server.h"

namespace VelmoraServer {

namespace {

// The error callback of the push, news and content-address requests. It only logs, so callers of
// those operations never learn of a failure.
void ContentFailureLine(const BackendError& error) {
    LogErrorLine("Error: " + error.report());
}

// The body of the message forms: "Hi" gives
// {"ConfirmationMessage":"Hi","SendPushNotificationConfirmation":true}.
nlohmann::json ConfirmationRequest(const std::string& message) {
    return {{"ConfirmationMessage", message}, {"SendPushNotificationConfirmation", true}};
}

// Both GetNews forms end here and differ only in the body they pass. The lambda holds its own copy
// of the callback, because the answer arrives after this function has returned.
void SendNewsRequest(const nlohmann::json& request, Content::Client::NewsCallback resultCallback) {
    Request::Send(
        "GetTitleNews", request,
        [resultCallback](const nlohmann::json& result) {
            LogLine("News obtained");
            if (resultCallback) {
                resultCallback(news_of(result));
            }
        },
        ContentFailureLine);
}

// A failed call or function: its message, as the on-screen console's error line only.
void CloudFailure(const std::string& message, const Callback& errorCallback) {
    // Published directly rather than through LogErrorLine, which would write to the engine's log
    // as well.
    if (BackendClient* client = BackendClient::Instance()) {
        client->onConsoleLine.publish(message, true);
    }
    // Outside the client check, so the caller hears of the failure even if no client is loaded by
    // now.
    if (errorCallback) {
        errorCallback();
    }
}

} // namespace

namespace PushNotification::Client {

void RegisterIOSPushNotification() {
    Request::Send(
        "RegisterForIOSPushNotification", nlohmann::json::object(),
        [](const nlohmann::json&) { LogLine("Registered iOS Notification"); }, ContentFailureLine);
}

void RegisterIOSPushNotification(const std::string& message) {
    Request::Send(
        "RegisterForIOSPushNotification", ConfirmationRequest(message),
        [](const nlohmann::json&) { LogLine("Registered iOS Notification"); }, ContentFailureLine);
}

// Success leaves no log line here, unlike the iOS forms; only a failure shows.
void RegisterAndroidPushNotification() {
    Request::Send(
        "AndroidDevicePushNotificationRegistration", nlohmann::json::object(),
        [](const nlohmann::json&) {}, ContentFailureLine);
}

void RegisterAndroidPushNotification(const std::string& message) {
    Request::Send(
        "AndroidDevicePushNotificationRegistration", ConfirmationRequest(message),
        [](const nlohmann::json&) {}, ContentFailureLine);
}

} // namespace PushNotification::Client

namespace Content::Client {

void GetNews(NewsCallback resultCallback) {
    SendNewsRequest(nlohmann::json::object(), std::move(resultCallback));
}

void GetNews(int entriesLimit, NewsCallback resultCallback) {
    SendNewsRequest({{"Count", entriesLimit}}, std::move(resultCallback));
}

// The callback runs on every successful answer with whatever text_or_empty gives for "URL", so it
// should check the text before using it.
void GetContentURL(const std::string& key, UrlCallback resultCallback, bool useCDN) {
    Request::Send(
        "GetContentDownloadUrl", {{"Key", key}, {"ThruCDN", useCDN}},
        [resultCallback](const nlohmann::json& result) {
            if (resultCallback) {
                resultCallback(text_or_empty(result, "URL"));
            }
        },
        ContentFailureLine);
}

} // namespace Content::Client

namespace Cloud {

// `data` travels as one JSON string and is not parsed here: the text {"a":1} reaches the service
// as text, not as an object.
void ClouScript(const std::string& name, const std::string& data,
                CloudResultCallback resultCallback, Callback errorCallback) {
    Request::Send(
        "ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", data}},
        [resultCallback, errorCallback](const nlohmann::json& result) {
            // A function that failed is answered with its error inside a successful call; it
            // is a failure all the same, not a result.
            if (const auto failed = result.find("Error");
                failed != result.end() && failed->is_object()) {
                // The function's "Message" is preferred; its "Error" text stands in when that is
                // empty.
                const std::string message = text_or_empty(*failed, "Message");
                CloudFailure(message.empty() ? text_or_empty(*failed, "Error") : message,
                             errorCallback);
                // Without this return the code below would also run resultCallback, and the caller
                // would get both outcomes.
                return;
            }
            if (!resultCallback) {
                return;
            }
            // A number, an object, null or a missing field all become none, so the caller cannot
            // tell them apart. An empty string is still text and arrives as a value.
            const auto value = result.find("FunctionResult");
            if (value != result.end() && value->is_string()) {
                resultCallback(value->get<std::string>());
            } else {
                resultCallback(std::nullopt);
            }
        },
        [errorCallback](const BackendError& error) {
            CloudFailure(error.errorMessage.empty() ? error.report() : error.errorMessage,
                         errorCallback);
        });
}

} // namespace Cloud

} // namespace VelmoraServer
