// The service's storage: players and the identities they log in with, sessions, player data,
// title and publisher data, title settings and statistics, over one SQLite database in WAL
// mode with foreign keys on. Not thread-safe: the API holds one lock around it. Its log is
// checkpointed on a thread of its own (checkpointer.h).
//
// Every operation runs inside the caller's transaction when one is open (`begin`), so that a
// request that writes is applied whole or not at all.
#pragma once

#include "server/store/checkpointer.h"
#include "server/store/database_lock.h"
#include "server/store/sqlite_database.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend_service::store {

struct PlayerRecord {
    std::int64_t number = 0; // the row id, the stable tie-break of the leaderboards
    std::string playfab_id;
    std::string title_player_id;
    std::optional<std::string> display_name;
    std::string created;
    std::optional<std::string> last_login;
};

struct AccountRecord {
    std::int64_t player = 0;
    std::optional<std::string> username;
    std::optional<std::string> email;
    std::string password_hash;
};

enum class Permission { Private = 0, Public = 1 };

struct DataEntry {
    std::string value;
    std::string last_updated;
    Permission permission = Permission::Private;
};

// What a player holds in one data store: entries, and bytes of their keys plus values.
struct DataUsage {
    std::int64_t keys = 0;
    std::int64_t bytes = 0;
};

// Player data lives in two stores with the same shape: the title's and the publisher's.
enum class PlayerDataStore { Title, Publisher };
// Shared (not per-player) data: the title's and the publisher's.
enum class SharedDataStore { Title, Publisher };

// One entry of a player's friend list.
struct FriendRecord {
    PlayerRecord player;
    std::optional<std::string> username;
    std::vector<std::string> tags;
};

struct PlayerEvent {
    std::string event_id;
    std::string name;
    std::string body; // a JSON object
    std::string timestamp;
};

struct StatisticRecord {
    std::int64_t player = 0;
    std::string name;
    std::int64_t version = 0;
    std::int32_t value = 0;
    std::int64_t sequence = 0;
};

// A virtual currency the operator defined; a player holds `initial_deposit` until they spend
// or earn some.
struct CurrencyType {
    std::string code; // two capital letters or digits: "GM"
    std::string display_name;
    std::int64_t initial_deposit = 0;
};

// One item a player holds.
struct ItemInstanceRecord {
    std::int64_t row = 0;
    std::string instance_id;
    std::int64_t player = 0;
    std::string catalog;
    std::string item_id;
    std::optional<std::string> item_class;
    std::optional<std::string> display_name;
    std::optional<std::int64_t> remaining_uses; // none: not consumable
    std::string purchase_date;
    std::optional<std::string> unit_currency;
    std::int64_t unit_price = 0;
    std::optional<std::string> annotation;
};

// A purchase of several items, paid and confirmed in later steps.
struct OrderRecord {
    std::string order_id;
    std::int64_t player = 0;
    std::string catalog;
    std::optional<std::string> store_id;
    std::string contents; // JSON array of the ordered items
    std::string status;   // CreateCart, Init, Approved, Succeeded
    std::optional<std::string> currency;
    std::int64_t price = 0;
    std::optional<std::string> provider;
    std::string created;
};

struct NewsRecord {
    std::string news_id;
    std::string timestamp;
    std::string title;
    std::string body;
};

class BackendStore {
public:
    // Creates the folder and file on first start and migrates the schema to the latest
    // version. Throws std::runtime_error naming the path when it cannot.
    explicit BackendStore(const std::filesystem::path& file);

