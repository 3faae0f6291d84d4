// A thin layer over one SQLite connection: statements are prepared once and cached, every value
// is bound as a parameter (never spliced into SQL text), and a Query resets its statement when
// it goes out of scope so that the cached statement is ready for the next use.
//
// Texts and blobs are bound without a copy: what they point into must outlive the Query. Binding
// a temporary string does not compile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace backend_service::store {

class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raw bytes bound as a BLOB (digests), as opposed to text.
struct Blob {
    std::string_view bytes;
};

// One use of a prepared statement: bind parameters (1-based), step through rows, read columns
// (0-based). Not copyable; resets and clears its bindings when destroyed.
class Query {
public:
    Query(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    Query(Query&& other) noexcept;
    Query& operator=(Query&&) = delete;

    Query& bind(int index, std::int64_t value);
    Query& bind(int index, int value) { return bind(index, std::int64_t{value}); }
    Query& bind(int index, std::string_view text);
    Query& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    Query& bind(int index, std::string&& text) = delete; // it would be gone before the step
    Query& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Query& bind(int index, Blob blob);
    Query& bind(int index, std::nullopt_t);
    template <typename T> Query& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bind(index, std::nullopt);
    }
    template <typename T> Query& bind(int index, std::optional<T>&& value) = delete;

    // Advances to the next row; false once there is none. Throws SqliteError on failure.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    bool is_null(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optional_text(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_;
};

class Database {
public:
    // Opens (creating) the file; throws SqliteError naming the path when it cannot.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL text without parameters (schema, pragmas, BEGIN/COMMIT).
    void execute(const std::string& sql);

    // The cached statement for `sql`, with `arguments` bound to ?1, ?2, ... in order.
    // Arguments are forwarded so that a temporary string meets Query's deleted overload.
    template <typename... Arguments> Query query(std::string_view sql, Arguments&&... arguments) {
        Query q(db_, prepared(sql));
        int index = 0;
        (q.bind(++index, std::forward<Arguments>(arguments)), ...);
        return q;
    }

    std::int64_t last_insert_rowid() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;

    // Whether a transaction is open (BEGIN without its COMMIT or ROLLBACK yet). Some errors,
    // a full disk among them, roll the whole transaction back on their own.
    bool in_transaction() const;

    // Called after each commit with the frames the write-ahead log then holds. Replaces
    // SQLite's own automatic checkpoint, which would otherwise run inside that commit.
    void on_commit(std::function<void(int log_frames)> listener);
    // Copies what it can of the write-ahead log back into the database without waiting for
    // any lock (a passive checkpoint); returns the frames the log held.
    int checkpoint();

private:
    sqlite3_stmt* prepared(std::string_view sql);

    // Looked up by the SQL text's view, so that finding a cached statement allocates nothing.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    sqlite3* db_ = nullptr;
    std::function<void(int)> commit_listener_;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

} // namespace backend_service::store
