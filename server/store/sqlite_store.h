// The store on one SQLite database in WAL mode with foreign keys on, the embedded default. One
// service holds the file (database_lock.h); its log is checkpointed on a thread of its own
// (checkpointer.h). Not thread-safe: the service holds one lock around it.
#pragma once

#include "server/store/backend_store.h"
#include "server/store/checkpointer.h"
#include "server/store/database_lock.h"
#include "server/store/sqlite_database.h"

#include <array>
#include <filesystem>
#include <memory>

namespace backend_service::store {

class SqliteStore final : public BackendStore {
public:
    // Creates the folder and file on first start and migrates the schema to the latest
    // version. Throws std::runtime_error naming the path when it cannot, or when the database
    // has a newer schema than this program knows.
    explicit SqliteStore(const std::filesystem::path& file);

    bool in_transaction() const override { return db_.in_transaction(); }
    // Checkpoints of the log run so far.
    std::int64_t checkpoints() const { return checkpointer_->checkpoints(); }

    int schema_version() override;

    // Players and their identities.
    PlayerRecord create_player(std::string_view now) override;
    std::optional<PlayerRecord> player(std::int64_t number) override;
    std::optional<PlayerRecord> player_by_id(std::string_view playfab_id) override;
    void set_last_login(std::int64_t player, std::string_view when) override;
    void set_display_name(std::int64_t player, std::string_view name) override;

    std::optional<std::int64_t> player_for_custom_id(std::string_view custom_id) override;
    void link_custom_id(std::string_view custom_id, std::int64_t player) override;

    std::optional<std::int64_t> player_for_android_device(std::string_view device_id) override;
    // Links the device to `player`, taking it from any other player; marks it as last used.
    void link_android_device(std::string_view device_id, std::int64_t player,
                             std::int64_t now_ms) override;
    void add_android_device(std::string_view device_id, std::int64_t player,
                            std::int64_t now_ms) override;
    // The device the player linked or logged in with last; nothing when none is linked.
    std::optional<std::string> last_android_device(std::int64_t player) override;
    void unlink_android_device(std::string_view device_id) override;

    std::optional<AccountRecord> account_by_username(std::string_view username) override;
    std::optional<AccountRecord> account_by_email(std::string_view email) override;
    void create_account(const AccountRecord& account) override;
    std::optional<AccountRecord> account_of(std::int64_t player) override;

    // Accounts and friends.
    // Another player whose display name is `name` regardless of letter case.
    std::optional<std::int64_t> other_player_named(std::string_view name,
                                                   std::int64_t player) override;
    std::optional<PlayerRecord> player_by_display_name(std::string_view name) override;
    std::optional<std::string> contact_email(std::int64_t player) override;
    void set_contact_email(std::int64_t player, const std::optional<std::string>& email) override;

    // Whether the friend was added (false: already on the list).
    bool add_friend(std::int64_t player, std::int64_t friend_player, std::int64_t now_ms) override;
    // Whether the friend was on the list.
    bool remove_friend(std::int64_t player, std::int64_t friend_player) override;
    bool set_friend_tags(std::int64_t player, std::int64_t friend_player,
                         const std::vector<std::string>& tags) override;
    // In the order they were added.
    std::vector<FriendRecord> friends(std::int64_t player) override;
    std::int64_t friend_count(std::int64_t player) override;

    // Stores the event and forgets the player's oldest beyond the newest `keep`.
    void add_player_event(std::int64_t player, const PlayerEvent& event,
                          std::int64_t keep) override;
    // The player's kept events, oldest first.
    std::vector<PlayerEvent> player_events(std::int64_t player) override;

    // Sessions and entity tokens, by the digest of their secret.
    void add_session(std::string_view ticket_digest, std::int64_t player,
                     std::int64_t expires_ms) override;
    // The player of a session that has not expired at `now_ms`.
    std::optional<PlayerRecord> session_owner(std::string_view ticket_digest,
                                              std::int64_t now_ms) override;
    void add_entity_token(std::string_view token_digest, std::int64_t player,
                          std::int64_t expires_ms) override;
    // Ends the player's oldest sessions and entity tokens beyond the newest `keep` of each.
    void keep_newest_sessions(std::int64_t player, std::int64_t keep) override;
    // Forgets every session and entity token that expired before `now_ms`.
    void purge_expired(std::int64_t now_ms) override;

    // Player data. `keys` empty: every entry; otherwise one statement for the whole list.
    std::map<std::string, DataEntry> player_data(PlayerDataStore store, std::int64_t player,
                                                 const std::vector<std::string>& keys) override;
    // Writes one entry; `value` is taken as it is, without a copy (it may be large).
    void put_player_data(PlayerDataStore store, std::int64_t player, std::string_view key,
                         std::string_view value, Permission permission,
                         std::string_view last_updated) override;
    void remove_player_data(PlayerDataStore store, std::int64_t player,
                            std::string_view key) override;
    std::int64_t player_data_version(PlayerDataStore store, std::int64_t player) override;
    // Summed from an index of the entries' sizes, without reading a value.
    DataUsage player_data_usage(PlayerDataStore store, std::int64_t player) override;
    // Adds one to the player's data version and returns the new one.
    std::int64_t bump_player_data_version(PlayerDataStore store, std::int64_t player) override;
    // In four statements whatever the number of keys written: the usage and the version read
    // together, the new values in one upsert of several rows, the usage again, the version's
    // bump. The work of every write that goes through the group commit.
    PlayerDataUpdate update_player_data(PlayerDataStore store, std::int64_t player,
                                        const std::vector<PlayerDataChange>& changes,
                                        Permission permission,
                                        std::string_view last_updated) override;

