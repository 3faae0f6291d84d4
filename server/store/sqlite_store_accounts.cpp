// The store's accounts and friends: display names, contact emails, friend lists and player
// events. As everywhere in the store, every value is a bound parameter.
#include "server/store/record_rows.h"
#include "server/store/sqlite_store.h"

#include <nlohmann/json.hpp>

namespace backend_service::store {

std::optional<std::int64_t> SqliteStore::other_player_named(std::string_view name,
                                                            std::int64_t player) {
    auto q = db_.query("SELECT id FROM players WHERE display_name = ?1 COLLATE NOCASE "
                       "AND id <> ?2 LIMIT 1",
                       name, player);
    return q.step() ? std::optional(q.integer(0)) : std::nullopt;
}

std::optional<PlayerRecord> SqliteStore::player_by_display_name(std::string_view name) {
    auto q = db_.query("SELECT id, playfab_id, title_player_id, display_name, created, last_login "
                       "FROM players WHERE display_name = ?1 COLLATE NOCASE ORDER BY id LIMIT 1",
                       name);
    return q.step() ? std::optional(read_player(q)) : std::nullopt;
}

std::optional<std::string> SqliteStore::contact_email(std::int64_t player) {
    auto q = db_.query("SELECT contact_email FROM players WHERE id = ?1", player);
    return q.step() ? q.optional_text(0) : std::nullopt;
}

void SqliteStore::set_contact_email(std::int64_t player, const std::optional<std::string>& email) {
    db_.query("UPDATE players SET contact_email = ?2 WHERE id = ?1", player, email).run();
}

bool SqliteStore::add_friend(std::int64_t player, std::int64_t friend_player, std::int64_t now_ms) {
    db_.query("INSERT INTO friends (player_id, friend_id, added_ms) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (player_id, friend_id) DO NOTHING",
              player, friend_player, now_ms)
        .run();
    return db_.changes() > 0;
}

bool SqliteStore::remove_friend(std::int64_t player, std::int64_t friend_player) {
    db_.query("DELETE FROM friends WHERE player_id = ?1 AND friend_id = ?2", player, friend_player)
        .run();
    return db_.changes() > 0;
}

bool SqliteStore::set_friend_tags(std::int64_t player, std::int64_t friend_player,
                                  const std::vector<std::string>& tags) {
    const std::string text = nlohmann::json(tags).dump();
    db_.query("UPDATE friends SET tags = ?3 WHERE player_id = ?1 AND friend_id = ?2", player,
              friend_player, text)
        .run();
    return db_.changes() > 0;
}

std::vector<FriendRecord> SqliteStore::friends(std::int64_t player) {
    auto q = db_.query(
        "SELECT p.id, p.playfab_id, p.title_player_id, p.display_name, p.created, p.last_login, "
        "a.username, f.tags FROM friends f JOIN players p ON p.id = f.friend_id "
        "LEFT JOIN accounts a ON a.player_id = f.friend_id "
        "WHERE f.player_id = ?1 ORDER BY f.added_ms, p.id",
        player);
    std::vector<FriendRecord> list;
    while (q.step()) {
        list.push_back(
            FriendRecord{read_player(q), q.optional_text(6), read_friend_tags(q.text(7))});
    }
    return list;
}

std::int64_t SqliteStore::friend_count(std::int64_t player) {
    auto q = db_.query("SELECT count(*) FROM friends WHERE player_id = ?1", player);
    return q.step() ? q.integer(0) : 0;
}

void SqliteStore::add_player_event(std::int64_t player, const PlayerEvent& event,
                                   std::int64_t keep) {
    db_.query("INSERT INTO player_events (player_id, event_id, name, body, timestamp) "
              "VALUES (?1, ?2, ?3, ?4, ?5)",
              player, event.event_id, event.name, event.body, event.timestamp)
        .run();
    db_.query("DELETE FROM player_events WHERE player_id = ?1 AND id <= "
              "(SELECT id FROM player_events WHERE player_id = ?1 ORDER BY id DESC "
              "LIMIT 1 OFFSET ?2)",
              player, keep)
        .run();
}

std::vector<PlayerEvent> SqliteStore::player_events(std::int64_t player) {
    auto q = db_.query("SELECT event_id, name, body, timestamp FROM player_events "
                       "WHERE player_id = ?1 ORDER BY id",
                       player);
    std::vector<PlayerEvent> events;
    while (q.step()) {
        events.push_back(PlayerEvent{q.text(0), q.text(1), q.text(2), q.text(3)});
    }
    return events;
}

} // namespace backend_service::store
