// The group is taken only once the store's lock is held, so that writes which arrive while
// another route holds it join the same group. A leader commits at most `kGroupsPerLead` groups in
// a row: its own write lands with the first, but its caller (and the connections its thread
// serves) waits until the lead ends.
#include "server/store/group_commit.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace backend_service::store {

namespace {

constexpr int kGroupsPerLead = 8;
// A group commits in tens of microseconds, about what a sleeping thread takes to be woken on a
// busy machine: a writer looks for its outcome this long before it sleeps.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(300);

} // namespace

void GroupCommit::run(const std::function<void(BackendStore&)>& write) {
    Pending mine;
    mine.write = &write;
    bool leads = false;
    {
        const std::lock_guard queue(queue_mutex_);
        queue_.push_back(&mine);
        leads = !committing_;
        committing_ = true;
    }
    if (!leads) {
        const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
        while (!mine.settled.load(std::memory_order_acquire) &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        // Taken even when settled: the setter holds it until its notification is over.
        std::unique_lock wait(mine.mutex);
        mine.woken.wait(wait, [&] { return mine.done || mine.lead; });
        leads = !mine.done;
    }
    if (leads) {
        lead_groups();
    }
    if (mine.error) {
        std::rethrow_exception(mine.error);
    }
}

void GroupCommit::lead_groups() {
    for (int led = 1;; ++led) {
        std::vector<Pending*> group;
        {
            const std::lock_guard store(store_lock_);
            {
                const std::lock_guard queue(queue_mutex_);
                group.swap(queue_);
            }
            commit(group);
        }
        Pending* next_leader = nullptr;
        bool more = false;
        {
            const std::lock_guard queue(queue_mutex_);
            ++groups_;
            more = !queue_.empty();
            committing_ = more;
            if (more && led == kGroupsPerLead) {
                next_leader = queue_.front();
            }
        }
        // Each writer is told alone; from here on a woken writer may return at any moment.
        for (Pending* pending : group) {
            const std::lock_guard told(pending->mutex);
            pending->done = true;
            pending->settled.store(true, std::memory_order_release);
            pending->woken.notify_one();
        }
        if (next_leader != nullptr) {
            const std::lock_guard told(next_leader->mutex);
            next_leader->lead = true;
            next_leader->settled.store(true, std::memory_order_release);
            next_leader->woken.notify_one();
            return;
        }
        if (!more) {
            return;
        }
    }
}

void GroupCommit::commit(const std::vector<Pending*>& group) {
    try {
        auto transaction = store_.begin();
        if (group.size() == 1) {
            // Alone in its transaction: its failure is the transaction's, and no savepoint is
            // needed to undo it alone.
            (*group.front()->write)(store_);
            transaction.commit();
            return;
        }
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
        const std::exception_ptr group_error = std::current_exception();
        for (Pending* pending : group) {
            pending->error = group_error;
        }
    }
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
