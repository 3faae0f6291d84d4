// The service's routes: the Client API the game speaks and the operator routes, over a SQLite
// file or a PostgreSQL database (store_pool.h). `handle` and `handle_async` are safe to call from
// several server threads at once.
#pragma once

#include "server/api/api_types.h"
#include "server/auth/password_hash.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backend_service {

// How many failed logins and new accounts the service allows: each limit is so many within
// `window`, regained evenly over it (0: no limit). The per-address limits leave out
// `unthrottled_addresses`, by default this machine's own (the embedded service, local tests);
// the per-account limit holds for every address.
struct ThrottleSettings {
    int failed_logins_per_address = 10;
    int failed_logins_per_account = 20;
    int accounts_per_address = 10;
    std::chrono::seconds window = std::chrono::minutes(15);
    std::vector<std::string> unthrottled_addresses = {"127.0.0.1", "::1"};
    // How many addresses, and how many accounts, each limit keeps track of at most.
    std::size_t tracked_keys = 10000;
};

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
    // Threads that hash passwords, and how many more hashing requests may wait for one; beyond
    // that a request is answered APIConcurrentRequestLimitExceeded.
    int password_threads = 2;
    std::size_t password_queue = 32;
    ThrottleSettings throttle;
    // Live sessions one player may have; a login beyond it ends the player's oldest session.
    int sessions_per_player = 10;
    // The operator's content folder that GetContentDownloadUrl hands out files of; empty: none.
    std::filesystem::path content_dir;
    // The service's own address ("http://127.0.0.1:8480"), for the download addresses it gives.
    std::function<std::string()> base_url;
    // PostgreSQL connections the routes lease (a SQLite file has one store behind a lock).
    int database_connections = 8;
    // The leaderboards in the Redis at this address ("redis://[[user]:password@]host[:port]
    // [/db]"), shared by every instance of the service, their keys under `redis_prefix` and the
    // title id; empty: in this instance's memory.
    std::string redis;
    std::string redis_prefix = "florimbo:";
    // Where broken invariants (a failed statement, say) are reported; never a secret or a
    // request body. Empty: standard error.
    std::function<void(const std::string&)> log;
};

class BackendApi {
public:
    // Opens the database (a SQLite path, or a "postgresql://" URL), creating it and its folder
    // or schema on first start. Throws std::runtime_error naming it (without a password) when
    // it cannot.
    BackendApi(const std::string& database, ApiSettings settings);
    ~BackendApi();
    BackendApi(const BackendApi&) = delete;
    BackendApi& operator=(const BackendApi&) = delete;

    // Answers through `done`: at once for most routes, from a password worker's thread for the
    // routes that hash a password.
    void handle_async(ApiRequest request, ApiAnswerSink done);
    // The same, waiting for the answer.
    ApiResponse handle(const ApiRequest& request);

    // Applies operator content (title data, publisher data, title settings). Throws
    // std::runtime_error naming the field and value that are wrong; nothing is applied then.
    void apply_seed(const nlohmann::json& seed);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace backend_service
