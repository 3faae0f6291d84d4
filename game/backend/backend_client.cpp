// The backend client.
#include "game/backend/backend_client.h"

#include "engine/content/json_file.h"

#include <optional>

namespace {

bool is_login(std::string_view method) {
    return method.starts_with("LoginWith") || method == "RegisterPlayFabUser";
}

// Why a login failed, in one short line that names the service.
std::string login_failure(const std::string& base_url, const BackendError& error) {
    if (error.code == 0) {
        return "cannot reach " + base_url + ": " + error.errorMessage;
    }
    if (error.status == "UnreadableAnswer") {
        return base_url + " gave no readable answer: " + error.errorMessage;
    }
    return base_url + " refused the login: " + error.report();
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
    // Replacement keeps a request whose text is not UTF-8 (a name typed oddly) from throwing.
    http_request.body = request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Both callbacks share one record so that the client may be gone when the answer comes.
    auto callbacks = std::make_shared<std::pair<ResultCallback, ErrorCallback>>(
        std::move(on_result), std::move(on_error));
    const bool login = is_login(method);
    // A failed login keeps its reason, and whether it is one more that got no answer after one
    // that got none (the facade logs an unreachable service once, not on every retry, whose
    // texts differ by the milliseconds they took); a successful one clears both.
    const auto on_failure = [session = session_, callbacks, login,
                             base_url = settings_.base_url](const BackendError& error) {
        if (login && !base_url.empty()) { // no backend at all is no error
            std::string reason = login_failure(base_url, error);
            session->login_error_repeated = error.no_answer() && session->login_unreachable;
            session->login_unreachable = error.no_answer();
            session->login_error = std::move(reason);
        }
        callbacks->second(error);
    };
    http_.send(
        std::move(http_request),
        [session = session_, callbacks, login, on_failure](engine::HttpResponse response) {
            std::string why;
            const std::optional<nlohmann::json> answer = engine::parse_json(response.body, why);
            if (!answer) {
                on_failure(BackendError::unreadable(response.status,
                                                    "the answer is not JSON (HTTP " +
                                                        std::to_string(response.status) + ")"));
                return;
            }
            const bool ok = response.status >= 200 && response.status < 300 &&
                            answer->is_object() && answer->contains("data") &&
                            (*answer)["data"].is_object();
            if (!ok) {
                on_failure(BackendError::from_wrapper(response.status, *answer));
                return;
            }
            if (login) {
                session->take((*answer)["data"]);
                session->login_error.clear();
                session->login_unreachable = false;
                session->login_error_repeated = false;
            }
            callbacks->first((*answer)["data"]);
        },
        [on_failure](engine::HttpFailure failure) {
            on_failure(BackendError::connection(failure.message));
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
