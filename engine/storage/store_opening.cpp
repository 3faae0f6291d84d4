// Opening the local store, with a corrupt file moved aside.
#include "engine/storage/store_opening.h"

#include <ctime>
#include <system_error>

namespace engine {

namespace {

// Opens the local store and, when the open fails as corrupt, renames the damaged file out of the
// way and opens the same path again. The name is built from the caller's time, then made unique,
// and the journal files follow the database under matching suffixes. Both the new path and the
// original cause are noted on the replacement store.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

std::filesystem::path with_suffix(const std::filesystem::path& file, const char* suffix) {
    return file.string() + suffix;
}

// The first free name for the set-aside file: a second corrupt store within the same second
// gets "-2", and so on, so that none is overwritten.
std::filesystem::path free_name(const std::filesystem::path& wanted) {
    std::filesystem::path name = wanted;
    for (int n = 2; std::filesystem::exists(name); ++n) {
        // Built from `wanted` each time, so suffixes do not pile up: "-2" is followed by "-3", not
        // "-2-3".
        name = wanted.string() + "-" + std::to_string(n);
    }
    return name;
}

bool move_aside(const std::filesystem::path& file, const std::filesystem::path& aside,
                std::string& error) {
    std::error_code failed;
    std::filesystem::rename(file, aside, failed);
    if (failed) {
        error = file.string() + ": cannot be moved to " + aside.string() + ": " + failed.message();
        return false;
    }
    // Moved only after the database itself, so a failed first rename leaves the set together.
    // SQLite finds these files by the database's name, hence the same suffix on the new one.
    for (const char* suffix : kJournalSuffixes) {
        if (std::filesystem::exists(with_suffix(file, suffix))) {
            std::filesystem::rename(with_suffix(file, suffix), with_suffix(aside, suffix), failed);
        }
    }
    return true;
}

} // namespace

std::filesystem::path corrupt_store_name(const std::filesystem::path& file,
                                         std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The stamp takes 16 characters and a terminator, as in 20261230T160000Z.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return file.string() + ".corrupt-" + stamp;
}

std::unique_ptr<LocalStore>
open_store_setting_aside_corrupt(const std::filesystem::path& file,
                                 std::chrono::system_clock::time_point now, std::string& error,
                                 const LocalStoreOpenOptions& options) {
    LocalStore::OpenError failure;
    auto store = LocalStore::open(file, failure, options);
    // Any other fault, such as a full disk, returns here with the file untouched.
    if (store != nullptr || failure.fault != LocalStore::Fault::Corrupt) {
        error = failure.message;
        return store;
    }
    const std::filesystem::path aside = free_name(corrupt_store_name(file, now));
    if (!move_aside(file, aside, error)) {
        error = failure.message + "; " + error;
        return nullptr;
    }
    // If this open fails too, the damaged file stays under its new name.
    store = LocalStore::open(file, error, options);
    if (store != nullptr) {
        store->note_set_aside({aside, failure.message});
    }
    return store;
}

} // namespace engine
