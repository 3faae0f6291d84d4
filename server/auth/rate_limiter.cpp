// Drained buckets kept in a list by last use, so that forgetting old keys and dropping the
// stalest one are both cheap.
#include "server/auth/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace backend_service::auth {

// A window below one second counts as one, which avoids a division by zero. For example, 10 events
// in 20 seconds drain 0.5 per second.
RateLimiter::RateLimiter(int events, std::chrono::seconds window, std::size_t max_keys)
    : events_(std::max(events, 0)),
      per_second_(static_cast<double>(events_) /
                  static_cast<double>(std::max<std::int64_t>(window.count(), 1))),
      max_keys_(std::max<std::size_t>(max_keys, 1)) {}

double RateLimiter::drained(const Bucket& bucket, Clock::time_point now) const {
    // A clock that steps back drains nothing rather than filling the bucket.
    const double seconds =
        std::max(std::chrono::duration<double>(now - bucket.updated).count(), 0.0);
    return std::max(bucket.level - seconds * per_second_, 0.0);
}

void RateLimiter::forget_drained(Clock::time_point now) {
    // Only the stale end of the list is examined, and the loop stops at the first bucket that
    // still holds something. A drained bucket nearer the front waits its turn.
    while (!buckets_.empty() && drained(buckets_.back(), now) <= 0) {
        by_key_.erase(buckets_.back().key);
        buckets_.pop_back();
    }
}

std::optional<std::chrono::seconds> RateLimiter::take(const std::string& key,
                                                      Clock::time_point now) {
    if (events_ == 0) {
        return std::nullopt;
    }
    const std::lock_guard hold(mutex_);
    forget_drained(now);
    auto found = by_key_.find(key);
    if (found == by_key_.end()) {
        // A key dropped here starts again with an empty bucket when it returns.
        if (buckets_.size() >= max_keys_) {
            by_key_.erase(buckets_.back().key);
            buckets_.pop_back();
        }
        buckets_.push_front(Bucket{key, 0, now});
        found = by_key_.emplace(key, buckets_.begin()).first;
    } else {
        // splice moves the node without copying it, so the iterators kept in by_key_ stay valid.
        buckets_.splice(buckets_.begin(), buckets_, found->second);
    }
    Bucket& bucket = *found->second;
    bucket.level = drained(bucket, now);
    bucket.updated = now;
    // With 10 events per 20 seconds and a level of 9.75, one more would be 0.75 over; at 0.5 per
    // second that takes 1.5 seconds, answered as 2.
    const double over = bucket.level + 1 - events_;
    if (over > 0) {
        return std::chrono::seconds(
            std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(over / per_second_)), 1));
    }
    bucket.level += 1;
    return std::nullopt;
}

void RateLimiter::give_back(const std::string& key, Clock::time_point now) {
    if (events_ == 0) {
        return;
    }
    const std::lock_guard hold(mutex_);
    const auto found = by_key_.find(key);
    if (found != by_key_.end()) {
        Bucket& bucket = *found->second;
        // Drained up to now first, then lowered by one but not below empty. The key keeps its
        // place in the list, and one already forgotten is not created again.
        bucket.level = std::max(drained(bucket, now) - 1, 0.0);
        bucket.updated = now;
    }
}

std::size_t RateLimiter::tracked_keys() const {
    const std::lock_guard hold(mutex_);
    return buckets_.size();
}

} // namespace backend_service::auth
