// The local key-value store on SQLite.
#include "engine/storage/local_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <string>

#include <unistd.h>

namespace engine {

namespace {

// Resets a statement when the scope ends, whatever path it leaves by.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void bind_key(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Whether new files can be made in the store's folder (a read-only mount refuses root too).
bool folder_writable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return ::access(folder.c_str(), W_OK) == 0;
}

LocalStore::Fault fault_of(sqlite3* db) {
    if (db == nullptr) {
        return LocalStore::Fault::Other;
    }
    const int code = sqlite3_errcode(db) & 0xff;
    // The system's cause counts only where SQLite says the system failed.
    const int system =
        code == SQLITE_IOERR || code == SQLITE_CANTOPEN ? sqlite3_system_errno(db) : 0;
    if (code == SQLITE_FULL || system == ENOSPC) {
        return LocalStore::Fault::Full;
    }
    if (code == SQLITE_READONLY || system == EROFS) {
        return LocalStore::Fault::ReadOnly;
    }
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        return LocalStore::Fault::Corrupt;
    }
    return LocalStore::Fault::Other;
}

// SQLite's own words hide these causes ("cannot rollback - no transaction is active" after a
// full disk), so they are said first.
std::string cause_of(LocalStore::Fault fault, const char* sqlite_message) {
    const char* cause = nullptr;
    switch (fault) {
    case LocalStore::Fault::Full:
        cause = "no space left on the device";
        break;
    case LocalStore::Fault::ReadOnly:
        cause = "the data folder is read-only";
        break;
    case LocalStore::Fault::Corrupt:
        cause = "the file is corrupt";
        break;
    case LocalStore::Fault::None:
    case LocalStore::Fault::Other:
        break;
    }
    return cause != nullptr ? std::string(cause) + " (SQLite: " + sqlite_message + ")"
                            : std::string(sqlite_message);
}

} // namespace

std::unique_ptr<LocalStore> LocalStore::open(const std::filesystem::path& file, std::string& error,
                                             const OpenOptions& options) {
    OpenError failure;
    auto store = open(file, failure, options);
    error = failure.message;
    return store;
}

std::unique_ptr<LocalStore> LocalStore::open(const std::filesystem::path& file, OpenError& error,
                                             const OpenOptions& options) {
    error = {};
    std::error_code folder_error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), folder_error);
        if (folder_error) {
            error.message = file.parent_path().string() + ": " + folder_error.message();
            error.fault = folder_error == std::errc::read_only_file_system ? Fault::ReadOnly
                          : folder_error == std::errc::no_space_on_device  ? Fault::Full
                                                                           : Fault::Other;
            return nullptr;
        }
    }
    const bool folder_read_only = !options.read_only && !folder_writable(file);
    const bool read_only = options.read_only || folder_read_only;
    sqlite3* db = nullptr;
    const int flags = read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error.fault = folder_read_only ? Fault::ReadOnly : fault_of(db);
        error.message = file.string() + ": " +
                        (folder_read_only ? std::string("the data folder is read-only and holds no "
                                                        "store to read")
                                          : cause_of(error.fault, db != nullptr ? sqlite3_errmsg(db)
                                                                                : "cannot open"));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<LocalStore> store(new LocalStore(db, file, read_only));
    store->read_only_by_folder_ = folder_read_only;
    if (!store->prepare(error)) {
        // A store closed cleanly has no journal beside it, and in a read-only folder SQLite
        // cannot make the shared-memory file it reads through: the file alone is read then.
        if (folder_read_only && !std::filesystem::exists(file.string() + "-wal")) {
            if (auto unjournaled = open_unjournaled(file)) {
                error = {};
                return unjournaled;
            }
        }
        return nullptr;
    }
    return store;
}

std::unique_ptr<LocalStore> LocalStore::open_unjournaled(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += {'%', kHex[byte >> 4], kHex[byte & 15]};
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<LocalStore> store(new LocalStore(db, file, true));
    store->read_only_by_folder_ = true;
    OpenError second;
    return store->prepare(second) ? std::move(store) : nullptr;
}

LocalStore::LocalStore(sqlite3* db, std::filesystem::path file, bool read_only)
    : db_(db), file_(std::move(file)), read_only_(read_only) {}

LocalStore::~LocalStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

bool LocalStore::prepare(OpenError& error) {
    sqlite3_busy_timeout(db_, 2000);
    // WAL with a sync on every commit: a write that returned survives a crash or power loss. A
    // read-only store reads the file as it is. The table of a new store is made without waiting
    // for the disk: it holds nothing yet, and the first synced commit syncs the journal that
    // holds it (and the journal's entry in the folder) before it returns; a new store that loses
    // its table to a power cut before then makes it again at the next open. The switch to WAL
    // stays synced: a journal beside a file that never reached the disk would be thrown away.
    const bool journal =
        read_only_ || (exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=OFF") &&
                       exec("CREATE TABLE IF NOT EXISTS entries (key TEXT "
                            "PRIMARY KEY NOT NULL, value NOT NULL)") &&
                       exec("PRAGMA synchronous=FULL"));
    const bool ready = journal && intact() &&
                       sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = ?1", -1,
                                          &select_, nullptr) == SQLITE_OK &&
                       sqlite3_prepare_v2(db_,
                                          "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                          -1, &upsert_, nullptr) == SQLITE_OK &&
                       sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &delete_,
                                          nullptr) == SQLITE_OK;
    if (!ready) {
        if (last_fault_ == Fault::None) {
            fail("opening");
        }
        error.message = last_error_;
        error.fault = last_fault_;
    }
    return ready;
}

