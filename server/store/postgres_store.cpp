// The store on PostgreSQL. Table names are chosen among fixed statements, never built from
// input; every value is a bound parameter of a prepared statement.
#include "server/store/postgres_store.h"

#include "server/auth/secure_random.h"
#include "server/store/postgres_schema.sql.h"
#include "server/store/record_rows.h"
#include "server/store/store_errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace backend_service::store {

namespace {

bool pg_is_publisher(PlayerDataStore store) {
    return store == PlayerDataStore::Publisher;
}

// Statement texts for the two player-data tables, the same statement for each.
struct PgPlayerDataSql {
    std::string_view all;
    std::string_view some; // $2: a JSON array of the keys
    std::string_view put;
    std::string_view remove;
    std::string_view version;
    std::string_view usage;
    std::string_view bump;
};

// The version row is the one under the empty key (see the schema); reads of entries skip it.
// The bump returns the new version in the same statement, which locks the row: two instances
// bumping at once each get their own.
constexpr PgPlayerDataSql pg_title_player_data_sql{
    "SELECT key, value, last_updated, permission FROM user_data "
    "WHERE player_id = $1 AND key <> ''",
    "SELECT key, value, last_updated, permission FROM user_data "
    "WHERE player_id = $1 AND key IN (SELECT json_array_elements_text($2::json)) AND key <> ''",
    "INSERT INTO user_data (player_id, key, value, permission, last_updated, bytes) "
    "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (player_id, key) DO UPDATE SET "
    "value = excluded.value, permission = excluded.permission, "
    "last_updated = excluded.last_updated, bytes = excluded.bytes",
    "DELETE FROM user_data WHERE player_id = $1 AND key = $2 AND key <> ''",
    "SELECT value::bigint FROM user_data WHERE player_id = $1 AND key = ''",
    "SELECT count(*), coalesce(sum(bytes), 0) FROM user_data WHERE player_id = $1 AND key <> ''",
    "INSERT INTO user_data (player_id, key, value, permission, last_updated) "
    "VALUES ($1, '', '1', 0, '') ON CONFLICT (player_id, key) DO UPDATE SET "
    "value = (user_data.value::bigint + 1)::text RETURNING value::bigint",
};

constexpr PgPlayerDataSql pg_publisher_player_data_sql{
    "SELECT key, value, last_updated, permission FROM user_publisher_data "
    "WHERE player_id = $1 AND key <> ''",
    "SELECT key, value, last_updated, permission FROM user_publisher_data "
    "WHERE player_id = $1 AND key IN (SELECT json_array_elements_text($2::json)) AND key <> ''",
    "INSERT INTO user_publisher_data (player_id, key, value, permission, last_updated, bytes) "
    "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (player_id, key) DO UPDATE SET "
    "value = excluded.value, permission = excluded.permission, "
    "last_updated = excluded.last_updated, bytes = excluded.bytes",
    "DELETE FROM user_publisher_data WHERE player_id = $1 AND key = $2 AND key <> ''",
    "SELECT value::bigint FROM user_publisher_data WHERE player_id = $1 AND key = ''",
    "SELECT count(*), coalesce(sum(bytes), 0) FROM user_publisher_data WHERE player_id = $1 AND "
    "key <> ''",
    "INSERT INTO user_publisher_data (player_id, key, value, permission, last_updated) "
    "VALUES ($1, '', '1', 0, '') ON CONFLICT (player_id, key) DO UPDATE SET "
    "value = (user_publisher_data.value::bigint + 1)::text RETURNING value::bigint",
};

const PgPlayerDataSql& pg_sql_for(PlayerDataStore store) {
    return pg_is_publisher(store) ? pg_publisher_player_data_sql : pg_title_player_data_sql;
}

struct PgSharedDataSql {
    std::string_view all;
    std::string_view some; // $1: a JSON array of the keys
    std::string_view put;
    std::string_view remove;
};

constexpr PgSharedDataSql pg_title_data_sql{
    "SELECT key, value FROM title_data",
    "SELECT key, value FROM title_data WHERE key IN (SELECT json_array_elements_text($1::json))",
    "INSERT INTO title_data (key, value) VALUES ($1, $2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "DELETE FROM title_data WHERE key = $1",
};

constexpr PgSharedDataSql pg_publisher_data_sql{
    "SELECT key, value FROM publisher_data",
    "SELECT key, value FROM publisher_data WHERE key IN (SELECT "
    "json_array_elements_text($1::json))",
    "INSERT INTO publisher_data (key, value) VALUES ($1, $2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "DELETE FROM publisher_data WHERE key = $1",
};

const PgSharedDataSql& pg_sql_for(SharedDataStore store) {
    return store == SharedDataStore::Publisher ? pg_publisher_data_sql : pg_title_data_sql;
}

constexpr std::string_view pg_player_by_number_sql =
    "SELECT id, playfab_id, title_player_id, display_name, created, last_login FROM players "
    "WHERE id = $1";
constexpr std::string_view pg_player_by_id_sql =
    "SELECT id, playfab_id, title_player_id, display_name, created, last_login FROM players "
    "WHERE playfab_id = $1";
// The player of a live session, found in one statement: every request that needs a session
// runs it.
constexpr std::string_view pg_session_owner_sql =
    "SELECT p.id, p.playfab_id, p.title_player_id, p.display_name, p.created, p.last_login "
    "FROM sessions s JOIN players p ON p.id = s.player_id "
    "WHERE s.ticket_digest = $1 AND s.expires_ms > $2";

} // namespace

