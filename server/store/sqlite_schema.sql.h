// The database's schema, one migration per version. A database records the version it has
// reached in `schema_version`; opening runs the migrations after it, each in one transaction.
// Later versions append to `migrations`; a released migration is never edited.
#pragma once

#include <array>
#include <string_view>

namespace backend_service::store {

// Times are text in UTC ("2024-05-01T12:00:00.000Z") where a client reads them, and whole
// milliseconds since the epoch where the service compares them. Secrets are kept only as
// 32-byte digests (BLOBs).
inline constexpr std::array<std::string_view, 5> migrations = {
    R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    playfab_id TEXT NOT NULL UNIQUE,
    title_player_id TEXT NOT NULL UNIQUE,
    display_name TEXT,
    created TEXT NOT NULL,
    last_login TEXT
);

CREATE TABLE custom_ids (
    custom_id TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE
) WITHOUT ROWID;

CREATE TABLE android_devices (
    device_id TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    last_used_ms INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX android_devices_by_player ON android_devices(player_id, last_used_ms);

CREATE TABLE accounts (
    player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    username TEXT UNIQUE COLLATE NOCASE,
    email TEXT UNIQUE COLLATE NOCASE,
    password_hash TEXT NOT NULL
);

CREATE TABLE sessions (
    ticket_digest BLOB PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    expires_ms INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX sessions_by_expiry ON sessions(expires_ms);

CREATE TABLE entity_tokens (
    token_digest BLOB PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    expires_ms INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX entity_tokens_by_expiry ON entity_tokens(expires_ms);

-- permission: 0 Private, 1 Public. The row under the empty key, a key no entry can have, holds
-- the player's data version in `value`: kept beside the entries, it lands on the page an update
-- writes anyway, so a commit writes one page to the log instead of two.
CREATE TABLE user_data (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    permission INTEGER NOT NULL,
    last_updated TEXT NOT NULL,
    PRIMARY KEY (player_id, key)
) WITHOUT ROWID;

-- The same shape, the version row included.
CREATE TABLE user_publisher_data (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    permission INTEGER NOT NULL,
    last_updated TEXT NOT NULL,
    PRIMARY KEY (player_id, key)
) WITHOUT ROWID;

CREATE TABLE title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE publisher_data (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE title_settings (name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;

CREATE TABLE statistics (
    name TEXT PRIMARY KEY,
    current_version INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;

-- sequence: when the player reached this value; the earlier of two equal values ranks first.
CREATE TABLE player_statistics (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    name TEXT NOT NULL REFERENCES statistics(name),
    version INTEGER NOT NULL,
    value INTEGER NOT NULL,
    sequence INTEGER NOT NULL,
    PRIMARY KEY (player_id, name, version)
) WITHOUT ROWID;
)sql",
    // Accounts and friends: the contact email, display names found without a scan (unique per
    // title regardless of letter case, which the service checks: older databases may hold two
    // alike), each player's own friend list and the player's newest events.
    R"sql(
ALTER TABLE players ADD COLUMN contact_email TEXT;
CREATE INDEX players_by_display_name ON players(display_name COLLATE NOCASE);

-- tags: a JSON array of text. A friendship goes one way: it is the player's list, not the
-- friend's.
CREATE TABLE friends (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    friend_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    tags TEXT NOT NULL DEFAULT '[]',
    added_ms INTEGER NOT NULL,
    PRIMARY KEY (player_id, friend_id)
) WITHOUT ROWID;

-- body: a JSON object. Only a player's newest events are kept (see data_limits.h).
CREATE TABLE player_events (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    event_id TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    body TEXT NOT NULL,
    timestamp TEXT NOT NULL
);
CREATE INDEX player_events_by_player ON player_events(player_id, id);
)sql",
    // What each player holds, counted without reading a value: every entry's bytes (key plus
    // value) beside it, and an index of them per player that a sum reads alone. The version
    // rows count 0.
    R"sql(
ALTER TABLE user_data ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
UPDATE user_data SET bytes = length(CAST(key AS BLOB)) + length(CAST(value AS BLOB))
    WHERE key <> '';
CREATE INDEX user_data_sizes ON user_data(player_id, bytes);

ALTER TABLE user_publisher_data ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
UPDATE user_publisher_data SET bytes = length(CAST(key AS BLOB)) + length(CAST(value AS BLOB))
    WHERE key <> '';
CREATE INDEX user_publisher_data_sizes ON user_publisher_data(player_id, bytes);
)sql",
    // A player's sessions found without a scan, for the cap on live sessions per player.
    R"sql(
CREATE INDEX sessions_by_player ON sessions(player_id, expires_ms);
CREATE INDEX entity_tokens_by_player ON entity_tokens(player_id, expires_ms);
)sql",
    // The virtual economy: currencies and what each player holds of them, catalogues and
    // stores as the operator defines them (each item and store kept as its JSON document),
    // the players' item instances, purchase orders, title news and push registrations. A
    // player holds a currency's initial deposit until their first change of it writes a row.
    R"sql(
CREATE TABLE currencies (
    code TEXT PRIMARY KEY,
    display_name TEXT NOT NULL,
    initial_deposit INTEGER NOT NULL
) WITHOUT ROWID;

CREATE TABLE player_currencies (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    balance INTEGER NOT NULL,
    PRIMARY KEY (player_id, code)
) WITHOUT ROWID;

-- item: the catalogue item as JSON; position: its place in the catalogue's order.
CREATE TABLE catalog_items (
    catalog TEXT NOT NULL,
    item_id TEXT NOT NULL,
    position INTEGER NOT NULL,
    item TEXT NOT NULL,
    PRIMARY KEY (catalog, item_id)
) WITHOUT ROWID;

-- store: {"Store": [store items], "MarketingData": {...}} as JSON.
CREATE TABLE stores (
    catalog TEXT NOT NULL,
    store_id TEXT NOT NULL,
    store TEXT NOT NULL,
    PRIMARY KEY (catalog, store_id)
) WITHOUT ROWID;

-- remaining_uses: NULL for an item that is not consumable.
CREATE TABLE item_instances (
    id INTEGER PRIMARY KEY,
    instance_id TEXT NOT NULL UNIQUE,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    catalog TEXT NOT NULL,
    item_id TEXT NOT NULL,
    item_class TEXT,
    display_name TEXT,
    remaining_uses INTEGER,
    purchase_date TEXT NOT NULL,
    unit_currency TEXT,
    unit_price INTEGER NOT NULL DEFAULT 0,
    annotation TEXT
);
CREATE INDEX item_instances_by_player ON item_instances(player_id, id);

-- contents: the ordered items as a JSON array; status: CreateCart, Init, Approved, Succeeded.
CREATE TABLE orders (
    order_id TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    catalog TEXT NOT NULL,
    store_id TEXT,
    contents TEXT NOT NULL,
    status TEXT NOT NULL,
    currency TEXT,
    price INTEGER NOT NULL DEFAULT 0,
    provider TEXT,
    created TEXT NOT NULL
) WITHOUT ROWID;
CREATE INDEX orders_by_player ON orders(player_id);

CREATE TABLE news (
    id INTEGER PRIMARY KEY,
    news_id TEXT NOT NULL UNIQUE,
    timestamp TEXT NOT NULL,
    title TEXT NOT NULL,
    body TEXT NOT NULL
);
CREATE INDEX news_by_time ON news(timestamp, id);

CREATE TABLE push_registrations (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    platform TEXT NOT NULL,
    device_token TEXT NOT NULL,
    PRIMARY KEY (player_id, platform)
) WITHOUT ROWID;
)sql",
};

} // namespace backend_service::store
