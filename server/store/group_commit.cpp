// The group is taken only once the store's lock is held, so that writes which arrive while
// another route holds it join the same group.
#include "server/store/group_commit.h"

#include <stdexcept>

namespace backend_service::store {

void GroupCommit::run(const std::function<void(BackendStore&)>& write) {
    Pending mine{&write, nullptr};
    std::unique_lock queue(queue_mutex_);
    queue_.push_back(&mine);
    group_done_.wait(queue, [&] { return mine.done || !committing_; });
    if (!mine.done) {
        committing_ = true;
        queue.unlock();
        {
            const std::lock_guard store(store_lock_);
            queue.lock();
            std::vector<Pending*> group;
            group.swap(queue_);
            queue.unlock();
            commit(group);
        }
        queue.lock();
        committing_ = false;
        ++groups_;
        group_done_.notify_all();
    }
    if (mine.error) {
        std::rethrow_exception(mine.error);
    }
}

void GroupCommit::commit(const std::vector<Pending*>& group) {
    // Marked done under the queue's mutex, which also hands each writer its outcome.
    const auto finish = [&](std::exception_ptr group_error) {
        const std::lock_guard queue(queue_mutex_);
        for (Pending* pending : group) {
            if (group_error) {
                pending->error = group_error;
            }
            pending->done = true;
        }
    };
    try {
        auto transaction = store_.begin();
        for (Pending* pending : group) {
            {
                auto part = store_.savepoint();
                try {
                    (*pending->write)(store_);
                    part.release();
                } catch (...) {
                    pending->error = std::current_exception();
                }
            } // an unreleased part is rolled back here
            if (!store_.in_transaction()) {
                // The error undid the whole transaction: the writes before it are gone too.
                if (!pending->error) {
                    throw std::logic_error("a write ended the transaction of its group");
                }
                std::rethrow_exception(pending->error);
            }
        }
        transaction.commit();
    } catch (...) {
        finish(std::current_exception());
        return;
    }
    finish(nullptr);
}

std::size_t GroupCommit::queued() const {
    const std::lock_guard queue(queue_mutex_);
    return queue_.size();
}

std::int64_t GroupCommit::groups() const {
    const std::lock_guard queue(queue_mutex_);
    return groups_;
}

} // namespace backend_service::store
