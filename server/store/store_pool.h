// The service's stores, chosen by the --db text: a SQLite file behind one lock, with its writes
// committed in groups (group_commit.h), or PostgreSQL connections that routes lease one at a
// time and that run side by side. A route holds its lease for as long as it works with storage.
#pragma once

#include "server/store/backend_store.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace backend_service::store {

class GroupCommit;
class PostgresStore;
class StorePool;

// Whether `database` names a PostgreSQL database ("postgresql://..." or "postgres://...")
// rather than a SQLite file.
bool is_postgres_url(std::string_view database);
// `database` as it may be logged or shown: a URL without its password.
std::string printable_database(const std::string& database);
// Opens one store on `database`; throws std::runtime_error naming it when it cannot.
std::unique_ptr<BackendStore> open_store(const std::string& database);

// One route's claim on a store: taken with `lock`, given back with `unlock` or when destroyed.
class StoreLease {
public:
    explicit StoreLease(StorePool& pool) : pool_(&pool) {}
    ~StoreLease();
    StoreLease(const StoreLease&) = delete;
    StoreLease& operator=(const StoreLease&) = delete;
    StoreLease(StoreLease&& other) noexcept;
    StoreLease& operator=(StoreLease&&) = delete;

    // Waits for a store that no other route holds.
    void lock();
    void unlock();
    bool owns_lock() const { return store_ != nullptr; }
    // The leased store. SQLite's one store also while a group of writes holds it for the route.
    BackendStore& store();

private:
    StorePool* pool_;
    BackendStore* store_ = nullptr;
};

class StorePool {
public:
    // SQLite: one store, whatever `connections` says; PostgreSQL: `connections` of them (at
    // least one). Throws std::runtime_error naming the database when it cannot open it.
    StorePool(const std::string& database, int connections);
    ~StorePool();
    StorePool(const StorePool&) = delete;
    StorePool& operator=(const StorePool&) = delete;

    StoreLease lease() { return StoreLease(*this); }
    // Runs `write` in a transaction of its own and returns once it committed, or throws what
    // `write` or the commit threw. SQLite: likely shared with other routes' writes, and `lease`
    // must not be held; PostgreSQL: on the lease, which it takes when not held.
    void write(StoreLease& lease, const std::function<void(BackendStore&)>& write);
    // Whether leases run side by side (PostgreSQL), so that what the routes share in memory
    // needs a lock of its own.
    bool concurrent() const { return !shared_.empty(); }
    std::size_t connections() const { return concurrent() ? shared_.size() : 1; }

private:
    friend class StoreLease;
    BackendStore* take();
    void give_back(BackendStore* store);

    // SQLite.
    std::unique_ptr<BackendStore> single_;
    std::mutex single_lock_;
    std::unique_ptr<GroupCommit> writes_;
    // PostgreSQL.
    std::vector<std::unique_ptr<PostgresStore>> shared_;
    std::mutex idle_lock_;
    std::condition_variable returned_;
    std::vector<PostgresStore*> idle_;
};

} // namespace backend_service::store
