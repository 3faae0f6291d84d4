// The SQLite connection, its statement cache and queries.
#include "server/store/sqlite_database.h"

#include <sqlite3.h>

namespace backend_service::store {

namespace {

// Prepares, binds and steps SQL on one SQLite connection and turns error codes into SqliteError.
// Database owns the prepared statements, cached by SQL text, and lends them to Query objects,
// which reset them on destruction. Two live queries with the same SQL would share one statement,
// so the first must be gone before the second begins, and each must go before its Database. This
// helper reads the connection's latest error message, so it must be called before another SQLite
// call replaces it.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

Query::~Query() {
    // Null after a move. Otherwise the reset ends a read that stopped before its last row, and
    // clearing drops the pointers to the caller's texts, which may soon be gone.
    if (statement_ != nullptr) {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
}

Query::Query(Query&& other) noexcept : db_(other.db_), statement_(other.statement_) {
    // Leaves the statement with one owner; otherwise the moved-from query's destructor would reset
    // it while the new one is still using it.
    other.statement_ = nullptr;
}

Query& Query::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        fail(db_, "binding a number");
    }
    return *this;
}

Query& Query::bind(int index, std::string_view text) {
    // A view whose data pointer is null, such as a default-constructed one, is bound as NULL,
    // while an empty std::string is bound as empty text.
    if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC,
                            SQLITE_UTF8) != SQLITE_OK) {
        fail(db_, "binding a text");
    }
    return *this;
}

Query& Query::bind(int index, Blob blob) {
    if (sqlite3_bind_blob64(statement_, index, blob.bytes.data(), blob.bytes.size(),
                            SQLITE_STATIC) != SQLITE_OK) {
        fail(db_, "binding a blob");
    }
    return *this;
}

Query& Query::bind(int index, std::nullopt_t) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
        fail(db_, "binding a null");
    }
    return *this;
}

bool Query::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    fail(db_, "running a statement");
}

void Query::run() {
    while (step()) {
    }
}

bool Query::is_null(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t Query::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Query::text(int column) const {
    // Works for TEXT and BLOB columns alike: the bytes are copied as they are stored.
    const void* bytes = sqlite3_column_blob(statement_, column);
    // Asked after the blob pointer, because fetching the value may convert it and so change its
    // size.
    const int size = sqlite3_column_bytes(statement_, column);
    // Null for an SQL NULL and for a zero-length blob; optional_text checks is_null first to tell
    // them apart.
    if (bytes == nullptr) {
        return {};
    }
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::optional<std::string> Query::optional_text(int column) const {
    if (is_null(column)) {
        return std::nullopt;
    }
    return text(column);
}

Database::Database(const std::filesystem::path& file) {
    // NOMUTEX leaves out SQLite's lock on the connection, so only one thread may use it at a time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message belongs to the handle and is copied before closing. A failed open usually
        // still leaves a handle, and the destructor won't run once the constructor throws, so it
        // is closed here.
        const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError("cannot open the database " + file.string() + ": " + reason);
    }
    // Extended codes keep the basic code in their low byte, which is why checkpoint masks with
    // 0xff: 261 & 0xff is 5, SQLITE_BUSY.
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

void Database::execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw SqliteError("running SQL: " + reason);
    }
}

sqlite3_stmt* Database::prepared(std::string_view sql) {
    if (const auto found = statements_.find(sql); found != statements_.end()) {
        return found->second;
    }
    const std::string key(sql);
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in the text is compiled, as no tail is requested; text with several
    // belongs in execute. A failure throws before anything is cached.
    if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        fail(db_, "preparing a statement");
    }
    statements_.emplace(key, statement);
    return statement;
}

std::int64_t Database::last_insert_rowid() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

bool Database::in_transaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void Database::on_commit(std::function<void(int log_frames)> listener) {
    commit_listener_ = std::move(listener);
    // The hook keeps this object's address, so the Database must stay where it is. The listener
    // runs within the committing call, which waits for it.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<Database*>(self)->commit_listener_(frames);
            return SQLITE_OK;
        },
        this);
}

int Database::checkpoint() {
    int log_frames = 0;
    int copied = 0;
    const int result =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log_frames, &copied);
    // Busy: another checkpoint holds the log; the next one catches up.
    if (result != SQLITE_OK && (result & 0xff) != SQLITE_BUSY) {
        fail(db_, "checkpointing the write-ahead log");
    }
    // Outside WAL mode SQLite still reports success but sets the frame count to -1, so only the
    // count reveals it.
    if (result == SQLITE_OK && log_frames < 0) {
        throw SqliteError("checkpointing the write-ahead log: this connection is not in WAL mode");
    }
    return log_frames;
}

} // namespace backend_service::store
