// The facade's login routes and account links.
#include "game/backend/facade_request.h"
#include "game/backend/velmora_server.h"

namespace VelmoraServer::Login {

namespace {

// playFabID returns a reference, so its answer when there is no client must be a string that
// outlives the call; a temporary would leave the caller with a dangling reference.
const std::string kNoPlayer;

// Callbacks are optional throughout these routes, and calling an empty std::function throws, so
// they are run through this check.
void Run(const Callback& callback) {
    if (callback) {
        callback();
    }
}

// Shared by the five login routes.
void OnSuccess(const nlohmann::json& result, const Callback& resultCallback) {
    // The log gets what without_secrets returns, not the raw result, because a login reply carries
    // the session ticket.
    LogLine("Login: " + BackendClient::without_secrets(result).dump());
    // The client is looked up again when the reply is handled, instead of being captured when the
    // request was sent, and may be absent by then.
    if (BackendClient* client = BackendClient::Instance()) {
        const auto id = result.find("PlayFabId");
        // A missing or non-string ID stores an empty one, so the ID of an earlier login does not
        // linger. The type test comes before get, which would throw on another type.
        client->set_player_id(id != result.end() && id->is_string() ? id->get<std::string>()
                                                                    : std::string());
    }
    // Last on purpose: a callback that asks for playFabID gets the ID just stored.
    Run(resultCallback);
}

// Shared by the login routes and the link operations that send a request.
void OnFailure(const BackendError& error, const Callback& errorCallback) {
    LogErrorLine("Login Error: " + error.report());
    Run(errorCallback);
}

// A login that got no answer is logged once for each new reason, not on every retry of a first
// login, and names the service: the game plays offline and says why.
void OnLoginFailure(const BackendError& error, const Callback& errorCallback) {
    const BackendClient* client = BackendClient::Instance();
    // The ordinary report is used when the service did answer, when there is no client, or when
    // the client holds no login error text to show.
    if (!error.no_answer() || client == nullptr || client->login_error().empty()) {
        OnFailure(error, errorCallback);
        return;
    }
    // A repeated reason skips only the log line. The error callback still runs below, so a caller
    // that retries from it keeps being told of every failed attempt.
    if (!client->login_error_repeated()) {
        LogErrorLine("Backend: " + client->login_error());
    }
    Run(errorCallback);
}

void SendLogin(std::string_view method, const nlohmann::json& request, Callback resultCallback,
               Callback errorCallback) {
    // Both handlers own copies of their callbacks, and exactly one callback, if given, is run by
    // whichever handler is called.
    Request::Send(
        method, request,
        [resultCallback](const nlohmann::json& result) { OnSuccess(result, resultCallback); },
        [errorCallback](const BackendError& error) { OnLoginFailure(error, errorCallback); });
}

std::string TitleId() {
    // Without a client the request is still built, with an empty title ID; the same holds for
    // DeviceId below.
    const BackendClient* client = BackendClient::Instance();
    return client != nullptr ? client->settings().title_id : std::string();
}

std::string DeviceId() {
    const BackendClient* client = BackendClient::Instance();
    return client != nullptr ? client->settings().device_id : std::string();
}

} // namespace

bool isLogged() {
    const BackendClient* client = BackendClient::Instance();
    // No client counts as not logged in, so callers need no check of their own.
    return client != nullptr && client->is_logged();
}

const std::string& playFabID() {
    const BackendClient* client = BackendClient::Instance();
    return client != nullptr ? client->player_id() : kNoPlayer;
}

void Android(Callback resultCallback, Callback errorCallback) {
    // Asks the service to create an account if this device has none. Call AndroidWithCreateAccount
    // with false to log in to an existing account only.
    AndroidWithCreateAccount(true, std::move(resultCallback), std::move(errorCallback));
}

void AndroidWithCreateAccount(bool createAccount, Callback resultCallback, Callback errorCallback) {
    SendLogin(
        "LoginWithAndroidDeviceID",
        {{"TitleId", TitleId()}, {"AndroidDeviceId", DeviceId()}, {"CreateAccount", createAccount}},
        std::move(resultCallback), std::move(errorCallback));
}

void Anonymous(Callback resultCallback, Callback errorCallback) {
    const BackendClient* client = BackendClient::Instance();
    // The ID comes from the settings, not from the device, so every client configured with the
    // same value logs in to the same account. CreateAccount is true, so the first such login makes
    // it.
    const std::string customId = client != nullptr ? client->settings().shared_account_id : "";
    SendLogin("LoginWithCustomID",
              {{"TitleId", TitleId()}, {"CreateAccount", true}, {"CustomId", customId}},
              std::move(resultCallback), std::move(errorCallback));
}

void Email(const std::string& email, const std::string& password, Callback resultCallback,
           Callback errorCallback) {
    SendLogin("LoginWithEmailAddress",
              {{"Email", email}, {"Password", password}, {"TitleId", TitleId()}},
              std::move(resultCallback), std::move(errorCallback));
}

void PlayFab(const std::string& username, const std::string& password, Callback resultCallback,
             Callback errorCallback) {
    SendLogin("LoginWithPlayFab",
              {{"TitleId", TitleId()}, {"Username", username}, {"Password", password}},
              std::move(resultCallback), std::move(errorCallback));
}

void iOS(Callback, Callback) {}
void GameCenter(Callback, Callback) {}
void GoogleAccount(Callback, Callback) {}

void Facebook(Callback, Callback) {
    if (BackendClient* client = BackendClient::Instance()) {
        client->onConsoleLine.publish("Facebook Login", false);
    }
}

void LinkDeviceAccount(Callback resultCallback, Callback errorCallback) {
    // Link requests fail through OnFailure and not OnLoginFailure, so each failure is logged,
    // repeated or not, under the same "Login Error" prefix. Success writes no line here and only
    // runs the callback.
    Request::Send(
        "LinkAndroidDeviceID", {{"AndroidDeviceId", DeviceId()}},
        [resultCallback](const nlohmann::json&) { Run(resultCallback); },
        [errorCallback](const BackendError& error) { OnFailure(error, errorCallback); });
}

void LinkFacebookAccount(Callback resultCallback, Callback errorCallback) {
    Request::Send(
        "LinkFacebookAccount", nlohmann::json::object(),
        [resultCallback](const nlohmann::json&) {
            LogLine("Link Facebook Succes");
            Run(resultCallback);
        },
        [errorCallback](const BackendError& error) { OnFailure(error, errorCallback); });
}

void UnlinkDevice(Callback resultCallback, Callback errorCallback) {
    // Sends the same device ID as LinkDeviceAccount, so it undoes the link for this device and
    // leaves the account's other devices alone.
    Request::Send(
        "UnlinkAndroidDeviceID", {{"AndroidDeviceId", DeviceId()}},
        [resultCallback](const nlohmann::json&) { Run(resultCallback); },
        [errorCallback](const BackendError& error) { OnFailure(error, errorCallback); });
}

void LinkGoogleAccount(Callback, Callback) {}
void LinkGameCenterAccount(Callback, Callback) {}

} // namespace VelmoraServer::Login