PostgresStore::PostgresStore(const std::string& url) : pg_(url, postgres_printable(url)) {
    try {
        migrate();
    } catch (const PostgresError& error) {
        throw std::runtime_error("cannot open the database " + pg_.printable() + ": " +
                                 error.what());
    }
}

void PostgresStore::begin_transaction() {
    pg_.query("BEGIN").run();
}

void PostgresStore::commit_transaction() {
    locked_players_.clear(); // the commit releases them, or its failure does
    pg_.query("COMMIT").run();
}

void PostgresStore::rollback_transaction() noexcept {
    locked_players_.clear();
    try {
        pg_.query("ROLLBACK").run();
    } catch (const PostgresError&) {
        // The connection went with the error; the server rolled back on its own.
    }
}

void PostgresStore::open_savepoint() {
    pg_.query("SAVEPOINT part").run();
}

void PostgresStore::release_savepoint() {
    pg_.query("RELEASE part").run();
}

void PostgresStore::rollback_savepoint() noexcept {
    try {
        pg_.query("ROLLBACK TO part").run();
        pg_.query("RELEASE part").run();
    } catch (const PostgresError&) {
        // The transaction went with the error; `in_transaction` tells the caller.
    }
}

void PostgresStore::lock_player(std::int64_t player) {
    if (!pg_.in_transaction() || std::find(locked_players_.begin(), locked_players_.end(),
                                           player) != locked_players_.end()) {
        return;
    }
    pg_.query("SELECT pg_advisory_xact_lock($1)", player).run();
    locked_players_.push_back(player);
}

// The service's own key for migrating ("Flor", 1), apart from the players' one-number keys.
constexpr const char* pg_migration_lock = "SELECT pg_advisory_lock(1181511538, 1)";
constexpr const char* pg_migration_unlock = "SELECT pg_advisory_unlock(1181511538, 1)";

void PostgresStore::migrate() {
    // One instance migrates at a time; the others wait, then find the schema up to date.
    pg_.execute(pg_migration_lock);
    try {
        pg_.execute("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)");
        const int reached = schema_version();
        const int known = static_cast<int>(postgres_migrations.size());
        if (reached > known) {
            throw std::runtime_error(newer_schema_message(pg_.printable(), reached, known));
        }
        for (std::size_t next = static_cast<std::size_t>(reached);
             next < postgres_migrations.size(); ++next) {
            Transaction transaction(*this);
            pg_.execute(std::string(postgres_migrations[next]));
            pg_.query("DELETE FROM schema_version").run();
            pg_.query("INSERT INTO schema_version (version) VALUES ($1)",
                      static_cast<std::int64_t>(next + 1))
                .run();
            transaction.commit();
        }
    } catch (...) {
        pg_.execute(pg_migration_unlock);
        throw;
    }
    pg_.execute(pg_migration_unlock);
}

