// The store on SQLite. Table names are chosen among fixed statements, never built
// from input; every value is a bound parameter.
#include "server/store/sqlite_store.h"

#include "server/auth/secure_random.h"
#include "server/store/record_rows.h"
#include "server/store/sqlite_schema.sql.h"
#include "server/store/store_errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace backend_service::store {

namespace {

// Hands back its own argument so that it can wrap `file` in the constructor's initialiser list,
// where the folder has to exist before `lock_` is built. A bare name such as "game.db" has no
// parent path and skips the step; a folder that already exists is not an error.
const std::filesystem::path& with_folder(const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        // The error-code overload is used so that the message can name the database as well as the
        // system's reason.
        if (error) {
            throw std::runtime_error("cannot create the folder of the database " + file.string() +
                                     ": " + error.message());
        }
    }
    return file;
}

bool is_publisher(PlayerDataStore store) {
    return store == PlayerDataStore::Publisher;
}

// Statement texts for the two player-data tables, the same statement for each.
struct PlayerDataSql {
    // Both constants below fill these fields by position, and every field has the same type, so a
    // swapped pair would still compile. Keep the order here and in the two constants the same.
    std::string_view all;
    std::string_view some; // ?2: a JSON array of the keys
    std::string_view put;
    // Carries its own `key <> ''` test, so a removal can never delete the version row.
    std::string_view remove;
    // Yields no row until the first bump has created the version row.
    std::string_view version;
    std::string_view usage;
    // The first run inserts version '1'; later runs add one to it, '1' to '2' and so on. The row's
    // `bytes` keeps its default of 0.
    std::string_view bump;
    // An aggregate without GROUP BY gives exactly one row even for a player with no entries; its
    // third column is NULL while there is no version row.
    std::string_view usage_and_version;
    std::string_view put_rows; // the upsert's head; rows of (?1, key, value, ?2, ?3, bytes) follow
};

// The version row is the one under the empty key (see the schema); reads of entries skip it.
constexpr PlayerDataSql title_player_data_sql{
    "SELECT key, value, last_updated, permission FROM user_data "
    "WHERE player_id = ?1 AND key <> ''",
    "SELECT key, value, last_updated, permission FROM user_data "
    "WHERE player_id = ?1 AND key IN (SELECT value FROM json_each(?2)) AND key <> ''",
    "INSERT INTO user_data (player_id, key, value, permission, last_updated, bytes) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id, key) DO UPDATE SET "
    "value = excluded.value, permission = excluded.permission, "
    "last_updated = excluded.last_updated, bytes = excluded.bytes",
    "DELETE FROM user_data WHERE player_id = ?1 AND key = ?2 AND key <> ''",
    "SELECT CAST(value AS INTEGER) FROM user_data WHERE player_id = ?1 AND key = ''",
    "SELECT count(*), coalesce(sum(bytes), 0) FROM user_data WHERE player_id = ?1 AND key <> ''",
    "INSERT INTO user_data (player_id, key, value, permission, last_updated) "
    "VALUES (?1, '', '1', 0, '') ON CONFLICT (player_id, key) DO UPDATE SET "
    "value = CAST(value AS INTEGER) + 1",
    "SELECT count(*), coalesce(sum(bytes), 0), (SELECT CAST(value AS INTEGER) FROM user_data "
    "WHERE player_id = ?1 AND key = '') FROM user_data WHERE player_id = ?1 AND key <> ''",
    "INSERT INTO user_data (player_id, key, value, permission, last_updated, bytes) VALUES ",
};

