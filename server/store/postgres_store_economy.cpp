// The virtual economy's storage on PostgreSQL: currencies and balances, catalogues, stores, item
// instances, orders, news and push registrations. Every value is a bound parameter.
#include "server/store/postgres_store.h"
#include "server/store/record_rows.h"

namespace backend_service::store {

namespace {

// Runs parameterised SQL through pg_ and turns the rows into the store's records. Lookups whose
// result a caller is about to act on call lock_player before they read, while the writers take no
// such lock themselves, so a change to a balance, an instance or an order begins with its lookup.
// Item instances are found by player and then changed by the row id that the lookup returned. This
// column list serves the three instance lookups, and its order must match the column numbers in
// read_item_instance.
constexpr std::string_view pg_economy_instance_columns =
    "SELECT id, instance_id, player_id, catalog, item_id, item_class, display_name, "
    "remaining_uses, purchase_date, unit_currency, unit_price, annotation FROM item_instances ";

} // namespace

// Putting a code again overwrites its name and deposit. Players without a stored balance read the
// deposit from here, so a new deposit changes what they hold, while stored balances stay as they
// are.
void PostgresStore::put_currency(const CurrencyType& currency) {
    pg_.query("INSERT INTO currencies (code, display_name, initial_deposit) VALUES ($1, $2, $3) "
              "ON CONFLICT (code) DO UPDATE SET display_name = excluded.display_name, "
              "initial_deposit = excluded.initial_deposit",
              currency.code, currency.display_name, currency.initial_deposit)
        .run();
}

std::vector<CurrencyType> PostgresStore::currencies() {
    auto q = pg_.query("SELECT code, display_name, initial_deposit FROM currencies ORDER BY code");
    std::vector<CurrencyType> found;
    while (q.step()) {
        found.push_back(CurrencyType{q.text(0), q.text(1), q.integer(2)});
    }
    return found;
}

std::optional<CurrencyType> PostgresStore::currency(std::string_view code) {
    auto q = pg_.query("SELECT code, display_name, initial_deposit FROM currencies WHERE code = $1",
                       code);
    return q.step() ? std::optional(CurrencyType{q.text(0), q.text(1), q.integer(2)})
                    : std::nullopt;
}

// Fills one map in two passes: first every defined currency at its initial deposit, then the
// player's stored rows over it. With deposits AA = 100 and BB = 5 and a stored AA = 40, the result
// is AA = 40 and BB = 5.
std::map<std::string, std::int64_t> PostgresStore::balances(std::int64_t player) {
    lock_player(player);
    std::map<std::string, std::int64_t> found;
    {
        auto q = pg_.query("SELECT code, initial_deposit FROM currencies");
        while (q.step()) {
            found[q.text(0)] = q.integer(1);
        }
    }
    // This pass has to come second: in the other order the deposits would overwrite the stored
    // balances.
    auto q = pg_.query("SELECT code, balance FROM player_currencies WHERE player_id = $1", player);
    while (q.step()) {
        found[q.text(0)] = q.integer(1);
    }
    return found;
}

// Answers from the stored row, else from the currency's deposit, else with 0. The test is whether
// a row exists, not its value, so a balance spent down to 0 stays 0 and doesn't fall back to the
// deposit. The fallback writes nothing; a row appears only through set_balance.
std::int64_t PostgresStore::balance(std::int64_t player, std::string_view code) {
    lock_player(player); // a balance read in a transaction is one about to change
    auto q = pg_.query("SELECT balance FROM player_currencies WHERE player_id = $1 AND code = $2",
                       player, code);
    if (q.step()) {
        return q.integer(0);
    }
    // An undefined code gives 0 as well, so a caller who must tell it from an empty balance has to
    // ask currency().
    const auto defined = currency(code);
    return defined ? defined->initial_deposit : 0;
}

// Stores the new total, not a difference: to add 10 to a balance of 40, pass 50. The total has to
// come from a balance() read in the same transaction, otherwise two callers could both read 40 and
// both write 50.
void PostgresStore::set_balance(std::int64_t player, std::string_view code, std::int64_t balance) {
    pg_.query("INSERT INTO player_currencies (player_id, code, balance) VALUES ($1, $2, $3) "
              "ON CONFLICT (player_id, code) DO UPDATE SET balance = excluded.balance",
              player, code, balance)
        .run();
}

std::vector<std::string> PostgresStore::catalog_items(std::string_view catalog) {
    auto q =
        pg_.query("SELECT item FROM catalog_items WHERE catalog = $1 ORDER BY position", catalog);
    std::vector<std::string> items;
    while (q.step()) {
        items.push_back(q.text(0));
    }
    return items;
}

std::optional<std::string> PostgresStore::catalog_item(std::string_view catalog,
                                                       std::string_view item_id) {
    auto q = pg_.query("SELECT item FROM catalog_items WHERE catalog = $1 AND item_id = $2",
                       catalog, item_id);
    return q.step() ? std::optional(q.text(0)) : std::nullopt;
}

// A catalogue has no row of its own here: it exists while it has at least one item, so after
// clear_catalog this is false until an item is put.
bool PostgresStore::catalog_exists(std::string_view catalog) {
    auto q = pg_.query("SELECT 1 FROM catalog_items WHERE catalog = $1 LIMIT 1", catalog);
    return q.step();
}

void PostgresStore::clear_catalog(std::string_view catalog) {
    pg_.query("DELETE FROM catalog_items WHERE catalog = $1", catalog).run();
}

void PostgresStore::put_catalog_item(std::string_view catalog, std::string_view item_id,
                                     std::string_view item) {
    // A new item goes after the last one: with positions 0 to 2 taken it gets 3, and in an empty
    // catalogue max is null, so coalesce gives -1 and the item gets 0. Putting an existing item
    // replaces its text only and keeps its position, so the order of catalog_items doesn't change.
    pg_.query("INSERT INTO catalog_items (catalog, item_id, position, item) VALUES ($1, $2, "
              "(SELECT coalesce(max(position), -1) + 1 FROM catalog_items WHERE catalog = $1), $3) "
              "ON CONFLICT (catalog, item_id) DO UPDATE SET item = excluded.item",
              catalog, item_id, item)
        .run();
}

std::optional<std::string> PostgresStore::store_document(std::string_view catalog,
                                                         std::string_view store_id) {
    auto q = pg_.query("SELECT store FROM stores WHERE catalog = $1 AND store_id = $2", catalog,
                       store_id);
    return q.step() ? std::optional(q.text(0)) : std::nullopt;
}

void PostgresStore::put_store_document(std::string_view catalog, std::string_view store_id,
                                       std::string_view document) {
    pg_.query("INSERT INTO stores (catalog, store_id, store) VALUES ($1, $2, $3) "
              "ON CONFLICT (catalog, store_id) DO UPDATE SET store = excluded.store",
              catalog, store_id, document)
        .run();
}

// Takes the record by reference to write the generated id back into its row field, which
// set_remaining_uses and remove_item_instance need to address it.
void PostgresStore::add_item_instance(ItemInstanceRecord& instance) {
    auto q = pg_.query(
        "INSERT INTO item_instances (instance_id, player_id, catalog, item_id, item_class, "
        "display_name, remaining_uses, purchase_date, unit_currency, unit_price, "
        "annotation) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) RETURNING id",
        instance.instance_id, instance.player, instance.catalog, instance.item_id,
        instance.item_class, instance.display_name, instance.remaining_uses, instance.purchase_date,
        instance.unit_currency, instance.unit_price, instance.annotation);
    // RETURNING yields the inserted row, and the id can be read only once the result has stepped
    // onto it.
    q.step();
    instance.row = q.integer(0);
}

// Takes no player lock, unlike the single lookups below, so a change shouldn't be based on this
// list alone.
std::vector<ItemInstanceRecord> PostgresStore::inventory(std::int64_t player) {
    auto q = pg_.query(
        std::string(pg_economy_instance_columns) + "WHERE player_id = $1 ORDER BY id", player);
    std::vector<ItemInstanceRecord> items;
    while (q.step()) {
        items.push_back(read_item_instance(q));
    }
    return items;
}

std::optional<ItemInstanceRecord> PostgresStore::item_instance(std::int64_t player,
                                                               std::string_view instance_id) {
    lock_player(player); // its remaining uses are about to change
    // Both conditions must hold, so the id of another player's instance gives nullopt, just like
    // an unknown one.
    auto q = pg_.query(std::string(pg_economy_instance_columns) +
                           "WHERE instance_id = $1 AND player_id = $2",
                       instance_id, player);
    return q.step() ? std::optional(read_item_instance(q)) : std::nullopt;
}

// When the player holds several instances of the item, the lowest row id wins: of rows 7 and 12 it
// returns 7, and goes on doing so until that row is removed.
std::optional<ItemInstanceRecord> PostgresStore::instance_of_item(std::int64_t player,
                                                                  std::string_view catalog,
                                                                  std::string_view item_id) {
    lock_player(player);
    auto q = pg_.query(std::string(pg_economy_instance_columns) +
                           "WHERE player_id = $1 AND catalog = $2 AND item_id = $3 "
                           "ORDER BY id LIMIT 1",
                       player, catalog, item_id);
    return q.step() ? std::optional(read_item_instance(q)) : std::nullopt;
}

// Counts instances, not uses: one instance with five uses left counts as 1.
std::int64_t PostgresStore::item_count(std::int64_t player) {
    lock_player(player); // the count decides whether one more may be granted
    auto q = pg_.query("SELECT count(*) FROM item_instances WHERE player_id = $1", player);
    // An aggregate without GROUP BY returns one row even when nothing matches, so the result of
    // step needs no test.
    q.step();
    return q.integer(0);
}

// Finds the instance by row id alone, without checking its owner, so the row must come from a
// lookup made for the right player. Setting 0 keeps the instance; taking it away is a separate
// call to remove_item_instance.
void PostgresStore::set_remaining_uses(std::int64_t row, std::int64_t uses) {
    pg_.query("UPDATE item_instances SET remaining_uses = $2 WHERE id = $1", row, uses).run();
}

void PostgresStore::remove_item_instance(std::int64_t row) {
    pg_.query("DELETE FROM item_instances WHERE id = $1", row).run();
}

void PostgresStore::add_order(const OrderRecord& order) {
    pg_.query("INSERT INTO orders (order_id, player_id, catalog, store_id, contents, status, "
              "currency, price, provider, created) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, "
              "$10)",
              order.order_id, order.player, order.catalog, order.store_id, order.contents,
              order.status, order.currency, order.price, order.provider, order.created)
        .run();
}

std::optional<OrderRecord> PostgresStore::order(std::int64_t player, std::string_view order_id) {
    lock_player(player); // its next step depends on its status
    auto q = pg_.query("SELECT order_id, player_id, catalog, store_id, contents, status, currency, "
                       "price, provider, created FROM orders WHERE order_id = $1 AND "
                       "player_id = $2",
                       order_id, player);
    if (!q.step()) {
        return std::nullopt;
    }
    // The values fill OrderRecord by position, so the SELECT list and the struct's fields must
    // change together. Store, currency and provider may be NULL and are therefore read as
    // optional.
    return OrderRecord{q.text(0), q.integer(1),       q.text(2),    q.optional_text(3), q.text(4),
                       q.text(5), q.optional_text(6), q.integer(7), q.optional_text(8), q.text(9)};
}

// Writes only status, currency, price and provider; a change to any other field of the record is
// ignored. An unknown order id matches no row and changes nothing.
void PostgresStore::update_order(const OrderRecord& order) {
    pg_.query("UPDATE orders SET status = $2, currency = $3, price = $4, provider = $5 "
              "WHERE order_id = $1",
              order.order_id, order.status, order.currency, order.price, order.provider)
        .run();
}

void PostgresStore::add_news(const NewsRecord& news) {
    pg_.query("INSERT INTO news (news_id, timestamp, title, body) VALUES ($1, $2, $3, $4)",
              news.news_id, news.timestamp, news.title, news.body)
        .run();
}

// Newest first, with the higher row id first among items of equal timestamp, so that the cut at
// count falls in a definite place.
std::vector<NewsRecord> PostgresStore::news(std::int64_t count) {
    auto q = pg_.query(
        "SELECT news_id, timestamp, title, body FROM news ORDER BY timestamp DESC, id DESC "
        "LIMIT $1",
        count);
    std::vector<NewsRecord> found;
    while (q.step()) {
        found.push_back(NewsRecord{q.text(0), q.text(1), q.text(2), q.text(3)});
    }
    return found;
}

bool PostgresStore::news_exists(std::string_view timestamp, std::string_view title) {
    // Instances started at once apply one seed at once: in a transaction the check holds the
    // item's lock until the commit, so that the second finds what the first added. The key is
    // the service's own for news (next to its names' key) with a hash of the item.
    if (pg_.in_transaction()) {
        // The lock lasts until the transaction ends; outside one it would be released as soon as
        // this statement finished, hence the condition. Two different items with the same hash
        // merely wait for each other, since the SELECT below compares the full values.
        pg_.query("SELECT pg_advisory_xact_lock(1181511540, hashtext($1 || ' ' || $2))", timestamp,
                  title)
            .run();
    }
    // Has to be a statement of its own after the lock: at PostgreSQL's default isolation level
    // each statement sees what was committed before it began, including what the previous lock
    // holder added.
    auto q = pg_.query("SELECT 1 FROM news WHERE timestamp = $1 AND title = $2", timestamp, title);
    return q.step();
}

// Keeps one token per player and platform: a new device on the same platform replaces the old
// token, while another platform gets its own row.
void PostgresStore::put_push_registration(std::int64_t player, std::string_view platform,
                                          std::string_view device_token) {
    pg_.query("INSERT INTO push_registrations (player_id, platform, device_token) "
              "VALUES ($1, $2, $3) ON CONFLICT (player_id, platform) DO UPDATE SET "
              "device_token = excluded.device_token",
              player, platform, device_token)
        .run();
}

} // namespace backend_service::store