    // One transaction: rolled back when destroyed without `commit`.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        Database& db_;
        bool open_ = true;
    };
    Transaction begin() { return Transaction(db_); }

    // One part of an open transaction that can be undone alone: rolled back to when destroyed
    // without `release`. Afterwards `in_transaction` tells whether the transaction survived
    // the error that undid it.
    class Savepoint {
    public:
        explicit Savepoint(Database& db);
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void release();

    private:
        Database& db_;
        bool open_ = true;
    };
    Savepoint savepoint() { return Savepoint(db_); }
    bool in_transaction() const { return db_.in_transaction(); }
    // Checkpoints of the log run so far.
    std::int64_t checkpoints() const { return checkpointer_->checkpoints(); }

    int schema_version();

    // Players and their identities.
    PlayerRecord create_player(std::string_view now);
    std::optional<PlayerRecord> player(std::int64_t number);
    std::optional<PlayerRecord> player_by_id(std::string_view playfab_id);
    void set_last_login(std::int64_t player, std::string_view when);
    void set_display_name(std::int64_t player, std::string_view name);

    std::optional<std::int64_t> player_for_custom_id(std::string_view custom_id);
    void link_custom_id(std::string_view custom_id, std::int64_t player);

    std::optional<std::int64_t> player_for_android_device(std::string_view device_id);
    // Links the device to `player`, taking it from any other player; marks it as last used.
    void link_android_device(std::string_view device_id, std::int64_t player, std::int64_t now_ms);
    // The device the player linked or logged in with last; nothing when none is linked.
    std::optional<std::string> last_android_device(std::int64_t player);
    void unlink_android_device(std::string_view device_id);

    std::optional<AccountRecord> account_by_username(std::string_view username);
    std::optional<AccountRecord> account_by_email(std::string_view email);
    void create_account(const AccountRecord& account);
    std::optional<AccountRecord> account_of(std::int64_t player);

    // Accounts and friends (backend_store_accounts.cpp).
    // Another player whose display name is `name` regardless of letter case.
    std::optional<std::int64_t> other_player_named(std::string_view name, std::int64_t player);
    std::optional<PlayerRecord> player_by_display_name(std::string_view name);
    std::optional<std::string> contact_email(std::int64_t player);
    void set_contact_email(std::int64_t player, const std::optional<std::string>& email);

    // Whether the friend was added (false: already on the list).
    bool add_friend(std::int64_t player, std::int64_t friend_player, std::int64_t now_ms);
    // Whether the friend was on the list.
    bool remove_friend(std::int64_t player, std::int64_t friend_player);
    bool set_friend_tags(std::int64_t player, std::int64_t friend_player,
                         const std::vector<std::string>& tags);
    // In the order they were added.
    std::vector<FriendRecord> friends(std::int64_t player);
    std::int64_t friend_count(std::int64_t player);

    // Stores the event and forgets the player's oldest beyond the newest `keep`.
    void add_player_event(std::int64_t player, const PlayerEvent& event, std::int64_t keep);
    // The player's kept events, oldest first.
    std::vector<PlayerEvent> player_events(std::int64_t player);

    // Sessions and entity tokens, by the digest of their secret.
    void add_session(std::string_view ticket_digest, std::int64_t player, std::int64_t expires_ms);
    // The player of a session that has not expired at `now_ms`.
    std::optional<PlayerRecord> session_owner(std::string_view ticket_digest, std::int64_t now_ms);
    void add_entity_token(std::string_view token_digest, std::int64_t player,
                          std::int64_t expires_ms);
    // Ends the player's oldest sessions and entity tokens beyond the newest `keep` of each.
    void keep_newest_sessions(std::int64_t player, std::int64_t keep);
    // Forgets every session and entity token that expired before `now_ms`.
    void purge_expired(std::int64_t now_ms);

    // Player data. `keys` empty: every entry; otherwise one statement for the whole list.
    std::map<std::string, DataEntry> player_data(PlayerDataStore store, std::int64_t player,
                                                 const std::vector<std::string>& keys);
    // Writes one entry; `value` is taken as it is, without a copy (it may be large).
    void put_player_data(PlayerDataStore store, std::int64_t player, std::string_view key,
                         std::string_view value, Permission permission,
                         std::string_view last_updated);
    void remove_player_data(PlayerDataStore store, std::int64_t player, std::string_view key);
    std::int64_t player_data_version(PlayerDataStore store, std::int64_t player);
    // Summed from an index of the entries' sizes, without reading a value.
    DataUsage player_data_usage(PlayerDataStore store, std::int64_t player);
    // Adds one to the player's data version and returns the new one.
    std::int64_t bump_player_data_version(PlayerDataStore store, std::int64_t player);

    // Title and publisher data. `keys` empty: every entry; otherwise one statement.
    std::map<std::string, std::string> shared_data(SharedDataStore store,
                                                   const std::vector<std::string>& keys);
    void put_shared_data(SharedDataStore store, std::string_view key, std::string_view value);
    void remove_shared_data(SharedDataStore store, std::string_view key);

    std::optional<std::string> title_setting(std::string_view name);
    void put_title_setting(std::string_view name, std::string_view value);

    // Statistics. A statistic is created at version 0 the first time it is written.
    std::optional<std::int64_t> statistic_version(std::string_view name);
    void create_statistic(std::string_view name);
    std::optional<StatisticRecord> player_statistic(std::int64_t player, std::string_view name,
                                                    std::int64_t version);
    void put_player_statistic(const StatisticRecord& record);
    // Statistics of the title, and values the player holds (every version).
    std::int64_t statistic_count();
    std::int64_t player_statistic_count(std::int64_t player);
    // The player's values at each statistic's current version, by name.
    std::vector<StatisticRecord> current_statistics(std::int64_t player);
    // Every stored value once; the pages it passes over do not stay in the service's memory.
    void for_each_player_statistic(const std::function<void(const StatisticRecord&)>& visit);
    std::int64_t last_statistic_sequence();

    // The virtual economy (backend_store_economy.cpp).
    void put_currency(const CurrencyType& currency);
    std::vector<CurrencyType> currencies();
    std::optional<CurrencyType> currency(std::string_view code);
    // Every defined currency's balance (the initial deposit where the player changed nothing),
    // and any other the player holds, by code.
    std::map<std::string, std::int64_t> balances(std::int64_t player);
    std::int64_t balance(std::int64_t player, std::string_view code);
    void set_balance(std::int64_t player, std::string_view code, std::int64_t balance);

    // A catalogue's items as JSON documents, in the catalogue's order.
    std::vector<std::string> catalog_items(std::string_view catalog);
    std::optional<std::string> catalog_item(std::string_view catalog, std::string_view item_id);
    bool catalog_exists(std::string_view catalog);
    void clear_catalog(std::string_view catalog);
    // Adds the item at the catalogue's end, or replaces it where it stands.
    void put_catalog_item(std::string_view catalog, std::string_view item_id,
                          std::string_view item);
    std::optional<std::string> store_document(std::string_view catalog, std::string_view store_id);
    void put_store_document(std::string_view catalog, std::string_view store_id,
                            std::string_view document);

    // Fills in the record's row.
    void add_item_instance(ItemInstanceRecord& instance);
    // The player's items, oldest first.
    std::vector<ItemInstanceRecord> inventory(std::int64_t player);
    // The player's own instance only: another player's id finds nothing.
    std::optional<ItemInstanceRecord> item_instance(std::int64_t player,
                                                    std::string_view instance_id);
    // The player's oldest instance of a catalogue item, for items that stack.
    std::optional<ItemInstanceRecord>
    instance_of_item(std::int64_t player, std::string_view catalog, std::string_view item_id);
    std::int64_t item_count(std::int64_t player);
    void set_remaining_uses(std::int64_t row, std::int64_t uses);
    void remove_item_instance(std::int64_t row);

    void add_order(const OrderRecord& order);
    // The player's own order only.
    std::optional<OrderRecord> order(std::int64_t player, std::string_view order_id);
    void update_order(const OrderRecord& order);

    void add_news(const NewsRecord& news);
    // Newest first.
    std::vector<NewsRecord> news(std::int64_t count);
    bool news_exists(std::string_view timestamp, std::string_view title);

    void put_push_registration(std::int64_t player, std::string_view platform,
                               std::string_view device_token);

private:
    void migrate();

    DatabaseLock lock_;
    Database db_;
    std::unique_ptr<Checkpointer> checkpointer_; // once the database is in WAL mode
};

} // namespace backend_service::store