// Statement for statement the same as the title set, on the other table. A change to one belongs
// in both, since the methods below pick a set and then treat the two alike.
constexpr PlayerDataSql publisher_player_data_sql{
    "SELECT key, value, last_updated, permission FROM user_publisher_data "
    "WHERE player_id = ?1 AND key <> ''",
    "SELECT key, value, last_updated, permission FROM user_publisher_data "
    "WHERE player_id = ?1 AND key IN (SELECT value FROM json_each(?2)) AND key <> ''",
    "INSERT INTO user_publisher_data (player_id, key, value, permission, last_updated, bytes) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id, key) DO UPDATE SET "
    "value = excluded.value, permission = excluded.permission, "
    "last_updated = excluded.last_updated, bytes = excluded.bytes",
    "DELETE FROM user_publisher_data WHERE player_id = ?1 AND key = ?2 AND key <> ''",
    "SELECT CAST(value AS INTEGER) FROM user_publisher_data WHERE player_id = ?1 AND key = ''",
    "SELECT count(*), coalesce(sum(bytes), 0) FROM user_publisher_data WHERE player_id = ?1 AND "
    "key <> ''",
    "INSERT INTO user_publisher_data (player_id, key, value, permission, last_updated) "
    "VALUES (?1, '', '1', 0, '') ON CONFLICT (player_id, key) DO UPDATE SET "
    "value = CAST(value AS INTEGER) + 1",
    "SELECT count(*), coalesce(sum(bytes), 0), (SELECT CAST(value AS INTEGER) FROM "
    "user_publisher_data "
    "WHERE player_id = ?1 AND key = '') FROM user_publisher_data WHERE player_id = ?1 AND key <> "
    "''",
    "INSERT INTO user_publisher_data (player_id, key, value, permission, last_updated, bytes) "
    "VALUES ",
};

// The rows of one upsert: enough for an update of the most keys a request may change, few
// enough that the statements for every count stay cached.
constexpr std::size_t kRowsPerPut = 10;

// The reference is to a constant of static lifetime, so callers may hold it for as long as they
// like.
const PlayerDataSql& sql_for(PlayerDataStore store) {
    return is_publisher(store) ? publisher_player_data_sql : title_player_data_sql;
}

// Filled by position too. These tables have no owner, permission or version row, so no key needs
// to be skipped.
struct SharedDataSql {
    std::string_view all;
    std::string_view some; // ?1: a JSON array of the keys
    std::string_view put;
    std::string_view remove;
};

constexpr SharedDataSql title_data_sql{
    "SELECT key, value FROM title_data",
    "SELECT key, value FROM title_data WHERE key IN (SELECT value FROM json_each(?1))",
    "INSERT INTO title_data (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "DELETE FROM title_data WHERE key = ?1",
};

constexpr SharedDataSql publisher_data_sql{
    "SELECT key, value FROM publisher_data",
    "SELECT key, value FROM publisher_data WHERE key IN (SELECT value FROM json_each(?1))",
    "INSERT INTO publisher_data (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "DELETE FROM publisher_data WHERE key = ?1",
};

const SharedDataSql& sql_for(SharedDataStore store) {
    return store == SharedDataStore::Publisher ? publisher_data_sql : title_data_sql;
}

// This query, the one by `playfab_id` and the session query select the same six columns in the
// same order, because `read_player` reads the rows of all three. A new column has to go into all
// of them at the same place.
constexpr std::string_view player_by_number_sql =
    "SELECT id, playfab_id, title_player_id, display_name, created, last_login FROM players "
    "WHERE id = ?1";
constexpr std::string_view player_by_id_sql =
    "SELECT id, playfab_id, title_player_id, display_name, created, last_login FROM players "
    "WHERE playfab_id = ?1";
// The player of a live session, found in one statement: every request that needs a session
// runs it.
constexpr std::string_view session_owner_sql =
    "SELECT p.id, p.playfab_id, p.title_player_id, p.display_name, p.created, p.last_login "
    "FROM sessions s JOIN players p ON p.id = s.player_id "
    "WHERE s.ticket_digest = ?1 AND s.expires_ms > ?2";

} // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file) : lock_(with_folder(file)), db_(file) {
    try {
        // WAL lets readers go on while one request writes; NORMAL sync is durable across a crash
        // of the service (not of the machine) and keeps each commit to one write of the log,
        // with no sync: the log is synced by the checkpoints, which run on their own thread.
        db_.execute("PRAGMA journal_mode = WAL");
        db_.execute("PRAGMA synchronous = NORMAL");
        db_.execute("PRAGMA foreign_keys = ON");
        // A statement that meets another connection's lock retries for up to 5 seconds before it
        // fails as busy.
        db_.execute("PRAGMA busy_timeout = 5000");
        // Reads of a large table (a million players behind a leaderboard) should mostly come
        // from memory, not from a system call per page. Not memory-mapped: in WAL mode a mapped
        // connection looks each page it touches up in the log first (a tenth of a write's time
        // with a long log), and every mapped page it read would stay in the service's memory.
        db_.execute("PRAGMA cache_size = -65536");
        db_.execute("PRAGMA mmap_size = 0");
        migrate(file);
        checkpointer_ = std::make_unique<Checkpointer>(file);
        // Replaces the automatic checkpoint inside the commit (wal_autocheckpoint).
        db_.on_commit([this](int log_frames) { checkpointer_->committed(log_frames); });
    } catch (const SqliteError& error) {
        // Callers get an error that names the file. The refusal of a newer schema, thrown in
        // `migrate`, already names it and passes through unchanged.
        throw std::runtime_error("cannot open the database " + file.string() + ": " + error.what());
    }
}

