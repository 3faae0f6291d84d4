// The three limits behind the throttled logins and registrations.
#include "server/api/login_throttle.h"

#include "server/api/api_error.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <utility>

namespace backend_service {

namespace {

LoginThrottle::Attempt attempt_or_refused(auth::RateLimiter& limiter, std::string key,
                                          LoginThrottle::TimePoint now, const char* message) {
    if (const auto wait = limiter.take(key, now)) {
        throw ApiError(ApiErrorName::APIClientRequestRateLimitExceeded, message, *wait);
    }
    return {limiter, std::move(key), now};
}

// The address as the listener writes it ("::1" for "0:0:0:0:0:0:0:1"); text that is not an
// address is kept as it is.
std::string canonical(const std::string& address) {
    boost::system::error_code error;
    const auto parsed = boost::asio::ip::make_address(address, error);
    return error ? address : parsed.to_string();
}

std::vector<std::string> canonical(const std::vector<std::string>& addresses) {
    std::vector<std::string> result;
    for (const std::string& address : addresses) {
        result.push_back(canonical(address));
    }
    return result;
}

} // namespace

LoginThrottle::Attempt::Attempt(auth::RateLimiter& limiter, std::string key, TimePoint when)
    : limiter_(&limiter), key_(std::move(key)), when_(when) {}

LoginThrottle::Attempt::Attempt(Attempt&& other) noexcept
    : limiter_(std::exchange(other.limiter_, nullptr)), key_(std::move(other.key_)),
      when_(other.when_) {}

LoginThrottle::Attempt::~Attempt() {
    if (limiter_ != nullptr) {
        limiter_->give_back(key_, when_);
    }
}

LoginThrottle::LoginThrottle(const ThrottleSettings& settings)
    : unthrottled_(canonical(settings.unthrottled_addresses)),
      failures_by_address_(settings.failed_logins_per_address, settings.window,
                           settings.tracked_keys),
      failures_by_account_(settings.failed_logins_per_account, settings.window,
                           settings.tracked_keys),
      accounts_by_address_(settings.accounts_per_address, settings.window, settings.tracked_keys) {}

bool LoginThrottle::unthrottled(const std::string& address) const {
    return std::find(unthrottled_.begin(), unthrottled_.end(), address) != unthrottled_.end();
}

LoginThrottle::Attempt LoginThrottle::login_from(const std::string& address, TimePoint now) {
    if (unthrottled(address)) {
        return {};
    }
    return attempt_or_refused(failures_by_address_, address, now,
                              "Too many failed logins from this address; try again later");
}

LoginThrottle::Attempt LoginThrottle::login_to(std::int64_t player, TimePoint now) {
    return attempt_or_refused(failures_by_account_, std::to_string(player), now,
                              "Too many failed logins to this account; try again later");
}

LoginThrottle::Attempt LoginThrottle::account_from(const std::string& address, TimePoint now) {
    if (unthrottled(address)) {
        return {};
    }
    return attempt_or_refused(accounts_by_address_, address, now,
                              "Too many new accounts from this address; try again later");
}

} // namespace backend_service