int PostgresStore::schema_version() {
    auto q = pg_.query("SELECT max(version) FROM schema_version");
    return q.step() && !q.is_null(0) ? static_cast<int>(q.integer(0)) : 0;
}

PlayerRecord PostgresStore::create_player(std::string_view now) {
    // 64 random bits per id: a clash is rare enough that trying again is the whole answer. The
    // insert itself finds the clash, so that two instances cannot both take one id.
    for (;;) {
        PlayerRecord player{
            0, auth::random_id(), auth::random_id(), std::nullopt, std::string(now), std::nullopt};
        auto q = pg_.query("INSERT INTO players (playfab_id, title_player_id, created) "
                           "VALUES ($1, $2, $3) ON CONFLICT DO NOTHING RETURNING id",
                           player.playfab_id, player.title_player_id, player.created);
        if (q.step()) {
            player.number = q.integer(0);
            return player;
        }
    }
}

std::optional<PlayerRecord> PostgresStore::player(std::int64_t number) {
    auto q = pg_.query(pg_player_by_number_sql, number);
    return q.step() ? std::optional(read_player(q)) : std::nullopt;
}

std::optional<PlayerRecord> PostgresStore::player_by_id(std::string_view playfab_id) {
    auto q = pg_.query(pg_player_by_id_sql, playfab_id);
    return q.step() ? std::optional(read_player(q)) : std::nullopt;
}

void PostgresStore::set_last_login(std::int64_t player, std::string_view when) {
    pg_.query("UPDATE players SET last_login = $2 WHERE id = $1", player, when).run();
}

void PostgresStore::set_display_name(std::int64_t player, std::string_view name) {
    pg_.query("UPDATE players SET display_name = $2 WHERE id = $1", player, name).run();
}

std::optional<std::int64_t> PostgresStore::player_for_custom_id(std::string_view custom_id) {
    auto q = pg_.query("SELECT player_id FROM custom_ids WHERE custom_id = $1", custom_id);
    return q.step() ? std::optional(q.integer(0)) : std::nullopt;
}

void PostgresStore::link_custom_id(std::string_view custom_id, std::int64_t player) {
    pg_.query("INSERT INTO custom_ids (custom_id, player_id) VALUES ($1, $2)", custom_id, player)
        .run();
}

std::optional<std::int64_t> PostgresStore::player_for_android_device(std::string_view device_id) {
    auto q = pg_.query("SELECT player_id FROM android_devices WHERE device_id = $1", device_id);
    return q.step() ? std::optional(q.integer(0)) : std::nullopt;
}

void PostgresStore::link_android_device(std::string_view device_id, std::int64_t player,
                                        std::int64_t now_ms) {
    pg_.query(
           "INSERT INTO android_devices (device_id, player_id, last_used_ms) VALUES ($1, $2, $3) "
           "ON CONFLICT (device_id) DO UPDATE SET player_id = excluded.player_id, "
           "last_used_ms = excluded.last_used_ms",
           device_id, player, now_ms)
        .run();
}

void PostgresStore::add_android_device(std::string_view device_id, std::int64_t player,
                                       std::int64_t now_ms) {
    pg_.query(
           "INSERT INTO android_devices (device_id, player_id, last_used_ms) VALUES ($1, $2, $3)",
           device_id, player, now_ms)
        .run();
}

std::optional<std::string> PostgresStore::last_android_device(std::int64_t player) {
    auto q = pg_.query("SELECT device_id FROM android_devices WHERE player_id = $1 "
                       "ORDER BY last_used_ms DESC LIMIT 1",
                       player);
    return q.step() ? std::optional(q.text(0)) : std::nullopt;
}