// Prepared statements, not SQL text: every request that writes runs these, and text would be
// parsed anew each time.
void SqliteStore::begin_transaction() {
    // IMMEDIATE takes the write lock at the start. A plain BEGIN would take it at the first write,
    // where a transaction that has already read can fail as busy halfway through its work.
    db_.query("BEGIN IMMEDIATE").run();
}

void SqliteStore::commit_transaction() {
    db_.query("COMMIT").run();
}

// Must not throw, as it runs while another error is being handled; a failed ROLLBACK is therefore
// swallowed.
void SqliteStore::rollback_transaction() noexcept {
    try {
        db_.query("ROLLBACK").run();
    } catch (const SqliteError&) {
        // SQLite already rolled back on the error that brought us here.
    }
}

// The name is fixed, yet savepoints may nest: SQLite applies RELEASE and ROLLBACK TO to the newest
// savepoint of that name.
void SqliteStore::open_savepoint() {
    db_.query("SAVEPOINT part").run();
}

// Inside a transaction this only folds the part's changes into it; they become permanent with the
// outer COMMIT and are still lost if that rolls back.
void SqliteStore::release_savepoint() {
    db_.query("RELEASE part").run();
}

void SqliteStore::rollback_savepoint() noexcept {
    try {
        db_.query("ROLLBACK TO part").run();
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it has to be released
        // as well.
        db_.query("RELEASE part").run();
    } catch (const SqliteError&) {
        // The transaction went with the error; `in_transaction` tells the caller.
    }
}

// Version n means that the first n migrations have run, so the recorded version is also the index
// of the next one. A database at 3 runs indexes 3 and 4 and ends at 5; a new file starts at 0 and
// runs all five.
void SqliteStore::migrate(const std::filesystem::path& file) {
    db_.execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const int reached = schema_version();
    // A file written by a service with more migrations is refused before anything in it is
    // changed, since this code does not know its tables.
    if (reached > static_cast<int>(migrations.size())) {
        throw std::runtime_error(
            newer_schema_message(file.string(), reached, static_cast<int>(migrations.size())));
    }
    for (std::size_t next = static_cast<std::size_t>(reached); next < migrations.size(); ++next) {
        // SQLite's schema changes are transactional, so the new tables and the version that
        // vouches for them are committed together. If a step fails, the earlier ones stay recorded
        // and the next opening resumes at the failed one.
        Transaction transaction(*this);
        db_.execute(std::string(migrations[next]));
        // Delete and insert keep the table at a single row, whether or not it held one before.
        db_.query("DELETE FROM schema_version").run();
        db_.query("INSERT INTO schema_version (version) VALUES (?1)",
                  static_cast<std::int64_t>(next + 1))
            .run();
        transaction.commit();
    }
}

// max() over an empty table still returns a row, holding NULL; that is the case of a new database
// and reads as 0.
int SqliteStore::schema_version() {
    auto q = db_.query("SELECT max(version) FROM schema_version");
    return q.step() && !q.is_null(0) ? static_cast<int>(q.integer(0)) : 0;
}

// Returns the record as stored, with its row number filled in and no display name or last login.
// On a clash in either id both are drawn again.
PlayerRecord SqliteStore::create_player(std::string_view now) {
    // 64 random bits per id: a clash is rare enough that trying again is the whole answer.
    for (;;) {
        PlayerRecord player{
            0, auth::random_id(), auth::random_id(), std::nullopt, std::string(now), std::nullopt};
        // Looked up first because both columns are UNIQUE: inserting a taken id would fail instead
        // of leading to another try.
        auto clash =
            db_.query("SELECT 1 FROM players WHERE playfab_id = ?1 OR title_player_id = ?2",
                      player.playfab_id, player.title_player_id);
        if (clash.step()) {
            continue;
        }
        db_.query("INSERT INTO players (playfab_id, title_player_id, created) VALUES (?1, ?2, ?3)",
                  player.playfab_id, player.title_player_id, player.created)
            .run();
        // `id` is an INTEGER PRIMARY KEY and so the rowid itself. It must be read before anything
        // else is inserted on this connection.
        player.number = db_.last_insert_rowid();
        return player;
    }
}

