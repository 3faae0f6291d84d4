// The limits on failed logins (per client address and per account) and on new accounts (per
// client address). An attempt is taken from its limit before the work it guards, so that
// attempts running at the same time cannot together go past the limit, and handed back unless
// it turns out to count: a login that fails counts, one that succeeds does not; an account
// counts once it is created.
#pragma once

#include "server/api/backend_api.h"
#include "server/auth/rate_limiter.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace backend_service {

class LoginThrottle {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // One attempt held against a limit; handed back when it goes unless `count` was called.
    class Attempt {
    public:
        Attempt() = default;
        Attempt(auth::RateLimiter& limiter, std::string key, TimePoint when);
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        Attempt(const Attempt&) = delete;
        ~Attempt();
        void count() { limiter_ = nullptr; }

    private:
        auth::RateLimiter* limiter_ = nullptr;
        std::string key_;
        TimePoint when_;
    };

    explicit LoginThrottle(const ThrottleSettings& settings);

    // Each refuses with APIClientRequestRateLimitExceeded (and how long to wait) when its limit
    // is reached; an address the settings leave unthrottled is never refused.
    Attempt login_from(const std::string& address, TimePoint now);
    Attempt login_to(std::int64_t player, TimePoint now);
    Attempt account_from(const std::string& address, TimePoint now);

private:
    bool unthrottled(const std::string& address) const;

    std::vector<std::string> unthrottled_;
    auth::RateLimiter failures_by_address_;
    auth::RateLimiter failures_by_account_;
    auth::RateLimiter accounts_by_address_;
};

} // namespace backend_service
