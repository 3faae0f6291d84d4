// The backend client.
#include "game/backend/backend_client.h"

namespace {

bool is_login(std::string_view method) {
    return method.starts_with("LoginWith") || method == "RegisterPlayFabUser";
}

} // namespace

BackendClient::BackendClient(engine::Log& log, engine::HttpClient& http, BackendSettings settings)
    : log_(log), http_(http), settings_(std::move(settings)) {
    while (settings_.base_url.ends_with('/')) {
        settings_.base_url.pop_back();
    }
}

BackendClient::~BackendClient() {
    engine::AssetInstance<BackendClient>::forget(this);
}

void BackendClient::call(std::string_view method, const nlohmann::json& request,
                         ResultCallback on_result, ErrorCallback on_error) {
    engine::HttpRequest http_request;
    http_request.url = settings_.base_url + "/Client/" + std::string(method);
    http_request.headers.emplace_back("Content-Type", "application/json");
    if (!session_->ticket.empty()) {
        http_request.headers.emplace_back("X-Authorization", session_->ticket);
    }
    http_request.body = request.dump();
    // Both callbacks share one record so that the client may be gone when the answer comes.
    auto callbacks = std::make_shared<std::pair<ResultCallback, ErrorCallback>>(
        std::move(on_result), std::move(on_error));
    const bool login = is_login(method);
    http_.send(
        std::move(http_request),
        [session = session_, callbacks, login](engine::HttpResponse response) {
            const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
            if (answer.is_discarded()) {
                callbacks->second(BackendError::unreadable(
                    response.status,
                    "the answer is not JSON (HTTP " + std::to_string(response.status) + ")"));
                return;
            }
            const bool ok = response.status >= 200 && response.status < 300 && answer.is_object() &&
                            answer.contains("data") && answer["data"].is_object();
            if (!ok) {
                callbacks->second(BackendError::from_wrapper(response.status, answer));
                return;
            }
            if (login) {
                session->take(answer["data"]);
            }
            callbacks->first(answer["data"]);
        },
        [callbacks](engine::HttpFailure failure) {
            callbacks->second(BackendError::connection(failure.message));
        });
}

void BackendClient::Session::take(const nlohmann::json& login_result) {
    if (const auto it = login_result.find("SessionTicket");
        it != login_result.end() && it->is_string()) {
        ticket = it->get<std::string>();
    }
    if (const auto token = login_result.find("EntityToken");
        token != login_result.end() && token->is_object()) {
        if (const auto text = token->find("EntityToken");
            text != token->end() && text->is_string()) {
            entity_token = text->get<std::string>();
        }
    }
}

nlohmann::json BackendClient::without_secrets(const nlohmann::json& login_result) {
    nlohmann::json shown = login_result;
    if (!shown.is_object()) {
        return shown;
    }
    shown.erase("SessionTicket");
    if (auto token = shown.find("EntityToken"); token != shown.end() && token->is_object()) {
        token->erase("EntityToken");
    }
    return shown;
}