std::optional<PlayerRecord> SqliteStore::player(std::int64_t number) {
    auto q = db_.query(player_by_number_sql, number);
    return q.step() ? std::optional(read_player(q)) : std::nullopt;
}

std::optional<PlayerRecord> SqliteStore::player_by_id(std::string_view playfab_id) {
    auto q = db_.query(player_by_id_sql, playfab_id);
    return q.step() ? std::optional(read_player(q)) : std::nullopt;
}

// An unknown player matches no row, and the call then does nothing without reporting it.
void SqliteStore::set_last_login(std::int64_t player, std::string_view when) {
    db_.query("UPDATE players SET last_login = ?2 WHERE id = ?1", player, when).run();
}

// The index on display names is not unique, so a name that another player has is stored all the
// same. Whoever calls this has to check first.
void SqliteStore::set_display_name(std::int64_t player, std::string_view name) {
    db_.query("UPDATE players SET display_name = ?2 WHERE id = ?1", player, name).run();
}

std::optional<std::int64_t> SqliteStore::player_for_custom_id(std::string_view custom_id) {
    auto q = db_.query("SELECT player_id FROM custom_ids WHERE custom_id = ?1", custom_id);
    return q.step() ? std::optional(q.integer(0)) : std::nullopt;
}

// A plain insert: a custom id that is already linked breaks the primary key instead of moving to
// the new player. One player may have several custom ids.
void SqliteStore::link_custom_id(std::string_view custom_id, std::int64_t player) {
    db_.query("INSERT INTO custom_ids (custom_id, player_id) VALUES (?1, ?2)", custom_id, player)
        .run();
}

std::optional<std::int64_t> SqliteStore::player_for_android_device(std::string_view device_id) {
    auto q = db_.query("SELECT player_id FROM android_devices WHERE device_id = ?1", device_id);
    return q.step() ? std::optional(q.integer(0)) : std::nullopt;
}

// A device belongs to one player at a time. Linking it again moves it to the new player and
// refreshes its time of use, with no unlinking needed first.
void SqliteStore::link_android_device(std::string_view device_id, std::int64_t player,
                                      std::int64_t now_ms) {
    db_.query(
           "INSERT INTO android_devices (device_id, player_id, last_used_ms) VALUES (?1, ?2, ?3) "
           "ON CONFLICT (device_id) DO UPDATE SET player_id = excluded.player_id, "
           "last_used_ms = excluded.last_used_ms",
           device_id, player, now_ms)
        .run();
}

// For a device the caller knows is not linked yet; one that is linked breaks the primary key here,
// where `link_android_device` would move it.
void SqliteStore::add_android_device(std::string_view device_id, std::int64_t player,
                                     std::int64_t now_ms) {
    // One service on the file and one write at a time: no other can have linked it meanwhile.
    db_.query(
           "INSERT INTO android_devices (device_id, player_id, last_used_ms) VALUES (?1, ?2, ?3)",
           device_id, player, now_ms)
        .run();
}

// The index on (player_id, last_used_ms) is read from its newest end, so the first row is the
// answer and nothing is sorted.
std::optional<std::string> SqliteStore::last_android_device(std::int64_t player) {
    auto q = db_.query("SELECT device_id FROM android_devices WHERE player_id = ?1 "
                       "ORDER BY last_used_ms DESC LIMIT 1",
                       player);
    return q.step() ? std::optional(q.text(0)) : std::nullopt;
}

void SqliteStore::unlink_android_device(std::string_view device_id) {
    db_.query("DELETE FROM android_devices WHERE device_id = ?1", device_id).run();
}

