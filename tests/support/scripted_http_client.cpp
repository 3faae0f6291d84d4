// The scripted HTTP client of the tests.
#include "tests/support/scripted_http_client.h"

namespace testing_support {

void ScriptedHttpClient::answer(const std::string& method, long status,
                                const nlohmann::json& body) {
    script_[method].push_back({true, status, body.dump()});
}

// Wraps the data in a success envelope: data {"id": 7} is sent as {"code": 200, "status": "OK",
// "data": {"id": 7}}.
void ScriptedHttpClient::answer_data(const std::string& method, const nlohmann::json& data) {
    answer(method, 200, {{"code", 200}, {"status", "OK"}, {"data", data}});
}

void ScriptedHttpClient::answer_error(const std::string& method, long status,
                                      const std::string& error, int error_code,
                                      const std::string& message, const nlohmann::json& details) {
    nlohmann::json body = {{"code", status},
                           {"status", "BadRequest"},
                           {"error", error},
                           {"errorCode", error_code},
                           {"errorMessage", message}};
    // With the default empty object the "errorDetails" key is left out altogether.
    if (!details.empty()) {
        body["errorDetails"] = details;
    }
    answer(method, status, body);
}

void ScriptedHttpClient::refuse(const std::string& method) {
    script_[method].push_back({false, 0, ""});
}

void ScriptedHttpClient::send(engine::HttpRequest request, ResultCallback on_result,
                              ErrorCallback on_error) {
    const std::string method = request.url.substr(request.url.rfind('/') + 1);
    requests_.push_back(std::move(request));
    auto& queue = script_[method];
    // The request stays recorded, but its callbacks are dropped and in_flight() does not count it.
    if (queue.empty()) {
        return; // never answered
    }
    // The answer is fixed at sending time, so answers scripted later do not affect a request
    // already pending.
    pending_.push_back({queue.front(), std::move(on_result), std::move(on_error)});
    queue.pop_front();
}

void ScriptedHttpClient::poll() {
    std::deque<Pending> due;
    // A callback may call send() again. Swapping first keeps the loop's deque unchanged, and the
    // new request waits for the next poll.
    due.swap(pending_);
    for (Pending& pending : due) {
        if (pending.answer.reached) {
            pending.on_result({pending.answer.status, pending.answer.body});
        } else {
            pending.on_error({"Failed to connect to 127.0.0.1 port 9: Connection refused"});
        }
    }
}

// Gives a null JSON value before the first request; a last body that is not valid JSON makes
// parse() throw.
nlohmann::json ScriptedHttpClient::last_body() const {
    return requests_.empty() ? nlohmann::json() : nlohmann::json::parse(requests_.back().body);
}

// Unlike HTTP itself, this compares names with their case; a missing header gives an empty string.
std::string ScriptedHttpClient::header(const engine::HttpRequest& request,
                                       const std::string& name) const {
    for (const auto& [key, value] : request.headers) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

} // namespace testing_support
