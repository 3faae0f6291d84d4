// The local key-value store: strings and integers by key, in one SQLite file in the data folder.
// Every write is durable when it returns (the journal is synced on each commit); writes inside a
// `Transaction` become durable together when it commits, and none of them survive when the
// process dies first. Failures are not thrown: they return false and name the file and cause.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class LocalStore {
public:
    // Opens or creates the store (and its folder); none, with `error`, when it cannot.
    static std::unique_ptr<LocalStore> open(const std::filesystem::path& file, std::string& error);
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

    // Groups writes into one commit. Transactions do not nest: a second `begin` while one is
    // open joins it. Destroying an uncommitted transaction rolls it back.
    class Transaction {
    public:
        explicit Transaction(LocalStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool commit();
        // Whether the writes since it began are held for its commit: false when it could not
        // begin (they would each commit on their own) or has ended.
        bool holding() const { return (owner_ || joined_) && !done_; }

    private:
        LocalStore& store_;
        bool owner_ = false;
        bool joined_ = false;
        bool done_ = false;
    };

    // The cause of the last failure, "<file>: <reason>".
    const std::string& last_error() const { return last_error_; }
    const std::filesystem::path& file() const { return file_; }

private:
    LocalStore(sqlite3* db, std::filesystem::path file);
    bool prepare(std::string& error);
    bool exec(const char* sql);
    bool fail(const char* what) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool in_transaction_ = false;
    mutable std::string last_error_;
};

} // namespace engine
