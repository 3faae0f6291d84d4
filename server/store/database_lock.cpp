// The lock file is never removed: removing it while another service waits to open it would let
// two services each lock a different file.
#include "server/store/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace backend_service::store {

DatabaseLock::DatabaseLock(const std::filesystem::path& database) {
    // An in-memory database is the store's alone: there is no file to share, and none to lock.
    if (database == ":memory:") {
        return;
    }
    const std::string lock_file = database.string() + ".lock";
    descriptor_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        throw std::runtime_error("cannot open the database " + database.string() +
                                 ": cannot create its lock file " + lock_file + ": " +
                                 std::strerror(errno));
    }
    // flock, not fcntl: a second open in this same process is refused too.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor_);
        descriptor_ = -1;
        throw std::runtime_error(
            "cannot open the database " + database.string() +
            (error == EWOULDBLOCK ? std::string(": another service has it open (its lock file " +
                                                lock_file + " is held)")
                                  : ": cannot lock " + lock_file + ": " + std::strerror(error)));
    }
}

DatabaseLock::~DatabaseLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_); // releases the lock
    }
}

} // namespace backend_service::store
