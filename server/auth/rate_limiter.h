// How often each key (a client address, an account) may have an event, as a bucket that holds
// `events` and drains evenly over `window`: a key may have `events` in a burst, then one more
// each window / events. Memory stays bounded: a key whose bucket has drained is forgotten, and
// beyond `max_keys` the key touched longest ago is dropped. Safe from several threads.
#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace backend_service::auth {

class RateLimiter {
public:
    using Clock = std::chrono::system_clock;

    // `events` 0: no limit, every take succeeds and nothing is tracked.
    RateLimiter(int events, std::chrono::seconds window, std::size_t max_keys);

    // Counts one event for `key` when the bucket has room; otherwise counts nothing and says
    // how long until it will have room (whole seconds, at least one).
    std::optional<std::chrono::seconds> take(const std::string& key, Clock::time_point now);
    // Takes back one event `take` counted, for an attempt that turned out not to count.
    void give_back(const std::string& key, Clock::time_point now);

    std::size_t tracked_keys() const;

private:
    struct Bucket {
        std::string key;
        double level = 0;
        Clock::time_point updated;
    };
    using Buckets = std::list<Bucket>; // the key touched last first

    double drained(const Bucket& bucket, Clock::time_point now) const;
    void forget_drained(Clock::time_point now);

    const int events_;
    const double per_second_; // how much a bucket drains each second
    const std::size_t max_keys_;
    mutable std::mutex mutex_;
    Buckets buckets_;
    std::unordered_map<std::string, Buckets::iterator> by_key_;
};

} // namespace backend_service::auth
