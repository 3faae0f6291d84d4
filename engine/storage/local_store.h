// The local key-value store: strings and integers by key, in one SQLite file in the data folder.
// Every write is durable when it returns (the journal is synced on each commit, unless a
// `Transaction` asks for less); writes inside a `Transaction` become durable together when it
// commits, and none of them survive when the process dies first. Failures are not thrown: they
// return false and name the file and cause, with the kinds a player can act on (a full disk, a
// read-only folder, a corrupt file) said in plain words rather than SQLite's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct LocalStoreOpenOptions {
    // Opens the file for reading only, as a store in a read-only folder is opened: every write
    // then fails as read-only.
    bool read_only = false;
};

class LocalStore {
public:
    // What a failure was, for the callers that act on its kind.
    enum class Fault { None, Full, ReadOnly, Corrupt, Other };

    using OpenOptions = LocalStoreOpenOptions;
    struct OpenError {
        std::string message; // "<file>: <reason>"
        Fault fault = Fault::None;
    };

    // Opens or creates the store (and its folder); none, with `error`, when it cannot. A file
    // that is not a database or fails SQLite's quick check is refused as corrupt. When the
    // folder cannot be written, an existing store is opened for reading only.
    static std::unique_ptr<LocalStore> open(const std::filesystem::path& file, OpenError& error,
                                            const OpenOptions& options = {});
    static std::unique_ptr<LocalStore> open(const std::filesystem::path& file, std::string& error,
                                            const OpenOptions& options = {});
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    bool has(std::string_view key) const;
    // The value under `key` when it is of that kind.
    std::optional<std::string> get_string(std::string_view key) const;
    std::optional<std::int64_t> get_int(std::string_view key) const;

    bool set_string(std::string_view key, std::string_view value);
    bool set_int(std::string_view key, std::int64_t value);
    bool remove(std::string_view key);

    // How a transaction's commit reaches the disk. Synced: it survives a crash of the machine
    // or a power loss when it returns. Unsynced: it survives the process dying or being killed,
    // and reaches the disk with the next synced commit or checkpoint; for writes that come again
    // soon (a periodic save), at a small fraction of a synced commit's wait.
    enum class Durability { Synced, Unsynced };

    // Groups writes into one commit. Transactions do not nest: a second `begin` while one is
    // open joins it (and the durability of the one that owns it). Destroying an uncommitted
    // transaction rolls it back.
    class Transaction {
    public:
        explicit Transaction(LocalStore& store, Durability durability = Durability::Synced);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool commit();
        // Whether the writes since it began are held for its commit: false when it could not
        // begin (they would each commit on their own) or has ended.
        bool holding() const { return (owner_ || joined_) && !done_; }

    private:
        void end_unsynced();

        LocalStore& store_;
        bool unsynced_ = false; // the connection syncs no commit until this one has ended
        bool owner_ = false;
        bool joined_ = false;
        bool done_ = false;
    };

    // The cause of the last failure, "<file>: <reason>", and its kind.
    const std::string& last_error() const { return last_error_; }
    Fault last_fault() const { return last_fault_; }
    const std::filesystem::path& file() const { return file_; }
    // Whether writes are refused: opened read-only, or its folder was read-only at the open.
    bool read_only() const { return read_only_; }

    // A corrupt file this store replaced (engine/storage/store_opening.h): where it went, and
    // what was wrong with it.
    struct SetAside {
        std::filesystem::path file;
        std::string cause;
    };
    const std::optional<SetAside>& set_aside() const { return set_aside_; }
    void note_set_aside(SetAside set_aside) { set_aside_ = std::move(set_aside); }

    // How many writes (sets and removals) this store has made, committed or not: what the
    // tests of a caller count to see which rows it wrote.
    std::uint64_t rows_written() const { return rows_written_; }

    // Caps the file at `pages` pages of the database (0: SQLite's own cap), as a disk with that
    // much room would; writes past it fail as a full disk does.
    bool limit_pages(std::int64_t pages);

private:
    LocalStore(sqlite3* db, std::filesystem::path file, bool read_only);
    // The file alone, read-only, with no journal; none when it cannot be read so.
    static std::unique_ptr<LocalStore> open_unjournaled(const std::filesystem::path& file);
    bool prepare(OpenError& error);
    bool exec(const char* sql);
    // Runs a prepared write to its end, counting it.
    bool run_write(sqlite3_stmt* write);
    bool fail(const char* what) const;
    // Rolls back the transaction SQLite still holds, keeping the cause of the failure.
    void roll_back();
    // Whether the file passes SQLite's quick check; a failed check is a corrupt file.
    bool intact();
    // A store opened read-only because of its folder tries to open for writing again.
    void retry_writable();

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool in_transaction_ = false;
    bool read_only_ = false;
    bool read_only_by_folder_ = false;
    std::uint64_t rows_written_ = 0;
    mutable std::string last_error_;
    mutable Fault last_fault_ = Fault::None;
    std::optional<SetAside> set_aside_;
};

} // namespace engine
