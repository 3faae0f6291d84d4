// Writes from many threads committed together: a write waits in a queue, and a thread that finds
// no group being committed leads: it takes every queued write, runs each in a savepoint of one
// transaction and commits it, then tells every writer of the group its outcome. While writes
// have queued meanwhile, the leader goes on with the next group at once (up to a few in a row,
// then it hands the lead to the oldest waiting writer), so that the store is never left idle
// while a sleeping thread wakes up to lead. Each writer sleeps until its own outcome is known and
// is woken alone. A write is answered only once its transaction has committed, with the
// durability of any other commit (synchronous = NORMAL in WAL mode: every commit survives a crash
// of the service).
//
// A write that throws is undone alone (its savepoint is rolled back, or the transaction when the
// write is alone in it) and its caller gets the exception; the others of its group still commit.
// When the transaction itself fails (its commit, or an error that takes the whole transaction
// with it), every write of the group fails.
#pragma once

#include "server/store/backend_store.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace backend_service::store {

class GroupCommit {
public:
    // `store_lock` guards `store` for everyone else; a group holds it while it runs.
    GroupCommit(std::mutex& store_lock, BackendStore& store)
        : store_lock_(store_lock), store_(store) {}

    // Runs `write` in a transaction, likely shared with other writes; returns once that
    // transaction has committed, or throws what `write` or the transaction threw. `write` must
    // not open a transaction of its own.
    void run(const std::function<void(BackendStore&)>& write);

    // Writes waiting for a group to take them (for tests that build a group on purpose).
    std::size_t queued() const;
    // Groups committed (or failed) so far.
    std::int64_t groups() const;

private:
    // One queued write, on its writer's stack. `done` and `lead` are set under `mutex`, which the
    // setter holds while it notifies, so the writer cannot return (and take it off the stack)
    // before the notification is over.
    struct Pending {
        const std::function<void(BackendStore&)>* write = nullptr;
        std::exception_ptr error;
        std::mutex mutex;
        std::condition_variable woken;
        bool done = false; // committed, or failed with `error`
        bool lead = false; // the lead was handed to this writer
        // Either of the two set, for the writer's spin before it sleeps.
        std::atomic<bool> settled{false};
    };

    // Commits the queued writes, the caller's own among them, in groups while more arrive; then
    // ends the lead or hands it on.
    void lead_groups();
    void commit(const std::vector<Pending*>& group);

    std::mutex& store_lock_;
    BackendStore& store_;
    // Guards the three below.
    mutable std::mutex queue_mutex_;
    std::vector<Pending*> queue_;
    bool committing_ = false; // a writer leads
    std::int64_t groups_ = 0;
};

} // namespace backend_service::store
