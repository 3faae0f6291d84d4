// The claim of one service on its database: an exclusive lock on a file next to it
// ("backend.db.lock"), held for as long as the store is open. The service opens the database
// on more than one connection (requests and the checkpointer), so SQLite's own exclusive
// locking mode cannot keep a second service out; this lock does.
#pragma once

#include <filesystem>

namespace backend_service::store {

class DatabaseLock {
public:
    // Throws std::runtime_error naming the database when another store holds it, in this
    // process or another, or when the lock file cannot be made. ":memory:" takes no lock.
    explicit DatabaseLock(const std::filesystem::path& database);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

private:
    int descriptor_ = -1;
};

} // namespace backend_service::store