    // Title and publisher data. `keys` empty: every entry; otherwise one statement.
    std::map<std::string, std::string> shared_data(SharedDataStore store,
                                                   const std::vector<std::string>& keys) override;
    void put_shared_data(SharedDataStore store, std::string_view key,
                         std::string_view value) override;
    void remove_shared_data(SharedDataStore store, std::string_view key) override;

    std::optional<std::string> title_setting(std::string_view name) override;
    void put_title_setting(std::string_view name, std::string_view value) override;

    // Statistics. A statistic is created at version 0 the first time it is written.
    std::optional<std::int64_t> statistic_version(std::string_view name) override;
    void create_statistic(std::string_view name) override;
    std::optional<StatisticRecord> player_statistic(std::int64_t player, std::string_view name,
                                                    std::int64_t version) override;
    void put_player_statistic(const StatisticRecord& record) override;
    // Statistics of the title, and values the player holds (every version).
    std::int64_t statistic_count() override;
    std::int64_t player_statistic_count(std::int64_t player) override;
    // The player's values at each statistic's current version, by name.
    std::vector<StatisticRecord> current_statistics(std::int64_t player) override;
    // Every stored value once; the pages it passes over do not stay in the service's memory.
    void
    for_each_player_statistic(const std::function<void(const StatisticRecord&)>& visit) override;
    std::int64_t last_statistic_sequence() override;

    // The economy.
    void put_currency(const CurrencyType& currency) override;
    std::vector<CurrencyType> currencies() override;
    std::optional<CurrencyType> currency(std::string_view code) override;
    // Every defined currency's balance (the initial deposit where the player changed nothing),
    // and any other the player holds, by code.
    std::map<std::string, std::int64_t> balances(std::int64_t player) override;
    std::int64_t balance(std::int64_t player, std::string_view code) override;
    void set_balance(std::int64_t player, std::string_view code, std::int64_t balance) override;

    // A catalogue's items as JSON documents, in the catalogue's order.
    std::vector<std::string> catalog_items(std::string_view catalog) override;
    std::optional<std::string> catalog_item(std::string_view catalog,
                                            std::string_view item_id) override;
    bool catalog_exists(std::string_view catalog) override;
    void clear_catalog(std::string_view catalog) override;
    // Adds the item at the catalogue's end, or replaces it where it stands.
    void put_catalog_item(std::string_view catalog, std::string_view item_id,
                          std::string_view item) override;
    std::optional<std::string> store_document(std::string_view catalog,
                                              std::string_view store_id) override;
    void put_store_document(std::string_view catalog, std::string_view store_id,
                            std::string_view document) override;

    // Fills in the record's row.
    void add_item_instance(ItemInstanceRecord& instance) override;
    // The player's items, oldest first.
    std::vector<ItemInstanceRecord> inventory(std::int64_t player) override;
    // The player's own instance only: another player's id finds nothing.
    std::optional<ItemInstanceRecord> item_instance(std::int64_t player,
                                                    std::string_view instance_id) override;
    // The player's oldest instance of a catalogue item, for items that stack.
    std::optional<ItemInstanceRecord> instance_of_item(std::int64_t player,
                                                       std::string_view catalog,
                                                       std::string_view item_id) override;
    std::int64_t item_count(std::int64_t player) override;
    void set_remaining_uses(std::int64_t row, std::int64_t uses) override;
    void remove_item_instance(std::int64_t row) override;

    void add_order(const OrderRecord& order) override;
    // The player's own order only.
    std::optional<OrderRecord> order(std::int64_t player, std::string_view order_id) override;
    void update_order(const OrderRecord& order) override;

    void add_news(const NewsRecord& news) override;
    // Newest first.
    std::vector<NewsRecord> news(std::int64_t count) override;
    bool news_exists(std::string_view timestamp, std::string_view title) override;

    void put_push_registration(std::int64_t player, std::string_view platform,
                               std::string_view device_token) override;

    // Counted in memory from the largest stored one: one service holds the file.
    std::int64_t next_statistic_sequence() override;

private:
    void begin_transaction() override;
    void commit_transaction() override;
    void rollback_transaction() noexcept override;
    void open_savepoint() override;
    void release_savepoint() override;
    void rollback_savepoint() noexcept override;

    void migrate(const std::filesystem::path& file);
    // The text of the upsert of `rows` entries at once (1 to the most one statement takes),
    // built on first use.
    const std::string& put_rows_sql(PlayerDataStore store, std::size_t rows);

    DatabaseLock lock_;
    Database db_;
    std::unique_ptr<Checkpointer> checkpointer_;           // once the database is in WAL mode
    std::optional<std::int64_t> last_sequence_;            // read on first use
    std::array<std::vector<std::string>, 2> put_rows_sql_; // per store, by rows - 1
};

} // namespace backend_service::store