bool LocalStore::intact() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        sqlite3_finalize(check);
        return fail("checking");
    }
    const bool stepped = sqlite3_step(check) == SQLITE_ROW;
    const auto* first =
        stepped ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const std::string verdict = first != nullptr ? first : "";
    sqlite3_finalize(check);
    if (verdict == "ok") {
        return true;
    }
    if (!stepped) {
        return fail("checking");
    }
    last_fault_ = Fault::Corrupt;
    last_error_ = file_.string() + ": checking: the file is corrupt (SQLite: " + verdict + ")";
    return false;
}

bool LocalStore::run_write(sqlite3_stmt* write) {
    if (sqlite3_step(write) != SQLITE_DONE) {
        return false;
    }
    ++rows_written_;
    return true;
}

bool LocalStore::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(sql);
}

bool LocalStore::fail(const char* what) const {
    last_fault_ = fault_of(db_);
    last_error_ = file_.string() + ": " + what + ": " + cause_of(last_fault_, sqlite3_errmsg(db_));
    return false;
}

void LocalStore::roll_back() {
    // A full disk or an I/O error has already rolled the transaction back; a second ROLLBACK
    // would only replace the cause with "no transaction is active".
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool LocalStore::limit_pages(std::int64_t pages) {
    // SQLite's own cap stands for "no cap": the largest page number it can address.
    const std::string sql =
        "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : 4294967294LL);
    return exec(sql.c_str());
}

void LocalStore::retry_writable() {
    if (!read_only_by_folder_ || !folder_writable(file_)) {
        return;
    }
    OpenError error;
    auto writable = open(file_, error);
    if (writable == nullptr || writable->read_only_) {
        return;
    }
    // The writable connection's handles move here; the read-only ones close with it.
    std::swap(db_, writable->db_);
    std::swap(select_, writable->select_);
    std::swap(upsert_, writable->upsert_);
    std::swap(delete_, writable->delete_);
    read_only_ = false;
    read_only_by_folder_ = false;
}

bool LocalStore::has(std::string_view key) const {
    Reset reset{select_};
    bind_key(select_, key);
    return sqlite3_step(select_) == SQLITE_ROW;
}

std::optional<std::string> LocalStore::get_string(std::string_view key) const {
    Reset reset{select_};
    bind_key(select_, key);
    if (sqlite3_step(select_) != SQLITE_ROW || sqlite3_column_type(select_, 0) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
}

std::optional<std::int64_t> LocalStore::get_int(std::string_view key) const {
    Reset reset{select_};
    bind_key(select_, key);
    if (sqlite3_step(select_) != SQLITE_ROW || sqlite3_column_type(select_, 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_column_int64(select_, 0);
}

bool LocalStore::set_string(std::string_view key, std::string_view value) {
    Reset reset{upsert_};
    bind_key(upsert_, key);
    sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return run_write(upsert_) || fail("writing");
}

bool LocalStore::set_int(std::string_view key, std::int64_t value) {
    Reset reset{upsert_};
    bind_key(upsert_, key);
    sqlite3_bind_int64(upsert_, 2, value);
    return run_write(upsert_) || fail("writing");
}

bool LocalStore::remove(std::string_view key) {
    Reset reset{delete_};
    bind_key(delete_, key);
    return run_write(delete_) || fail("removing");
}

LocalStore::Transaction::Transaction(LocalStore& store, Durability durability) : store_(store) {
    if (store_.in_transaction_) {
        joined_ = true;
        return;
    }
    store_.retry_writable(); // each save is the next try
    // The connection's sync level is set outside a transaction, and put back when it ends.
    // A sync level that cannot be set leaves the commit synced; it is no fault of the save.
    unsynced_ = durability == Durability::Unsynced &&
                sqlite3_exec(store_.db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) ==
                    SQLITE_OK;
    if (store_.exec("BEGIN IMMEDIATE")) {
        store_.in_transaction_ = true;
        owner_ = true;
    } else {
        end_unsynced();
    }
}

LocalStore::Transaction::~Transaction() {
    if (owner_ && !done_) {
        store_.roll_back();
        store_.in_transaction_ = false;
    }
    end_unsynced();
}

void LocalStore::Transaction::end_unsynced() {
    if (unsynced_) {
        unsynced_ = false;
        sqlite3_exec(store_.db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
}

bool LocalStore::Transaction::commit() {
    if (joined_) {
        return true; // it commits with the transaction that owns it
    }
    if (!owner_ || done_) {
        return false; // it never began, or has ended
    }
    done_ = true;
    store_.in_transaction_ = false;
    const bool committed = store_.exec("COMMIT");
    if (!committed) {
        store_.roll_back();
    }
    end_unsynced();
    return committed;
}

} // namespace engine