void PostgresStore::unlink_android_device(std::string_view device_id) {
    pg_.query("DELETE FROM android_devices WHERE device_id = $1", device_id).run();
}

std::optional<AccountRecord> PostgresStore::account_by_username(std::string_view username) {
    auto q = pg_.query("SELECT player_id, username, email, password_hash FROM accounts WHERE "
                       "lower(username) = lower($1)",
                       username);
    return q.step() ? std::optional(read_account(q)) : std::nullopt;
}

std::optional<AccountRecord> PostgresStore::account_by_email(std::string_view email) {
    auto q = pg_.query("SELECT player_id, username, email, password_hash FROM accounts WHERE "
                       "lower(email) = lower($1)",
                       email);
    return q.step() ? std::optional(read_account(q)) : std::nullopt;
}

void PostgresStore::create_account(const AccountRecord& account) {
    pg_.query("INSERT INTO accounts (player_id, username, email, password_hash) "
              "VALUES ($1, $2, $3, $4)",
              account.player, account.username, account.email, account.password_hash)
        .run();
}

std::optional<AccountRecord> PostgresStore::account_of(std::int64_t player) {
    auto q = pg_.query(
        "SELECT player_id, username, email, password_hash FROM accounts WHERE player_id = $1",
        player);
    return q.step() ? std::optional(read_account(q)) : std::nullopt;
}

void PostgresStore::add_session(std::string_view ticket_digest, std::int64_t player,
                                std::int64_t expires_ms) {
    pg_.query("INSERT INTO sessions (ticket_digest, player_id, expires_ms) VALUES ($1, $2, $3)",
              Bytes{ticket_digest}, player, expires_ms)
        .run();
}

std::optional<PlayerRecord> PostgresStore::session_owner(std::string_view ticket_digest,
                                                         std::int64_t now_ms) {
    auto q = pg_.query(pg_session_owner_sql, Bytes{ticket_digest}, now_ms);
    return q.step() ? std::optional(read_player(q)) : std::nullopt;
}

void PostgresStore::add_entity_token(std::string_view token_digest, std::int64_t player,
                                     std::int64_t expires_ms) {
    pg_.query("INSERT INTO entity_tokens (token_digest, player_id, expires_ms) VALUES ($1, $2, $3)",
              Bytes{token_digest}, player, expires_ms)
        .run();
}

void PostgresStore::keep_newest_sessions(std::int64_t player, std::int64_t keep) {
    lock_player(player); // the sessions left decide how many the new one may join
    // Sessions all last as long, so the one that expires first began first.
    pg_.query("DELETE FROM sessions WHERE ticket_digest IN (SELECT ticket_digest FROM sessions "
              "WHERE player_id = $1 ORDER BY expires_ms DESC OFFSET $2)",
              player, keep)
        .run();
    pg_.query("DELETE FROM entity_tokens WHERE token_digest IN (SELECT token_digest FROM "
              "entity_tokens WHERE player_id = $1 ORDER BY expires_ms DESC OFFSET $2)",
              player, keep)
        .run();
}

void PostgresStore::purge_expired(std::int64_t now_ms) {
    pg_.query("DELETE FROM sessions WHERE expires_ms <= $1", now_ms).run();
    pg_.query("DELETE FROM entity_tokens WHERE expires_ms <= $1", now_ms).run();
}

std::map<std::string, DataEntry> PostgresStore::player_data(PlayerDataStore store,
                                                            std::int64_t player,
                                                            const std::vector<std::string>& keys) {
    const PgPlayerDataSql& sql = pg_sql_for(store);
    std::map<std::string, DataEntry> entries;
    if (keys.empty()) {
        auto q = pg_.query(sql.all, player);
        while (q.step()) {
            entries.emplace(q.text(0), read_data_entry(q));
        }
        return entries;
    }
    // One statement for the whole list: a key named twice is read once.
    const std::string key_list = nlohmann::json(keys).dump();
    auto q = pg_.query(sql.some, player, key_list);
    while (q.step()) {
        entries.emplace(q.text(0), read_data_entry(q));
    }
    return entries;
}