// The column is declared NOCASE, so "Anna" finds the account of "anna". SQLite folds only the
// ASCII letters this way. The email lookup behaves the same.
std::optional<AccountRecord> SqliteStore::account_by_username(std::string_view username) {
    auto q = db_.query(
        "SELECT player_id, username, email, password_hash FROM accounts WHERE username = ?1",
        username);
    return q.step() ? std::optional(read_account(q)) : std::nullopt;
}

std::optional<AccountRecord> SqliteStore::account_by_email(std::string_view email) {
    auto q = db_.query(
        "SELECT player_id, username, email, password_hash FROM accounts WHERE email = ?1", email);
    return q.step() ? std::optional(read_account(q)) : std::nullopt;
}

// The primary key allows one account per player. UNIQUE treats NULLs as distinct, so any number of
// accounts may lack a username or an email.
void SqliteStore::create_account(const AccountRecord& account) {
    db_.query("INSERT INTO accounts (player_id, username, email, password_hash) "
              "VALUES (?1, ?2, ?3, ?4)",
              account.player, account.username, account.email, account.password_hash)
        .run();
}

std::optional<AccountRecord> SqliteStore::account_of(std::int64_t player) {
    auto q = db_.query(
        "SELECT player_id, username, email, password_hash FROM accounts WHERE player_id = ?1",
        player);
    return q.step() ? std::optional(read_account(q)) : std::nullopt;
}

// The digest is bound as a BLOB, and each lookup must wrap it in `Blob` too: SQLite never finds a
// TEXT value equal to a BLOB, even with the same bytes.
void SqliteStore::add_session(std::string_view ticket_digest, std::int64_t player,
                              std::int64_t expires_ms) {
    db_.query("INSERT INTO sessions (ticket_digest, player_id, expires_ms) VALUES (?1, ?2, ?3)",
              Blob{ticket_digest}, player, expires_ms)
        .run();
}

// A session is over at the very millisecond it expires: with `expires_ms` 1000 it is found at 999
// but not at 1000. `purge_expired` deletes with <=, the exact complement, so it never removes a
// live one.
std::optional<PlayerRecord> SqliteStore::session_owner(std::string_view ticket_digest,
                                                       std::int64_t now_ms) {
    auto q = db_.query(session_owner_sql, Blob{ticket_digest}, now_ms);
    return q.step() ? std::optional(read_player(q)) : std::nullopt;
}

void SqliteStore::add_entity_token(std::string_view token_digest, std::int64_t player,
                                   std::int64_t expires_ms) {
    db_.query("INSERT INTO entity_tokens (token_digest, player_id, expires_ms) VALUES (?1, ?2, ?3)",
              Blob{token_digest}, player, expires_ms)
        .run();
}

// OFFSET skips the newest `keep` rows and the rest are deleted; LIMIT -1 means no limit and is
// there because SQLite accepts OFFSET only after a LIMIT. With expiries 100, 200 and 300 and
// `keep` 2, the session expiring at 100 goes. A `keep` of 0 deletes them all.
void SqliteStore::keep_newest_sessions(std::int64_t player, std::int64_t keep) {
    // Sessions all last as long, so the one that expires first began first.
    db_.query("DELETE FROM sessions WHERE ticket_digest IN (SELECT ticket_digest FROM sessions "
              "WHERE player_id = ?1 ORDER BY expires_ms DESC LIMIT -1 OFFSET ?2)",
              player, keep)
        .run();
    // Entity tokens are counted apart from sessions, so a player can keep up to `keep` of each.
    db_.query("DELETE FROM entity_tokens WHERE token_digest IN (SELECT token_digest FROM "
              "entity_tokens WHERE player_id = ?1 ORDER BY expires_ms DESC LIMIT -1 OFFSET ?2)",
              player, keep)
        .run();
}

void SqliteStore::purge_expired(std::int64_t now_ms) {
    db_.query("DELETE FROM sessions WHERE expires_ms <= ?1", now_ms).run();
    db_.query("DELETE FROM entity_tokens WHERE expires_ms <= ?1", now_ms).run();
}

