// Opening the engine the --db text names, and leasing its stores to routes.
#include "server/store/store_pool.h"

#include "server/store/group_commit.h"
#include "server/store/postgres_store.h"
#include "server/store/sqlite_store.h"

#include <algorithm>
#include <stdexcept>

namespace backend_service::store {

bool is_postgres_url(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::string printable_database(const std::string& database) {
    return is_postgres_url(database) ? postgres_printable(database) : database;
}

std::unique_ptr<BackendStore> open_store(const std::string& database) {
    if (is_postgres_url(database)) {
        return std::make_unique<PostgresStore>(database);
    }
    return std::make_unique<SqliteStore>(database);
}

StoreLease::~StoreLease() {
    if (store_ != nullptr) {
        unlock();
    }
}

StoreLease::StoreLease(StoreLease&& other) noexcept : pool_(other.pool_), store_(other.store_) {
    other.store_ = nullptr;
}

void StoreLease::lock() {
    if (store_ != nullptr) {
        throw std::logic_error("a store lease taken twice");
    }
    store_ = pool_->take();
}

void StoreLease::unlock() {
    if (store_ == nullptr) {
        throw std::logic_error("a store lease given back that was not taken");
    }
    pool_->give_back(store_);
    store_ = nullptr;
}

BackendStore& StoreLease::store() {
    if (store_ != nullptr) {
        return *store_;
    }
    if (!pool_->concurrent()) {
        return *pool_->single_; // held for this route by the group of writes it is part of
    }
    throw std::logic_error("a route reached storage without a store lease");
}

StorePool::StorePool(const std::string& database, int connections) {
    if (!is_postgres_url(database)) {
        single_ = std::make_unique<SqliteStore>(database);
        writes_ = std::make_unique<GroupCommit>(single_lock_, *single_);
        return;
    }
    const int count = std::max(connections, 1);
    // The first migrates; the others find the schema up to date.
    for (int i = 0; i < count; ++i) {
        shared_.push_back(std::make_unique<PostgresStore>(database));
        idle_.push_back(shared_.back().get());
    }
}

StorePool::~StorePool() = default;

BackendStore* StorePool::take() {
    if (!concurrent()) {
        single_lock_.lock();
        return single_.get();
    }
    PostgresStore* store = nullptr;
    {
        std::unique_lock idle(idle_lock_);
        returned_.wait(idle, [this] { return !idle_.empty(); });
        store = idle_.back();
        idle_.pop_back();
    }
    if (store->broken()) {
        try {
            store->reconnect(); // the server restarted, or the network dropped us
        } catch (...) {
            give_back(store);
            throw;
        }
    }
    store->begin_request(); // a connection dropped while idle is found on its first statement
    return store;
}

void StorePool::give_back(BackendStore* store) {
    if (!concurrent()) {
        single_lock_.unlock();
        return;
    }
    {
        const std::lock_guard idle(idle_lock_);
        idle_.push_back(static_cast<PostgresStore*>(store));
    }
    returned_.notify_one();
}

void StorePool::write(StoreLease& lease, const std::function<void(BackendStore&)>& write) {
    if (!concurrent()) {
        writes_->run(write);
        return;
    }
    if (!lease.owns_lock()) {
        lease.lock();
    }
    auto transaction = lease.store().begin();
    write(lease.store());
    transaction.commit();
}

} // namespace backend_service::store
