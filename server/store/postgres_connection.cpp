// The libpq connection, its prepared statements and results.
#include "server/store/postgres_connection.h"

#include "server/store/store_errors.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>

namespace backend_service::store {

namespace {

std::string pg_trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// The server's code of a unique index refusing a second row with the same key.
constexpr std::string_view pg_unique_violation = "23505";

// A statement's failure: the server's message with its code; the result is freed.
[[noreturn]] void pg_fail(PGresult* result, std::string_view what) {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    std::string message = std::string(what) + ": " + pg_trimmed(PQresultErrorMessage(result));
    std::string code = state != nullptr ? state : "";
    PQclear(result);
    if (code == pg_unique_violation) {
        throw UniqueViolation(message);
    }
    throw PostgresError(message, std::move(code));
}

bool pg_succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The server's notices ("relation already exists, skipping") are not the service's to print.
void pg_ignore_notice(void*, const char*) {}

} // namespace

PgResult::~PgResult() {
    if (result_ != nullptr) {
        PQclear(result_);
    }
}

bool PgResult::step() {
    if (row_ + 1 >= rows()) {
        row_ = rows();
        return false;
    }
    ++row_;
    return true;
}

int PgResult::rows() const {
    return PQntuples(result_);
}

std::int64_t PgResult::affected() const {
    const char* count = PQcmdTuples(result_);
    return count[0] == '\0' ? 0 : std::strtoll(count, nullptr, 10);
}

bool PgResult::is_null(int column) const {
    return PQgetisnull(result_, row_, column) == 1;
}

std::int64_t PgResult::integer(int column) const {
    return is_null(column) ? 0 : std::strtoll(PQgetvalue(result_, row_, column), nullptr, 10);
}

std::string PgResult::text(int column) const {
    return std::string(PQgetvalue(result_, row_, column),
                       static_cast<std::size_t>(PQgetlength(result_, row_, column)));
}

std::optional<std::string> PgResult::optional_text(int column) const {
    return is_null(column) ? std::nullopt : std::optional(text(column));
}

PgConnection::PgConnection(const std::string& conninfo, std::string printable)
    : printable_(std::move(printable)) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (conn_ == nullptr) {
        throw PostgresError("cannot connect to " + printable_ + ": out of memory", "");
    }
    if (PQstatus(conn_) != CONNECTION_OK) {
        // libpq's message names the host and the user, never the password.
        std::string message =
            "cannot connect to " + printable_ + ": " + pg_trimmed(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw PostgresError(message, "");
    }
    PQsetNoticeProcessor(conn_, pg_ignore_notice, nullptr);
}

PgConnection::~PgConnection() {
    if (conn_ != nullptr) {
        PQfinish(conn_);
    }
}

void PgConnection::execute(const std::string& sql) {
    first_of_request_ = false;
    PGresult* result = PQexec(conn_, sql.c_str());
    if (!pg_succeeded(result)) {
        pg_fail(result, "statement failed on " + printable_);
    }
    PQclear(result);
}

bool PgConnection::in_transaction() const {
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

bool PgConnection::broken() const {
    return PQstatus(conn_) != CONNECTION_OK;
}

void PgConnection::reconnect() {
    PQreset(conn_);
    statements_.clear(); // a new session has none of them
    if (PQstatus(conn_) != CONNECTION_OK) {
        throw PostgresError(
            "cannot reconnect to " + printable_ + ": " + pg_trimmed(PQerrorMessage(conn_)), "");
    }
}

void PgConnection::Parameters::reserve(std::size_t n) {
    types.reserve(n);
    values.reserve(n);
    lengths.reserve(n);
    numbers.reserve(n);
}

void PgConnection::Parameters::add(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    std::array<char, 8>& bytes = numbers.emplace_back();
    for (int i = 7; i >= 0; --i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(bits & 0xff);
        bits >>= 8;
    }
    types.push_back(int8_type);
    values.push_back(bytes.data());
    lengths.push_back(8);
}

void PgConnection::Parameters::add(std::string_view text) {
    types.push_back(text_type);
    values.push_back(text.data() != nullptr ? text.data() : "");
    lengths.push_back(static_cast<int>(text.size()));
}

void PgConnection::Parameters::add(Bytes bytes) {
    types.push_back(bytea_type);
    values.push_back(bytes.bytes.data() != nullptr ? bytes.bytes.data() : "");
    lengths.push_back(static_cast<int>(bytes.bytes.size()));
}

void PgConnection::Parameters::add(std::nullopt_t) {
    add_null(0); // the server infers its type
}

void PgConnection::Parameters::add_null(unsigned type) {
    types.push_back(type);
    values.push_back(nullptr);
    lengths.push_back(0);
}

const std::string& PgConnection::prepared(std::string_view sql, const Parameters& parameters) {
    if (const auto found = statements_.find(sql); found != statements_.end()) {
        return found->second;
    }
    std::string name = "s" + std::to_string(statements_.size() + 1);
    std::vector<Oid> types(parameters.types.begin(), parameters.types.end());
    PGresult* result = PQprepare(conn_, name.c_str(), std::string(sql).c_str(),
                                 static_cast<int>(types.size()), types.data());
    if (!pg_succeeded(result)) {
        pg_fail(result, "preparing a statement on " + printable_);
    }
    PQclear(result);
    return statements_.emplace(std::string(sql), std::move(name)).first->second;
}

PgResult PgConnection::run(std::string_view sql, const Parameters& parameters) {
    const bool first = first_of_request_;
    first_of_request_ = false;
    try {
        return run_once(sql, parameters);
    } catch (const PostgresError&) {
        // Only the first statement is tried again: nothing of the request was done on the
        // connection that is gone, so running it again on a new one cannot do anything twice.
        if (!first || !broken()) {
            throw;
        }
    }
    reconnect();
    return run_once(sql, parameters);
}

PgResult PgConnection::run_once(std::string_view sql, const Parameters& parameters) {
    const std::string& name = prepared(sql, parameters);
    const std::vector<int> formats(parameters.values.size(), 1);
    PGresult* result =
        PQexecPrepared(conn_, name.c_str(), static_cast<int>(parameters.values.size()),
                       parameters.values.data(), parameters.lengths.data(), formats.data(), 0);
    if (!pg_succeeded(result)) {
        pg_fail(result, "statement failed on " + printable_);
    }
    return PgResult(result);
}

} // namespace backend_service::store
