// A BackendApi on a temporary database with a clock the test moves, cheap password hashing and
// an operator key, plus helpers that call routes and log players in.
#pragma once

#include "server/api/backend_api.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace api_testing {

using nlohmann::json;

struct Answer {
    int status = 0;
    json body;

    const json& data() const { return body.at("data"); }
    std::string error() const { return body.value("error", ""); }
    int error_code() const { return body.value("errorCode", 0); }
};

struct Player {
    std::string ticket;
    std::string playfab_id;
};

inline constexpr const char* operator_key = "test-operator-key";

class ApiFixture : public ::testing::Test {
protected:
    ApiFixture() {
        settings.clock = [this] { return now; };
        settings.password_limits = backend_service::auth::PasswordLimits::cheapest();
        settings.secret_key = operator_key;
        settings.log = [this](const std::string& line) { logged.push_back(line); };
    }

    ~ApiFixture() override { api_.reset(); } // the database closes before its folder goes

    std::filesystem::path database() const { return folder_ / "data" / "backend.db"; }

    backend_service::BackendApi& api() {
        if (!api_) {
            api_ = std::make_unique<backend_service::BackendApi>(database(), settings);
        }
        return *api_;
    }

    // Closes the database and opens it again, as a restart of the service would.
    void reopen() {
        api_.reset();
        api();
    }

    Answer call_text(const std::string& route, const std::string& body,
                     const std::string& ticket = "", const std::string& secret = "") {
        const auto response = api().handle({route, body, ticket, secret, client_address});
        Answer answer{response.status, json::parse(response.body)};
        EXPECT_EQ(answer.body.value("code", 0), response.status) << response.body;
        return answer;
    }

    Answer call(const std::string& route, const json& body, const std::string& ticket = "") {
        return call_text(route, body.dump(), ticket);
    }

    Answer admin(const std::string& route, const json& body) {
        return call_text(route, body.dump(), "", operator_key);
    }

    Player login(const std::string& custom_id) {
        const Answer answer =
            call("Client/LoginWithCustomID", {{"CustomId", custom_id}, {"CreateAccount", true}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return {answer.data().value("SessionTicket", ""), answer.data().value("PlayFabId", "")};
    }

    void allow_client_statistics() {
        api().apply_seed({{"titleSettings", {{"allowClientToPostPlayerStatistics", true}}}});
    }

    // Every byte the database has written, the write-ahead log included.
    std::string database_bytes() const {
        std::string bytes;
        for (const auto& entry : std::filesystem::directory_iterator(database().parent_path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            bytes += content.str();
        }
        return bytes;
    }

    // 2024-05-01T12:00:00Z
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::time_point(std::chrono::seconds(1714564800));
    backend_service::ApiSettings settings;
    // Where requests come from; this machine's own address is not throttled by default.
    std::string client_address = "127.0.0.1";
    std::vector<std::string> logged;

private:
    testing_support::TempDir folder_{"api"};
    std::unique_ptr<backend_service::BackendApi> api_;
};

// Asserts that an answer is the error wrapper for `error` with its HTTP status.
inline void expect_error(const Answer& answer, const std::string& error, int status = 400) {
    EXPECT_EQ(answer.status, status) << answer.body.dump();
    EXPECT_EQ(answer.error(), error) << answer.body.dump();
    EXPECT_TRUE(answer.body.contains("errorCode") && answer.body.contains("errorMessage") &&
                answer.body.contains("status"))
        << answer.body.dump();
    EXPECT_FALSE(answer.body.contains("data"));
}

} // namespace api_testing
