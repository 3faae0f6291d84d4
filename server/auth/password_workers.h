// A few threads of their own for password hashing, so that a hash (tens of milliseconds and
// 64 MiB each) never holds up a thread that serves connections. The queue is bounded: once it
// is full, a new job is refused at once and the caller answers that the service is busy, rather
// than letting waiting work pile up.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend_service::auth {

class PasswordWorkers {
public:
    // `threads` at least one; `queue_limit` jobs may wait for a thread besides those running.
    PasswordWorkers(int threads, std::size_t queue_limit);
    // Runs the jobs still waiting, then joins the threads.
    ~PasswordWorkers();
    PasswordWorkers(const PasswordWorkers&) = delete;
    PasswordWorkers& operator=(const PasswordWorkers&) = delete;

    // False (and `job` dropped unrun) when the queue is full. A job must not throw.
    bool post(std::function<void()> job);

private:
    void work();

    const std::size_t capacity_; // running and waiting jobs together
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace backend_service::auth
