// A thin layer over one libpq connection: each statement is prepared once per connection under
// a name of its own and run with its values bound as parameters (never spliced into SQL text),
// in binary so that a large text goes to the server without a copy. Results come back as text.
//
// What a parameter points into must outlive the `query` call, which runs the statement at once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace backend_service::store {

class PostgresError : public std::runtime_error {
public:
    PostgresError(const std::string& message, std::string state)
        : std::runtime_error(message), sqlstate(std::move(state)) {}
    // The server's five-character code ("23505": a unique violation); empty when the
    // connection itself failed.
    std::string sqlstate;
};

// Raw bytes bound as bytea (digests), as opposed to text.
struct Bytes {
    std::string_view bytes;
};

// The rows of one statement: `step` moves to the next, columns are read from it (0-based).
class PgResult {
public:
    explicit PgResult(pg_result* result) : result_(result) {}
    ~PgResult();
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult(PgResult&& other) noexcept : result_(other.result_), row_(other.row_) {
        other.result_ = nullptr;
    }
    PgResult& operator=(PgResult&&) = delete;

    // Advances to the next row; false once there is none.
    bool step();
    // For a statement that returns no rows: nothing left to do (it already ran).
    void run() const {}
    int rows() const;
    // Rows an INSERT, UPDATE or DELETE changed.
    std::int64_t affected() const;

    bool is_null(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optional_text(int column) const;

private:
    pg_result* result_;
    int row_ = -1;
};

class PgConnection {
public:
    // Connects; throws PostgresError naming `printable` (the address without its password).
    PgConnection(const std::string& conninfo, std::string printable);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs SQL text without parameters (schema, transaction control).
    void execute(const std::string& sql);

    // Prepares `sql` on first use and runs it with `arguments` bound to $1, $2, ... in order.
    template <typename... Arguments>
    PgResult query(std::string_view sql, Arguments&&... arguments) {
        Parameters parameters;
        parameters.reserve(sizeof...(arguments));
        (parameters.add(arguments), ...);
        return run(sql, parameters);
    }

    // Open (or failed and awaiting its rollback).
    bool in_transaction() const;
    // Whether the connection to the server is lost; `reconnect` tries again.
    bool broken() const;
    void reconnect();
    // The next statement starts a request. A connection the server dropped while it sat idle
    // (a restart, an idle timeout) is found lost only when that statement fails; it then
    // reconnects and runs the statement once more. A later statement that finds the connection
    // lost fails, since what the request did before it went with the connection.
    void begin_request() { first_of_request_ = true; }
    const std::string& printable() const { return printable_; }

private:
    static constexpr unsigned int8_type = 20;
    static constexpr unsigned text_type = 25;
    static constexpr unsigned bytea_type = 17;

    // Each value in the binary form of its type; integers in network order.
    struct Parameters {
        std::vector<unsigned> types;
        std::vector<const char*> values;
        std::vector<int> lengths;
        // The integers' bytes: reserved for every parameter up front, so `values` stays valid.
        std::vector<std::array<char, 8>> numbers;
        void reserve(std::size_t n);
        void add(std::int64_t value);
        void add(int value) { add(std::int64_t{value}); }
        void add(std::string_view text);
        void add(const std::string& text) { add(std::string_view(text)); }
        void add(const char* text) { add(std::string_view(text)); }
        void add(Bytes bytes);
        void add(std::nullopt_t);
        // A null of the type a value would bind, so that the statement prepares alike either way.
        template <typename T> void add(const std::optional<T>& value) {
            if (value) {
                add(*value);
            } else {
                add_null(std::is_integral_v<T> ? int8_type : text_type);
            }
        }
        void add_null(unsigned type);
    };

    PgResult run(std::string_view sql, const Parameters& parameters);
    PgResult run_once(std::string_view sql, const Parameters& parameters);
    const std::string& prepared(std::string_view sql, const Parameters& parameters);

    pg_conn* conn_ = nullptr;
    std::string printable_;
    bool first_of_request_ = false;
    // SQL text -> statement name, looked up by the text's view without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> statements_;
};

} // namespace backend_service::store