// An empty `keys` asks for every entry, not for none. Keys the player does not have are simply
// missing from the result, and the version row is left out even if the empty key is asked for.
std::map<std::string, DataEntry> SqliteStore::player_data(PlayerDataStore store,
                                                          std::int64_t player,
                                                          const std::vector<std::string>& keys) {
    const PlayerDataSql& sql = sql_for(store);
    std::map<std::string, DataEntry> entries;
    if (keys.empty()) {
        auto q = db_.query(sql.all, player);
        while (q.step()) {
            entries.emplace(q.text(0), read_data_entry(q));
        }
        return entries;
    }
    // One statement for the whole list: a key named twice is read once.
    const std::string key_list = nlohmann::json(keys).dump();
    // The keys travel as one JSON parameter, so a single statement text serves lists of any
    // length. `dump` throws if a key is not valid UTF-8.
    auto q = db_.query(sql.some, player, key_list);
    while (q.step()) {
        entries.emplace(q.text(0), read_data_entry(q));
    }
    return entries;
}

// Writes the entry only. The data version stays as it is until `bump_player_data_version` is
// called.
void SqliteStore::put_player_data(PlayerDataStore store, std::int64_t player, std::string_view key,
                                  std::string_view value, Permission permission,
                                  std::string_view last_updated) {
    if (key.empty()) {
        throw std::invalid_argument("a player data key may not be empty"); // the version's row
    }
    // Counts bytes, not characters, as the migration that added the column did: key "hp" with
    // value "100" gives 5. Every write of an entry must set this, or the sums in
    // `player_data_usage` drift from what is stored.
    const auto bytes = static_cast<std::int64_t>(key.size() + value.size());
    db_.query(sql_for(store).put, player, key, value, static_cast<std::int64_t>(permission),
              last_updated, bytes)
        .run();
}

// Removing a key that is not there does nothing. Like the single put, this leaves the data version
// alone.
void SqliteStore::remove_player_data(PlayerDataStore store, std::int64_t player,
                                     std::string_view key) {
    db_.query(sql_for(store).remove, player, key).run();
}

std::int64_t SqliteStore::player_data_version(PlayerDataStore store, std::int64_t player) {
    auto q = db_.query(sql_for(store).version, player);
    return q.step() ? q.integer(0) : 0;
}

// The aggregate always yields one row, so the result of `step` needs no test. The sizes index can
// answer it alone: indexes of a WITHOUT ROWID table also carry the primary key, and with it the
// `key` that the filter needs.
DataUsage SqliteStore::player_data_usage(PlayerDataStore store, std::int64_t player) {
    auto q = db_.query(sql_for(store).usage, player);
    q.step();
    return DataUsage{q.integer(0), q.integer(1)};
}

std::int64_t SqliteStore::bump_player_data_version(PlayerDataStore store, std::int64_t player) {
    // Not one statement with RETURNING: SQLite runs RETURNING as a trigger program and opens a
    // statement journal for it (growing and trimming the heap) on every call.
    db_.query(sql_for(store).bump, player).run();
    return player_data_version(store, player);
}

// Entry n - 1 of the list is the upsert of n rows, and missing lengths are built on first use.
// `rows` must be at least 1. The returned reference lasts only until a longer statement is added
// for the same store, which may move the strings.
const std::string& SqliteStore::put_rows_sql(PlayerDataStore store, std::size_t rows) {
    std::vector<std::string>& texts = put_rows_sql_[is_publisher(store) ? 1 : 0];
    while (texts.size() < rows) {
        const std::size_t count = texts.size() + 1;
        std::string sql(sql_for(store).put_rows);
        for (std::size_t row = 0; row < count; ++row) {
            // Each row takes three parameters after the shared three: row 0 uses ?4 to ?6, row 1
            // uses ?7 to ?9, and a tenth row ends at ?33.
            const std::size_t first = 4 + 3 * row; // ?1 player, ?2 permission, ?3 last update
            sql += row == 0 ? "(" : ", (";
            sql += "?1, ?" + std::to_string(first) + ", ?" + std::to_string(first + 1) +
                   ", ?2, ?3, ?" + std::to_string(first + 2) + ")";
        }
        sql += " ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, "
               "permission = excluded.permission, last_updated = excluded.last_updated, "
               "bytes = excluded.bytes";
        texts.push_back(std::move(sql));
    }
    return texts[rows - 1];
}

