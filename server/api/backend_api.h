// The service's routes: the Client API the game speaks and the operator routes, over one SQLite
// database. `handle` is safe to call from several server threads at once.
#pragma once

#include "server/api/api_types.h"
#include "server/auth/password_hash.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace backend_service {

struct ApiSettings {
    // Requests naming another title are refused.
    std::string title_id = "F10B0";
    // The operator key for X-SecretKey; empty: the operator routes are off.
    std::string secret_key;
    std::chrono::seconds ticket_lifetime = std::chrono::hours(24);
    // UTC now; tests set it to move time on.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };
    // The cost of each password hash; tests lower it.
    auth::PasswordLimits password_limits;
    // Where broken invariants (a failed statement, say) are reported; never a secret or a
    // request body. Empty: standard error.
    std::function<void(const std::string&)> log;
};

class BackendApi {
public:
    // Opens the database, creating it and its folder on first start. Throws std::runtime_error
    // naming the path when it cannot.
    BackendApi(const std::filesystem::path& database, ApiSettings settings);
    ~BackendApi();
    BackendApi(const BackendApi&) = delete;
    BackendApi& operator=(const BackendApi&) = delete;

    ApiResponse handle(const ApiRequest& request);

    // Applies operator content (title data, publisher data, title settings). Throws
    // std::runtime_error naming the field and value that are wrong; nothing is applied then.
    void apply_seed(const nlohmann::json& seed);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace backend_service
