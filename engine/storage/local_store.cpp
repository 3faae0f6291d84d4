// The local key-value store on SQLite.
#include "engine/storage/local_store.h"

#include <sqlite3.h>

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

} // namespace

std::unique_ptr<LocalStore> LocalStore::open(const std::filesystem::path& file,
                                             std::string& error) {
    std::error_code folder_error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), folder_error);
        if (folder_error) {
            error = file.parent_path().string() + ": " + folder_error.message();
            return nullptr;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = file.string() + ": " + (db != nullptr ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<LocalStore> store(new LocalStore(db, file));
    if (!store->prepare(error)) {
        return nullptr;
    }
    return store;
}

LocalStore::LocalStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

LocalStore::~LocalStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

bool LocalStore::prepare(std::string& error) {
    sqlite3_busy_timeout(db_, 2000);
    // WAL with a sync on every commit: a write that returned survives a crash or power loss.
    const bool ready =
        exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL") &&
        exec(
            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)") &&
        sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = ?1", -1, &select_,
                           nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_,
                           "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &delete_, nullptr) ==
            SQLITE_OK;
    if (!ready) {
        error = file_.string() + ": " + sqlite3_errmsg(db_);
    }
    return ready;
}

bool LocalStore::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(sql);
}

bool LocalStore::fail(const char* what) const {
    last_error_ = file_.string() + ": " + what + ": " + sqlite3_errmsg(db_);
    return false;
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
    return sqlite3_step(upsert_) == SQLITE_DONE || fail("writing");
}

bool LocalStore::set_int(std::string_view key, std::int64_t value) {
    Reset reset{upsert_};
    bind_key(upsert_, key);
    sqlite3_bind_int64(upsert_, 2, value);
    return sqlite3_step(upsert_) == SQLITE_DONE || fail("writing");
}

bool LocalStore::remove(std::string_view key) {
    Reset reset{delete_};
    bind_key(delete_, key);
    return sqlite3_step(delete_) == SQLITE_DONE || fail("removing");
}

LocalStore::Transaction::Transaction(LocalStore& store) : store_(store) {
    if (store_.in_transaction_) {
        joined_ = true;
    } else if (store_.exec("BEGIN IMMEDIATE")) {
        store_.in_transaction_ = true;
        owner_ = true;
    }
}

LocalStore::Transaction::~Transaction() {
    if (owner_ && !done_) {
        store_.exec("ROLLBACK");
        store_.in_transaction_ = false;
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
    if (store_.exec("COMMIT")) {
        return true;
    }
    store_.exec("ROLLBACK");
    return false;
}

} // namespace engine
