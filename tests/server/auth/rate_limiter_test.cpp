// The rate limiter's buckets: a burst, then room regained evenly; attempts handed back; a bounded
// number of keys.
#include "server/auth/rate_limiter.h"

#include <gtest/gtest.h>

namespace {

using backend_service::auth::RateLimiter;
using std::chrono::seconds;

// Drives the limiter with hand-made time points, all offsets from this one start, so that no test
// sleeps and each expected wait is exact. take() returns nothing when the attempt is allowed and
// otherwise the time left to wait. give_back() undoes an allowed take, and tracked_keys() shows
// how many buckets are held.
const RateLimiter::Clock::time_point start(seconds(1714564800));

TEST(RateLimiter, AllowsABurstThenRegainsRoomEvenlyAndSaysHowLongToWait) {
    RateLimiter limiter(4, seconds(16), 100); // one event's room every 4 seconds
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(limiter.take("a", start), std::nullopt) << i;
    }
    EXPECT_EQ(limiter.take("a", start), seconds(4));
    // One of the four seconds has passed, so three remain; the refusal just before used up no
    // room.
    EXPECT_EQ(limiter.take("a", start + seconds(1)), seconds(3));
    EXPECT_EQ(limiter.take("b", start), std::nullopt) << "each key has its own bucket";
    EXPECT_EQ(limiter.take("a", start + seconds(4)), std::nullopt);
    EXPECT_EQ(limiter.take("a", start + seconds(4)), seconds(4));
    EXPECT_EQ(limiter.take("a", start - seconds(100)), seconds(4))
        << "a clock that steps back regains nothing";
}

TEST(RateLimiter, AnAttemptHandedBackLeavesItsRoom) {
    RateLimiter limiter(2, seconds(60), 100);
    // Five rounds against a limit of two pass only if each attempt handed back restores its room
    // in full.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(limiter.take("a", start), std::nullopt) << i;
        limiter.give_back("a", start);
    }
    EXPECT_EQ(limiter.take("a", start), std::nullopt);
    EXPECT_EQ(limiter.take("a", start), std::nullopt);
    EXPECT_NE(limiter.take("a", start), std::nullopt);
}

TEST(RateLimiter, ForgetsDrainedKeysAndDropsTheStalestBeyondItsCap) {
    RateLimiter limiter(1, seconds(64), 3);
    for (const char* key : {"a", "b", "c"}) {
        ASSERT_EQ(limiter.take(key, start), std::nullopt);
    }
    EXPECT_EQ(limiter.take("a", start + seconds(1)), seconds(63)); // "a" is now the freshest
    ASSERT_EQ(limiter.take("d", start + seconds(1)), std::nullopt);
    EXPECT_EQ(limiter.tracked_keys(), 3u);
    EXPECT_NE(limiter.take("a", start + seconds(1)), std::nullopt) << "a stays tracked";
    // A bucket kept from the start would still need 63 seconds, so an allowed attempt proves that
    // this one is new.
    EXPECT_EQ(limiter.take("b", start + seconds(1)), std::nullopt) << "b, the stalest, was dropped";

    // The keys were last used at second 1 at the latest, so by second 200 their 64-second windows
    // have passed.
    EXPECT_EQ(limiter.take("e", start + seconds(200)), std::nullopt);
    EXPECT_EQ(limiter.tracked_keys(), 1u) << "every drained key is forgotten";
}

TEST(RateLimiter, NoLimitTracksNothing) {
    RateLimiter limiter(0, seconds(60), 3);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(limiter.take("a", start), std::nullopt);
    }
    EXPECT_EQ(limiter.tracked_keys(), 0u);
}

} // namespace