// Applies a whole request: reads usage and version, removes, writes in batches, measures again and
// bumps the version. It opens no transaction itself, so without one around it each statement would
// commit alone. No limit is checked here; the usage before and after is returned for the caller to
// judge.
PlayerDataUpdate SqliteStore::update_player_data(PlayerDataStore store, std::int64_t player,
                                                 const std::vector<PlayerDataChange>& changes,
                                                 Permission permission,
                                                 std::string_view last_updated) {
    const PlayerDataSql& sql = sql_for(store);
    PlayerDataUpdate update;
    std::int64_t version = 0;
    {
        // The scope ends this read before the writes to the same table begin.
        auto q = db_.query(sql.usage_and_version, player);
        q.step();
        update.before = DataUsage{q.integer(0), q.integer(1)};
        version = q.is_null(2) ? 0 : q.integer(2);
    }
    // A separate pass ahead of the writes, so that an empty key anywhere in the list is refused
    // before anything has changed.
    for (const PlayerDataChange& change : changes) {
        if (change.key.empty()) {
            throw std::invalid_argument("a player data key may not be empty"); // the version's row
        }
    }
    // Points into `changes`, which outlives this call, and so avoids copying the values.
    std::vector<const PlayerDataChange*> puts;
    puts.reserve(changes.size());
    for (const PlayerDataChange& change : changes) {
        // A change without a value is a removal. Removals run at once and puts only after the
        // loop, so a key that is both removed and put ends up stored, whatever their order in the
        // list.
        if (change.value) {
            puts.push_back(&change);
        } else {
            db_.query(sql.remove, player, change.key).run();
        }
    }
    // Full batches first, then the remainder: 23 puts go out as 10, 10 and 3.
    for (std::size_t first = 0; first < puts.size(); first += kRowsPerPut) {
        const std::size_t rows = std::min(kRowsPerPut, puts.size() - first);
        // Binds only the three parameters that all rows share; the loop below binds the others.
        auto q = db_.query(put_rows_sql(store, rows), player, static_cast<std::int64_t>(permission),
                           last_updated);
        for (std::size_t row = 0; row < rows; ++row) {
            const PlayerDataChange& change = *puts[first + row];
            // The same numbering as in `put_rows_sql`; the two have to change together.
            const int index = 4 + 3 * static_cast<int>(row);
            q.bind(index, change.key);
            q.bind(index + 1, *change.value);
            q.bind(index + 2, static_cast<std::int64_t>(change.key.size() + change.value->size()));
        }
        q.run();
    }
    // Runs after all removals and puts. The version row is not counted, so the bump that follows
    // does not alter these figures.
    update.after = player_data_usage(store, player);
    db_.query(sql.bump, player).run();
    // Matches what the bump stored: with no version row `version` is 0 and the bump inserted 1;
    // from 4 it made 5. An empty list of changes still moves the version on.
    update.version = version + 1; // read above, and only this service writes the file
    return update;
}

// As with player data, an empty `keys` returns the whole table and unknown keys are left out.
std::map<std::string, std::string> SqliteStore::shared_data(SharedDataStore store,
                                                            const std::vector<std::string>& keys) {
    const SharedDataSql& sql = sql_for(store);
    std::map<std::string, std::string> entries;
    if (keys.empty()) {
        auto q = db_.query(sql.all);
        while (q.step()) {
            entries.emplace(q.text(0), q.text(1));
        }
        return entries;
    }
    const std::string key_list = nlohmann::json(keys).dump();
    auto q = db_.query(sql.some, key_list);
    while (q.step()) {
        entries.emplace(q.text(0), q.text(1));
    }
    return entries;
}

void SqliteStore::put_shared_data(SharedDataStore store, std::string_view key,
                                  std::string_view value) {
    db_.query(sql_for(store).put, key, value).run();
}

void SqliteStore::remove_shared_data(SharedDataStore store, std::string_view key) {
    db_.query(sql_for(store).remove, key).run();
}

std::optional<std::string> SqliteStore::title_setting(std::string_view name) {
    auto q = db_.query("SELECT value FROM title_settings WHERE name = ?1", name);
    return q.step() ? std::optional(q.text(0)) : std::nullopt;
}

void SqliteStore::put_title_setting(std::string_view name, std::string_view value) {
    db_.query("INSERT INTO title_settings (name, value) VALUES (?1, ?2) "
              "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
              name, value)
        .run();
}

