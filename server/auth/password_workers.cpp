// The password workers: one queue, one condition variable.
#include "server/auth/password_workers.h"

#include <algorithm>

namespace backend_service::auth {

PasswordWorkers::PasswordWorkers(int threads, std::size_t queue_limit)
    : capacity_(static_cast<std::size_t>(std::max(threads, 1)) + queue_limit) {
    for (int i = 0; i < std::max(threads, 1); ++i) {
        // A thread may enter work() before the constructor ends. That works because threads_ is
        // declared last, so the mutex, the queue and the flags already exist.
        threads_.emplace_back([this] { work(); });
    }
}

PasswordWorkers::~PasswordWorkers() {
    {
        // Setting the flag under the mutex keeps a worker from missing the wake-up between testing
        // its condition and going to sleep.
        const std::lock_guard hold(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

bool PasswordWorkers::post(std::function<void()> job) {
    {
        const std::lock_guard hold(mutex_);
        // Running jobs count too: 2 threads and a queue limit of 8 allow 10 jobs in total.
        if (queue_.size() + running_ >= capacity_) {
            return false;
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void PasswordWorkers::work() {
    std::unique_lock hold(mutex_);
    while (true) {
        wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return; // stopping, and every job has run
        }
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        // Raised under the same lock as the pop, so post() never sees the job missing from both
        // counts.
        ++running_;
        hold.unlock();
        job();
        job = nullptr; // what the job holds goes before the next one starts
        hold.lock();
        --running_;
    }
}

} // namespace backend_service::auth
