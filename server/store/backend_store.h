// The service's storage: players and the identities they log in with, sessions, player data,
// title and publisher data, title settings, statistics and the virtual economy, behind one
// interface with two engines: SQLite in one file (sqlite_store.h), the embedded default, and
// PostgreSQL shared by any number of service instances (postgres_store.h). `open_store`
// (store_pool.h) picks one from the --db text.
//
// Every operation runs inside the caller's transaction when one is open (`begin`), so that a
// request that writes is applied whole or not at all. One store is one connection: it is not
// thread-safe, and the service leases each to one route at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

// One key of an update: its new value, or none to remove it. The value is a view (into a
// request's body, say): what it shows must outlive the update.
struct PlayerDataChange {
    std::string key;
    std::optional<std::string_view> value;
};

// What one update did: the player's usage before and after it, and the data version it set.
struct PlayerDataUpdate {
    DataUsage before;
    DataUsage after;
    std::int64_t version = 0;
};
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
    virtual ~BackendStore() = default;
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // One transaction: rolled back when destroyed without `commit`.
    class Transaction {
    public:
        explicit Transaction(BackendStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        BackendStore& store_;
        bool open_ = true;
    };
    Transaction begin() { return Transaction(*this); }

    // One part of an open transaction that can be undone alone: rolled back to when destroyed
    // without `release`. Afterwards `in_transaction` tells whether the transaction survived
    // the error that undid it.
    class Savepoint {
    public:
        explicit Savepoint(BackendStore& store);
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void release();

    private:
        BackendStore& store_;
        bool open_ = true;
    };
    Savepoint savepoint() { return Savepoint(*this); }
    // Whether a transaction is open; some errors end one on their own.
    virtual bool in_transaction() const = 0;

    // The schema version the database has reached.
    virtual int schema_version() = 0;

    // Players and their identities.
    virtual PlayerRecord create_player(std::string_view now) = 0;
    virtual std::optional<PlayerRecord> player(std::int64_t number) = 0;
    virtual std::optional<PlayerRecord> player_by_id(std::string_view playfab_id) = 0;
    virtual void set_last_login(std::int64_t player, std::string_view when) = 0;
    virtual void set_display_name(std::int64_t player, std::string_view name) = 0;

    virtual std::optional<std::int64_t> player_for_custom_id(std::string_view custom_id) = 0;
    virtual void link_custom_id(std::string_view custom_id, std::int64_t player) = 0;

    virtual std::optional<std::int64_t> player_for_android_device(std::string_view device_id) = 0;
    // Links the device to `player`, taking it from any other player; marks it as last used.
    virtual void link_android_device(std::string_view device_id, std::int64_t player,
                                     std::int64_t now_ms) = 0;
    // Links a device that no player has, for a player created for it; throws UniqueViolation
    // (store_errors.h) when another instance linked it since the route looked.
    virtual void add_android_device(std::string_view device_id, std::int64_t player,
                                    std::int64_t now_ms) = 0;
    // The device the player linked or logged in with last; nothing when none is linked.
    virtual std::optional<std::string> last_android_device(std::int64_t player) = 0;
    virtual void unlink_android_device(std::string_view device_id) = 0;

    virtual std::optional<AccountRecord> account_by_username(std::string_view username) = 0;
    virtual std::optional<AccountRecord> account_by_email(std::string_view email) = 0;
    virtual void create_account(const AccountRecord& account) = 0;
    virtual std::optional<AccountRecord> account_of(std::int64_t player) = 0;

    // Accounts and friends.
    // Another player whose display name is `name` regardless of letter case.
    virtual std::optional<std::int64_t> other_player_named(std::string_view name,
                                                           std::int64_t player) = 0;
    virtual std::optional<PlayerRecord> player_by_display_name(std::string_view name) = 0;
    virtual std::optional<std::string> contact_email(std::int64_t player) = 0;
    virtual void set_contact_email(std::int64_t player,
                                   const std::optional<std::string>& email) = 0;

    // Whether the friend was added (false: already on the list).
    virtual bool add_friend(std::int64_t player, std::int64_t friend_player,
                            std::int64_t now_ms) = 0;
    // Whether the friend was on the list.
    virtual bool remove_friend(std::int64_t player, std::int64_t friend_player) = 0;
    virtual bool set_friend_tags(std::int64_t player, std::int64_t friend_player,
                                 const std::vector<std::string>& tags) = 0;
    // In the order they were added.
    virtual std::vector<FriendRecord> friends(std::int64_t player) = 0;
    virtual std::int64_t friend_count(std::int64_t player) = 0;

    // Stores the event and forgets the player's oldest beyond the newest `keep`.
    virtual void add_player_event(std::int64_t player, const PlayerEvent& event,
                                  std::int64_t keep) = 0;
    // The player's kept events, oldest first.
    virtual std::vector<PlayerEvent> player_events(std::int64_t player) = 0;

    // Sessions and entity tokens, by the digest of their secret.
    virtual void add_session(std::string_view ticket_digest, std::int64_t player,
                             std::int64_t expires_ms) = 0;
    // The player of a session that has not expired at `now_ms`.
    virtual std::optional<PlayerRecord> session_owner(std::string_view ticket_digest,
                                                      std::int64_t now_ms) = 0;
    virtual void add_entity_token(std::string_view token_digest, std::int64_t player,
                                  std::int64_t expires_ms) = 0;
    // Ends the player's oldest sessions and entity tokens beyond the newest `keep` of each.
    virtual void keep_newest_sessions(std::int64_t player, std::int64_t keep) = 0;
    // Forgets every session and entity token that expired before `now_ms`.
    virtual void purge_expired(std::int64_t now_ms) = 0;

    // Player data. `keys` empty: every entry; otherwise one statement for the whole list.
    virtual std::map<std::string, DataEntry> player_data(PlayerDataStore store, std::int64_t player,
                                                         const std::vector<std::string>& keys) = 0;
    // Writes one entry; `value` is taken as it is, without a copy (it may be large).
    virtual void put_player_data(PlayerDataStore store, std::int64_t player, std::string_view key,
                                 std::string_view value, Permission permission,
                                 std::string_view last_updated) = 0;
    virtual void remove_player_data(PlayerDataStore store, std::int64_t player,
                                    std::string_view key) = 0;
    virtual std::int64_t player_data_version(PlayerDataStore store, std::int64_t player) = 0;
    // Summed from an index of the entries' sizes, without reading a value.
    virtual DataUsage player_data_usage(PlayerDataStore store, std::int64_t player) = 0;
    // Adds one to the player's data version and returns the new one.
    virtual std::int64_t bump_player_data_version(PlayerDataStore store, std::int64_t player) = 0;
    // One whole update of a player's data: every change (keys distinct and not empty), the
    // version bumped once, and the usage before and after for the caller to judge (a refusal
    // is the caller's to roll back). Built from the calls above; an engine may do it in fewer
    // statements.
    virtual PlayerDataUpdate update_player_data(PlayerDataStore store, std::int64_t player,
                                                const std::vector<PlayerDataChange>& changes,
                                                Permission permission,
                                                std::string_view last_updated);

    // Title and publisher data. `keys` empty: every entry; otherwise one statement.
    virtual std::map<std::string, std::string>
    shared_data(SharedDataStore store, const std::vector<std::string>& keys) = 0;
    virtual void put_shared_data(SharedDataStore store, std::string_view key,
                                 std::string_view value) = 0;
    virtual void remove_shared_data(SharedDataStore store, std::string_view key) = 0;

    virtual std::optional<std::string> title_setting(std::string_view name) = 0;
    virtual void put_title_setting(std::string_view name, std::string_view value) = 0;

    // Statistics. A statistic is created at version 0 the first time it is written.
    virtual std::optional<std::int64_t> statistic_version(std::string_view name) = 0;
    virtual void create_statistic(std::string_view name) = 0;
    virtual std::optional<StatisticRecord>
    player_statistic(std::int64_t player, std::string_view name, std::int64_t version) = 0;
    virtual void put_player_statistic(const StatisticRecord& record) = 0;
    // Statistics of the title, and values the player holds (every version).
    virtual std::int64_t statistic_count() = 0;
    virtual std::int64_t player_statistic_count(std::int64_t player) = 0;
    // The player's values at each statistic's current version, by name.
    virtual std::vector<StatisticRecord> current_statistics(std::int64_t player) = 0;
    // Every stored value once; the pages it passes over do not stay in the service's memory.
    virtual void
    for_each_player_statistic(const std::function<void(const StatisticRecord&)>& visit) = 0;
    virtual std::int64_t last_statistic_sequence() = 0;

    // The virtual economy.
    virtual void put_currency(const CurrencyType& currency) = 0;
    virtual std::vector<CurrencyType> currencies() = 0;
    virtual std::optional<CurrencyType> currency(std::string_view code) = 0;
    // Every defined currency's balance (the initial deposit where the player changed nothing),
    // and any other the player holds, by code.
    virtual std::map<std::string, std::int64_t> balances(std::int64_t player) = 0;
    virtual std::int64_t balance(std::int64_t player, std::string_view code) = 0;
    virtual void set_balance(std::int64_t player, std::string_view code, std::int64_t balance) = 0;

    // A catalogue's items as JSON documents, in the catalogue's order.
    virtual std::vector<std::string> catalog_items(std::string_view catalog) = 0;
    virtual std::optional<std::string> catalog_item(std::string_view catalog,
                                                    std::string_view item_id) = 0;
    virtual bool catalog_exists(std::string_view catalog) = 0;
    virtual void clear_catalog(std::string_view catalog) = 0;
    // Adds the item at the catalogue's end, or replaces it where it stands.
    virtual void put_catalog_item(std::string_view catalog, std::string_view item_id,
                                  std::string_view item) = 0;
    virtual std::optional<std::string> store_document(std::string_view catalog,
                                                      std::string_view store_id) = 0;
    virtual void put_store_document(std::string_view catalog, std::string_view store_id,
                                    std::string_view document) = 0;

    // Fills in the record's row.
    virtual void add_item_instance(ItemInstanceRecord& instance) = 0;
    // The player's items, oldest first.
    virtual std::vector<ItemInstanceRecord> inventory(std::int64_t player) = 0;
    // The player's own instance only: another player's id finds nothing.
    virtual std::optional<ItemInstanceRecord> item_instance(std::int64_t player,
                                                            std::string_view instance_id) = 0;
    // The player's oldest instance of a catalogue item, for items that stack.
    virtual std::optional<ItemInstanceRecord>
    instance_of_item(std::int64_t player, std::string_view catalog, std::string_view item_id) = 0;
    virtual std::int64_t item_count(std::int64_t player) = 0;
    virtual void set_remaining_uses(std::int64_t row, std::int64_t uses) = 0;
    virtual void remove_item_instance(std::int64_t row) = 0;

    virtual void add_order(const OrderRecord& order) = 0;
    // The player's own order only.
    virtual std::optional<OrderRecord> order(std::int64_t player, std::string_view order_id) = 0;
    virtual void update_order(const OrderRecord& order) = 0;

    virtual void add_news(const NewsRecord& news) = 0;
    // Newest first.
    virtual std::vector<NewsRecord> news(std::int64_t count) = 0;
    virtual bool news_exists(std::string_view timestamp, std::string_view title) = 0;

    virtual void put_push_registration(std::int64_t player, std::string_view platform,
                                       std::string_view device_token) = 0;

    // A new sequence number for a statistic change, later than every one handed out before
    // (the leaderboards' tie-break), shared by every instance on the same database.
    virtual std::int64_t next_statistic_sequence() = 0;

protected:
    BackendStore() = default;

    // The hooks of Transaction and Savepoint. The rollbacks never throw: they run in
    // destructors, often after the error that already ended the transaction.
    virtual void begin_transaction() = 0;
    virtual void commit_transaction() = 0;
    virtual void rollback_transaction() noexcept = 0;
    virtual void open_savepoint() = 0;
    virtual void release_savepoint() = 0;
    virtual void rollback_savepoint() noexcept = 0;
};

} // namespace backend_service::store