// No value means that the statistic does not exist, which differs from one still at version 0.
std::optional<std::int64_t> SqliteStore::statistic_version(std::string_view name) {
    auto q = db_.query("SELECT current_version FROM statistics WHERE name = ?1", name);
    return q.step() ? std::optional(q.integer(0)) : std::nullopt;
}

// Starts at version 0 by the column's default. For a name that exists this does nothing, so its
// current version is not reset.
void SqliteStore::create_statistic(std::string_view name) {
    db_.query("INSERT INTO statistics (name) VALUES (?1) ON CONFLICT (name) DO NOTHING", name)
        .run();
}

std::optional<StatisticRecord>
SqliteStore::player_statistic(std::int64_t player, std::string_view name, std::int64_t version) {
    auto q = db_.query("SELECT value, sequence FROM player_statistics "
                       "WHERE player_id = ?1 AND name = ?2 AND version = ?3",
                       player, name, version);
    if (!q.step()) {
        return std::nullopt;
    }
    return StatisticRecord{player, std::string(name), version,
                           static_cast<std::int32_t>(q.integer(0)), q.integer(1)};
}

// Overwrites value and sequence whatever was there; whether a new value should replace the old is
// for the caller to decide. The name must already be in `statistics`, or the foreign key refuses
// the row.
void SqliteStore::put_player_statistic(const StatisticRecord& record) {
    db_.query("INSERT INTO player_statistics (player_id, name, version, value, sequence) "
              "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id, name, version) DO UPDATE SET "
              "value = excluded.value, sequence = excluded.sequence",
              record.player, record.name, record.version, std::int64_t{record.value},
              record.sequence)
        .run();
}

std::int64_t SqliteStore::statistic_count() {
    auto q = db_.query("SELECT count(*) FROM statistics");
    q.step();
    return q.integer(0);
}

// Counts the rows of every version, so values from before a version change are included.
std::int64_t SqliteStore::player_statistic_count(std::int64_t player) {
    auto q = db_.query("SELECT count(*) FROM player_statistics WHERE player_id = ?1", player);
    q.step();
    return q.integer(0);
}

// The join keeps only rows at each statistic's current version: with `current_version` 2, a row
// left from version 1 is not returned. A statistic the player has no current value for is absent.
std::vector<StatisticRecord> SqliteStore::current_statistics(std::int64_t player) {
    auto q = db_.query("SELECT s.name, s.version, s.value, s.sequence FROM player_statistics s "
                       "JOIN statistics d ON d.name = s.name AND d.current_version = s.version "
                       "WHERE s.player_id = ?1 ORDER BY s.name",
                       player);
    std::vector<StatisticRecord> records;
    while (q.step()) {
        records.push_back(StatisticRecord{player, q.text(0), q.integer(1),
                                          static_cast<std::int32_t>(q.integer(2)), q.integer(3)});
    }
    return records;
}

// Hands over the rows one at a time, of all versions and in no promised order. The record is a
// temporary, so `visit` must copy what it wants to keep. The inner scope finishes the query first,
// because pages still in use could not be released afterwards.
void SqliteStore::for_each_player_statistic(
    const std::function<void(const StatisticRecord&)>& visit) {
    {
        auto q =
            db_.query("SELECT player_id, name, version, value, sequence FROM player_statistics");
        while (q.step()) {
            visit(StatisticRecord{q.integer(0), q.text(1), q.integer(2),
                                  static_cast<std::int32_t>(q.integer(3)), q.integer(4)});
        }
    }
    // The pages it passed over would otherwise fill the page cache (64 MB) with values that
    // the index now holds.
    db_.execute("PRAGMA shrink_memory");
}

// No index covers `sequence`, so this reads the whole table. An empty table gives 0.
std::int64_t SqliteStore::last_statistic_sequence() {
    auto q = db_.query("SELECT max(sequence) FROM player_statistics");
    return q.step() && !q.is_null(0) ? q.integer(0) : 0;
}

// Only the first call pays for that scan; later ones count on in memory. With 41 as the highest
// stored, the calls return 42, then 43. A number whose transaction rolls back is not used again,
// which leaves a gap but keeps the order that ranks equal values.
std::int64_t SqliteStore::next_statistic_sequence() {
    if (!last_sequence_) {
        last_sequence_ = last_statistic_sequence();
    }
    return ++*last_sequence_;
}

} // namespace backend_service::store
