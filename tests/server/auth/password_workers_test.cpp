// The password workers: jobs run off the caller's thread, a full queue refuses at once, and
// every accepted job runs before the workers go.
#include "server/auth/password_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

using backend_service::auth::PasswordWorkers;

TEST(PasswordWorkers, RefusesJobsBeyondTheRunningAndWaitingOnesAndRunsEveryAcceptedOne) {
    std::atomic<int> ran{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    {
        PasswordWorkers workers(1, 2);
        ASSERT_TRUE(workers.post([&] {
            started.set_value();
            released.wait();
            ++ran;
        }));
        started.get_future().wait(); // one running...
        EXPECT_TRUE(workers.post([&] { ++ran; }));
        EXPECT_TRUE(workers.post([&] { ++ran; })); // ...two waiting
        EXPECT_FALSE(workers.post([&] { ran += 100; }));
        release.set_value();
    }
    EXPECT_EQ(ran, 3);
}

TEST(PasswordWorkers, RunJobsOnThreadsOfTheirOwn) {
    PasswordWorkers workers(2, 0);
    std::promise<std::thread::id> where;
    ASSERT_TRUE(workers.post([&] { where.set_value(std::this_thread::get_id()); }));
    EXPECT_NE(where.get_future().get(), std::this_thread::get_id());
}

} // namespace
