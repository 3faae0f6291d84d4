// An HTTP client for tests: it records every request and answers each with the next scripted
// answer for its URL's last path segment (the backend method), delivered on the next poll.
#pragma once

#include "engine/net/http_client.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedHttpClient final : public engine::HttpClient {
public:
    struct Answer {
        bool reached = true; // false: no answer (the error callback)
        long status = 200;
        std::string body;
    };

    // Queues the answer the next request to `method` gets. Unscripted requests get no answer.
    void answer(const std::string& method, long status, const nlohmann::json& body);
    void answer_data(const std::string& method, const nlohmann::json& data);
    void answer_error(const std::string& method, long status, const std::string& error,
                      int error_code, const std::string& message,
                      const nlohmann::json& details = nlohmann::json::object());
    void refuse(const std::string& method);

    void send(engine::HttpRequest request, ResultCallback on_result,
              ErrorCallback on_error) override;
    void poll() override;
    std::size_t in_flight() const override { return pending_.size(); }

    const std::vector<engine::HttpRequest>& requests() const { return requests_; }
    // The JSON body of the last request sent.
    nlohmann::json last_body() const;
    std::string header(const engine::HttpRequest& request, const std::string& name) const;

private:
    struct Pending {
        Answer answer;
        ResultCallback on_result;
        ErrorCallback on_error;
    };
    std::map<std::string, std::deque<Answer>> script_;
    std::vector<engine::HttpRequest> requests_;
    std::deque<Pending> pending_;
};

} // namespace testing_support