void PostgresStore::put_player_data(PlayerDataStore store, std::int64_t player,
                                    std::string_view key, std::string_view value,
                                    Permission permission, std::string_view last_updated) {
    if (key.empty()) {
        throw std::invalid_argument("a player data key may not be empty"); // the version's row
    }
    const auto bytes = static_cast<std::int64_t>(key.size() + value.size());
    pg_.query(pg_sql_for(store).put, player, key, value, static_cast<std::int64_t>(permission),
              last_updated, bytes)
        .run();
}

void PostgresStore::remove_player_data(PlayerDataStore store, std::int64_t player,
                                       std::string_view key) {
    pg_.query(pg_sql_for(store).remove, player, key).run();
}

std::int64_t PostgresStore::player_data_version(PlayerDataStore store, std::int64_t player) {
    auto q = pg_.query(pg_sql_for(store).version, player);
    return q.step() ? q.integer(0) : 0;
}

DataUsage PostgresStore::player_data_usage(PlayerDataStore store, std::int64_t player) {
    lock_player(player); // the usage decides whether the writes after it stand
    auto q = pg_.query(pg_sql_for(store).usage, player);
    q.step();
    return DataUsage{q.integer(0), q.integer(1)};
}

std::int64_t PostgresStore::bump_player_data_version(PlayerDataStore store, std::int64_t player) {
    auto q = pg_.query(pg_sql_for(store).bump, player);
    q.step();
    return q.integer(0);
}

std::map<std::string, std::string>
PostgresStore::shared_data(SharedDataStore store, const std::vector<std::string>& keys) {
    const PgSharedDataSql& sql = pg_sql_for(store);
    std::map<std::string, std::string> entries;
    if (keys.empty()) {
        auto q = pg_.query(sql.all);
        while (q.step()) {
            entries.emplace(q.text(0), q.text(1));
        }
        return entries;
    }
    const std::string key_list = nlohmann::json(keys).dump();
    auto q = pg_.query(sql.some, key_list);
    while (q.step()) {
        entries.emplace(q.text(0), q.text(1));
    }
    return entries;
}

void PostgresStore::put_shared_data(SharedDataStore store, std::string_view key,
                                    std::string_view value) {
    pg_.query(pg_sql_for(store).put, key, value).run();
}

void PostgresStore::remove_shared_data(SharedDataStore store, std::string_view key) {
    pg_.query(pg_sql_for(store).remove, key).run();
}

std::optional<std::string> PostgresStore::title_setting(std::string_view name) {
    auto q = pg_.query("SELECT value FROM title_settings WHERE name = $1", name);
    return q.step() ? std::optional(q.text(0)) : std::nullopt;
}

void PostgresStore::put_title_setting(std::string_view name, std::string_view value) {
    pg_.query("INSERT INTO title_settings (name, value) VALUES ($1, $2) "
              "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
              name, value)
        .run();
}

std::optional<std::int64_t> PostgresStore::statistic_version(std::string_view name) {
    auto q = pg_.query("SELECT current_version FROM statistics WHERE name = $1", name);
    return q.step() ? std::optional(q.integer(0)) : std::nullopt;
}

void PostgresStore::create_statistic(std::string_view name) {
    // The title's count of statistics decides whether a new one stands, so in a transaction a
    // new statistic is added under the title's lock for new statistics (the service's own key,
    // next to its news key), held until the commit: a second instance adding one meanwhile
    // waits, then counts the first's. Statistics that exist already take no lock.
    if (pg_.in_transaction() && !statistic_version(name)) {
        pg_.query("SELECT pg_advisory_xact_lock(1181511541, 0)").run();
    }
    pg_.query("INSERT INTO statistics (name) VALUES ($1) ON CONFLICT (name) DO NOTHING", name)
        .run();
}

std::optional<StatisticRecord>
PostgresStore::player_statistic(std::int64_t player, std::string_view name, std::int64_t version) {
    lock_player(player); // the stored value decides the new one's sequence
    auto q = pg_.query("SELECT value, sequence FROM player_statistics "
                       "WHERE player_id = $1 AND name = $2 AND version = $3",
                       player, name, version);
    if (!q.step()) {
        return std::nullopt;
    }
    return StatisticRecord{player, std::string(name), version,
                           static_cast<std::int32_t>(q.integer(0)), q.integer(1)};
}

void PostgresStore::put_player_statistic(const StatisticRecord& record) {
    pg_.query("INSERT INTO player_statistics (player_id, name, version, value, sequence) "
              "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id, name, version) DO UPDATE SET "
              "value = excluded.value, sequence = excluded.sequence",
              record.player, record.name, record.version, std::int64_t{record.value},
              record.sequence)
        .run();
}

std::int64_t PostgresStore::statistic_count() {
    auto q = pg_.query("SELECT count(*) FROM statistics");
    q.step();
    return q.integer(0);
}

std::int64_t PostgresStore::player_statistic_count(std::int64_t player) {
    lock_player(player);
    auto q = pg_.query("SELECT count(*) FROM player_statistics WHERE player_id = $1", player);
    q.step();
    return q.integer(0);
}

std::vector<StatisticRecord> PostgresStore::current_statistics(std::int64_t player) {
    auto q = pg_.query("SELECT s.name, s.version, s.value, s.sequence FROM player_statistics s "
                       "JOIN statistics d ON d.name = s.name AND d.current_version = s.version "
                       "WHERE s.player_id = $1 ORDER BY s.name",
                       player);
    std::vector<StatisticRecord> records;
    while (q.step()) {
        records.push_back(StatisticRecord{player, q.text(0), q.integer(1),
                                          static_cast<std::int32_t>(q.integer(2)), q.integer(3)});
    }
    return records;
}

void PostgresStore::for_each_player_statistic(
    const std::function<void(const StatisticRecord&)>& visit) {
    // A page at a time after the last row seen, so that the client holds one page only.
    constexpr std::int64_t page = 10000;
    StatisticRecord last{-1, "", -1, 0, 0};
    for (;;) {
        auto q = pg_.query("SELECT player_id, name, version, value, sequence FROM "
                           "player_statistics WHERE (player_id, name, version) > ($1, $2, $3) "
                           "ORDER BY player_id, name, version LIMIT $4",
                           last.player, last.name, last.version, page);
        while (q.step()) {
            last = StatisticRecord{q.integer(0), q.text(1), q.integer(2),
                                   static_cast<std::int32_t>(q.integer(3)), q.integer(4)};
            visit(last);
        }
        if (q.rows() < page) {
            return;
        }
    }
}

std::int64_t PostgresStore::last_statistic_sequence() {
    auto q = pg_.query("SELECT max(sequence) FROM player_statistics");
    return q.step() && !q.is_null(0) ? q.integer(0) : 0;
}

std::int64_t PostgresStore::next_statistic_sequence() {
    auto q = pg_.query("SELECT nextval('statistic_sequence')");
    q.step();
    return q.integer(0);
}

namespace {

// Cuts "secret" out of "postgresql://user:secret@host/db" and of a "password=" parameter.
std::string pg_without_password(std::string text) {
    const std::size_t scheme = text.find("://");
    if (scheme != std::string::npos) {
        const std::size_t start = scheme + 3;
        const std::size_t end = text.find_first_of("/?", start);
        const std::size_t at = text.rfind('@', end == std::string::npos ? text.size() : end);
        if (at != std::string::npos && at > start) {
            const std::size_t colon = text.find(':', start);
            if (colon != std::string::npos && colon < at) {
                text.erase(colon, at - colon);
            }
        }
    }
    for (std::size_t found = text.find("password="); found != std::string::npos;
         found = text.find("password=", found + 1)) {
        const std::size_t value = found + 9;
        const std::size_t end = text.find_first_of("& ", value);
        text.replace(value, (end == std::string::npos ? text.size() : end) - value, "***");
    }
    return text;
}

} // namespace

std::string postgres_printable(const std::string& database) {
    return pg_without_password(database);
}

} // namespace backend_service::store
