// The store's operations, one table of cases run against both engines (SQLite on a temporary
// file, PostgreSQL on the program's throwaway cluster, a fresh database per test); then what
// only one engine has: SQLite's file, its lock, its migration from the first schema and its
// bounded log; PostgreSQL's connections racing on one player and its hidden password.
#include "server/store/postgres_schema.sql.h"
#include "server/store/postgres_store.h"
#include "server/store/sqlite_schema.sql.h"
#include "server/store/sqlite_store.h"
#include "server/store/store_pool.h"
#include "tests/support/temp_dir.h"
#include "tests/support/throwaway_postgres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace backend_service::store;
using testing_support::ThrowawayPostgres;

const int sqlite_latest = static_cast<int>(migrations.size());

enum class Engine { Sqlite, Postgres };

// A store of the engine under test, which `reopen` closes and opens again on the same data.
class EachEngine : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (GetParam() == Engine::Postgres) {
            cluster = ThrowawayPostgres::shared();
            if (cluster == nullptr) {
                GTEST_SKIP() << "no PostgreSQL for the tests: " << ThrowawayPostgres::why_not();
            }
            name = cluster->fresh_database();
            database = cluster->url(name);
        } else {
            database = (folder / "backend.db").string();
        }
        reopen();
    }
    void TearDown() override { store.reset(); }

    void reopen() {
        store.reset();
        store = open_store(database);
    }
    // SQL text run on the data beside the store, to arrange what the store never writes.
    void execute_beside(const std::string& sql) {
        if (GetParam() == Engine::Postgres) {
            cluster->execute(name, sql);
        } else {
            Database(database).execute(sql);
        }
    }
    int latest() const {
        return GetParam() == Engine::Postgres ? static_cast<int>(postgres_migrations.size())
                                              : sqlite_latest;
    }

    testing_support::TempDir folder{"store"};
    ThrowawayPostgres* cluster = nullptr;
    std::string name;
    std::string database;
    std::unique_ptr<BackendStore> store;
};

INSTANTIATE_TEST_SUITE_P(Engines, EachEngine, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) {
                             return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST_P(EachEngine, KeepsPlayersAndTheirIdentitiesAcrossReopening) {
    EXPECT_EQ(store->schema_version(), latest());
    const PlayerRecord rose = store->create_player("2024-05-01T12:00:00.000Z");
    const PlayerRecord other = store->create_player("then");
    EXPECT_EQ(rose.playfab_id.size(), 16u);
    EXPECT_NE(rose.number, other.number);
    store->link_custom_id("custom-1", rose.number);
    store->link_android_device("device-a", rose.number, 10);
    store->link_android_device("device-b", rose.number, 20);
    store->set_display_name(rose.number, "Rose");
    store->set_last_login(rose.number, "later");
    store->create_account({rose.number, "rose", "Rose@Example.com", "hash"});

    reopen();
    EXPECT_EQ(store->schema_version(), latest());
    const auto found = store->player_by_id(rose.playfab_id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number, rose.number);
    EXPECT_EQ(found->display_name, "Rose");
    EXPECT_EQ(found->last_login, "later");
    EXPECT_EQ(store->player(rose.number)->playfab_id, rose.playfab_id);
    EXPECT_FALSE(store->player(rose.number + 100));
    EXPECT_EQ(store->player_for_custom_id("custom-1"), rose.number);
    EXPECT_FALSE(store->player_for_custom_id("custom-2"));
    EXPECT_EQ(store->last_android_device(rose.number), "device-b");
    // A device moves to the player who links it last.
    store->link_android_device("device-b", other.number, 30);
    EXPECT_EQ(store->player_for_android_device("device-b"), other.number);
    EXPECT_EQ(store->last_android_device(rose.number), "device-a");
    store->unlink_android_device("device-a");
    EXPECT_FALSE(store->last_android_device(rose.number));
    // Names and account names are found regardless of letter case.
    EXPECT_EQ(store->other_player_named("ROSE", other.number), rose.number);
    EXPECT_FALSE(store->other_player_named("rose", rose.number));
    EXPECT_EQ(store->player_by_display_name("rOSE")->number, rose.number);
    ASSERT_TRUE(store->account_by_username("ROSE") && store->account_by_email("rose@example.com"));
    EXPECT_EQ(store->account_by_username("ROSE")->player, rose.number);
    EXPECT_EQ(store->account_by_email("rose@example.com")->username, "rose");
    EXPECT_EQ(store->account_of(rose.number)->password_hash, "hash");
    EXPECT_FALSE(store->account_of(other.number));
    store->set_contact_email(rose.number, "mail@example.com");
    EXPECT_EQ(store->contact_email(rose.number), "mail@example.com");
    store->set_contact_email(rose.number, std::nullopt);
    EXPECT_FALSE(store->contact_email(rose.number));
}

TEST_P(EachEngine, SessionsLiveUntilTheyExpireAndOnlyTheNewestAreKept) {
    const auto player = store->create_player("now").number;
    // Digests are bytes, zeros among them.
    std::string with_zeros(32, '\3');
    with_zeros[0] = '\0';
    with_zeros[2] = '\0';
    const std::vector<std::string> digests = {std::string(32, '\1'), std::string(32, '\2'),
                                              with_zeros};
    store->add_session(digests[0], player, 1000);
    store->add_session(digests[1], player, 2000);
    store->add_session(digests[2], player, 3000);
    store->add_entity_token(digests[0], player, 1000);
    EXPECT_EQ(store->session_owner(digests[2], 2999)->number, player);
    EXPECT_FALSE(store->session_owner(digests[2], 3000)); // expired
    EXPECT_FALSE(store->session_owner(std::string(32, '\4'), 0));
    store->keep_newest_sessions(player, 2);
    EXPECT_FALSE(store->session_owner(digests[0], 0));
    EXPECT_TRUE(store->session_owner(digests[1], 0));
    store->purge_expired(2000);
    EXPECT_FALSE(store->session_owner(digests[1], 0));
    EXPECT_TRUE(store->session_owner(digests[2], 0));
}

TEST_P(EachEngine, PlayerDataKeepsEntriesVersionsAndUsagePerStore) {
    const auto player = store->create_player("now").number;
    const auto other = store->create_player("now").number;
    EXPECT_EQ(store->player_data_version(PlayerDataStore::Title, player), 0);
    store->put_player_data(PlayerDataStore::Title, player, "Save", "abcd", Permission::Public,
                           "t1");
    store->put_player_data(PlayerDataStore::Title, player, "Gold", "12", Permission::Private, "t1");
    store->put_player_data(PlayerDataStore::Title, player, "Gold", "345", Permission::Private,
                           "t2");
    store->put_player_data(PlayerDataStore::Publisher, player, "Pub", "x", Permission::Private,
                           "t1");
    store->put_player_data(PlayerDataStore::Title, other, "Save", "other", Permission::Private,
                           "t1");
    EXPECT_EQ(store->bump_player_data_version(PlayerDataStore::Title, player), 1);
    EXPECT_EQ(store->bump_player_data_version(PlayerDataStore::Title, player), 2);
    EXPECT_EQ(store->player_data_version(PlayerDataStore::Title, player), 2);
    EXPECT_EQ(store->player_data_version(PlayerDataStore::Publisher, player), 0);

    const auto all = store->player_data(PlayerDataStore::Title, player, {});
    ASSERT_EQ(all.size(), 2u); // the version row is no entry
    EXPECT_EQ(all.at("Gold").value, "345");
    EXPECT_EQ(all.at("Gold").last_updated, "t2");
    EXPECT_EQ(all.at("Save").permission, Permission::Public);
    const auto some = store->player_data(PlayerDataStore::Title, player, {"Save", "Save", "None"});
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some.at("Save").value, "abcd");
    EXPECT_EQ(store->player_data(PlayerDataStore::Publisher, player, {}).size(), 1u);

    const DataUsage usage = store->player_data_usage(PlayerDataStore::Title, player);
    EXPECT_EQ(usage.keys, 2);
    EXPECT_EQ(usage.bytes, 4 + 4 + 4 + 3);
    store->remove_player_data(PlayerDataStore::Title, player, "Save");
    EXPECT_EQ(store->player_data_usage(PlayerDataStore::Title, player).keys, 1);
    EXPECT_THROW(
        store->put_player_data(PlayerDataStore::Title, player, "", "v", Permission::Private, "t"),
        std::invalid_argument);
}

// More keys than one statement of the SQLite engine takes, removals among them, a key replaced
// by a longer value, and the other store and player untouched.
TEST_P(EachEngine, AnUpdateWritesEveryKeyBumpsTheVersionOnceAndCountsTheUsage) {
    const auto player = store->create_player("now").number;
    const auto other = store->create_player("now").number;
    store->put_player_data(PlayerDataStore::Title, player, "old", "12345", Permission::Private,
                           "t0");
    store->put_player_data(PlayerDataStore::Title, player, "gone", "x", Permission::Private, "t0");
    store->put_player_data(PlayerDataStore::Title, other, "k0", "theirs", Permission::Private,
                           "t0");
    store->bump_player_data_version(PlayerDataStore::Title, player);

    const std::string long_value = "a much longer value";
    std::vector<PlayerDataChange> changes;
    for (int i = 0; i < 23; ++i) {
        changes.push_back({"k" + std::to_string(i), "v"});
    }
    changes.push_back({"old", long_value});
    changes.push_back({"gone", std::nullopt});
    changes.push_back({"never-there", std::nullopt});
    const PlayerDataUpdate update = store->update_player_data(PlayerDataStore::Title, player,
                                                              changes, Permission::Public, "t1");

    EXPECT_EQ(update.before.keys, 2);
    EXPECT_EQ(update.before.bytes, 3 + 5 + 4 + 1);
    EXPECT_EQ(update.after.keys, 24);
    // k0..k9 have 3 bytes with their value, k10..k22 have 4.
    EXPECT_EQ(update.after.bytes, 10 * 3 + 13 * 4 + 3 + static_cast<int>(long_value.size()));
    EXPECT_EQ(update.version, 2);
    EXPECT_EQ(store->player_data_version(PlayerDataStore::Title, player), 2);

    const auto entries = store->player_data(PlayerDataStore::Title, player, {});
    ASSERT_EQ(entries.size(), 24u);
    EXPECT_EQ(entries.at("old").value, long_value);
    EXPECT_EQ(entries.at("k22").last_updated, "t1");
    EXPECT_EQ(entries.at("k22").permission, Permission::Public);
    EXPECT_FALSE(entries.contains("gone"));
    EXPECT_EQ(store->player_data(PlayerDataStore::Title, other, {}).at("k0").value, "theirs");
    EXPECT_TRUE(store->player_data(PlayerDataStore::Publisher, player, {}).empty());

    // The first update of a player with no version yet starts it at 1, in either store.
    const PlayerDataUpdate first = store->update_player_data(
        PlayerDataStore::Publisher, player, {{"p", "1"}}, Permission::Private, "t2");
    EXPECT_EQ(first.version, 1);
    EXPECT_EQ(first.after.keys, 1);
    EXPECT_THROW(store->update_player_data(PlayerDataStore::Title, player, {{"", "v"}},
                                           Permission::Private, "t"),
                 std::invalid_argument);
}

TEST_P(EachEngine, SharedDataAndTitleSettings) {
    store->put_shared_data(SharedDataStore::Title, "a", "1");
    store->put_shared_data(SharedDataStore::Title, "b", "2");
    store->put_shared_data(SharedDataStore::Title, "a", "3");
    store->put_shared_data(SharedDataStore::Publisher, "p", "4");
    EXPECT_EQ(store->shared_data(SharedDataStore::Title, {}),
              (std::map<std::string, std::string>{{"a", "3"}, {"b", "2"}}));
    EXPECT_EQ(store->shared_data(SharedDataStore::Title, {"b", "zz"}).size(), 1u);
    store->remove_shared_data(SharedDataStore::Title, "a");
    EXPECT_EQ(store->shared_data(SharedDataStore::Title, {}).size(), 1u);
    EXPECT_EQ(store->shared_data(SharedDataStore::Publisher, {}).at("p"), "4");
    EXPECT_FALSE(store->title_setting("flag"));
    store->put_title_setting("flag", "true");
    store->put_title_setting("flag", "false");
    EXPECT_EQ(store->title_setting("flag"), "false");
}

TEST_P(EachEngine, StatisticsAndTheirSequenceNumbers) {
    const auto player = store->create_player("now").number;
    const auto other = store->create_player("now").number;
    EXPECT_FALSE(store->statistic_version("gold"));
    store->create_statistic("gold");
    store->create_statistic("gold");
    store->create_statistic("xp");
    EXPECT_EQ(store->statistic_version("gold"), 0);
    EXPECT_EQ(store->statistic_count(), 2);
    const std::int64_t first = store->next_statistic_sequence();
    store->put_player_statistic({player, "gold", 0, 10, first});
    store->put_player_statistic({player, "gold", 0, 12, store->next_statistic_sequence()});
    store->put_player_statistic({player, "xp", 0, -5, store->next_statistic_sequence()});
    store->put_player_statistic({other, "gold", 0, 7, store->next_statistic_sequence()});
    const auto gold = store->player_statistic(player, "gold", 0);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->value, 12);
    EXPECT_EQ(gold->sequence, first + 1);
    EXPECT_FALSE(store->player_statistic(player, "gold", 1));
    EXPECT_EQ(store->player_statistic_count(player), 2);
    const auto current = store->current_statistics(player);
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current[0].name, "gold");
    EXPECT_EQ(current[1].value, -5);
    std::int64_t visited = 0;
    store->for_each_player_statistic([&](const StatisticRecord&) { ++visited; });
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(store->last_statistic_sequence(), first + 3);
    // After a restart, sequence numbers go on after every stored one.
    reopen();
    EXPECT_GT(store->next_statistic_sequence(), first + 3);
}

TEST_P(EachEngine, FriendsInTheOrderAddedAndOnlyTheNewestEvents) {
    const auto alice = store->create_player("now").number;
    const auto bob = store->create_player("now").number;
    const auto carol = store->create_player("now").number;
    store->create_account({carol, "carol", std::nullopt, "hash"});
    EXPECT_TRUE(store->add_friend(alice, carol, 1));
    EXPECT_TRUE(store->add_friend(alice, bob, 2));
    EXPECT_FALSE(store->add_friend(alice, bob, 3));
    EXPECT_TRUE(store->set_friend_tags(alice, bob, {"best", "old"}));
    EXPECT_FALSE(store->set_friend_tags(bob, alice, {"x"}));
    const auto list = store->friends(alice);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].player.number, carol);
    EXPECT_EQ(list[0].username, "carol");
    EXPECT_EQ(list[1].tags, (std::vector<std::string>{"best", "old"}));
    EXPECT_EQ(store->friend_count(alice), 2);
    EXPECT_EQ(store->friend_count(bob), 0); // a friendship goes one way
    EXPECT_TRUE(store->remove_friend(alice, carol));
    EXPECT_FALSE(store->remove_friend(alice, carol));

    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        store->add_player_event(alice, {"a" + n, "e" + n, "{}", "now"}, 3);
    }
    store->add_player_event(bob, {"b", "e", "{}", "now"}, 3);
    std::vector<std::string> kept;
    for (const auto& event : store->player_events(alice)) {
        kept.push_back(event.event_id);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"a2", "a3", "a4"}));
    EXPECT_EQ(store->player_events(bob).size(), 1u);
}

TEST_P(EachEngine, TheEconomyKeepsBalancesCataloguesItemsOrdersAndNews) {
    const auto player = store->create_player("now").number;
    const auto other = store->create_player("now").number;
    store->put_currency({"GM", "Gems", 50});
    store->put_currency({"GO", "Gold", 0});
    store->put_currency({"GM", "Gems", 40}); // redefined
    EXPECT_EQ(store->currencies().size(), 2u);
    EXPECT_EQ(store->currency("GM")->initial_deposit, 40);
    EXPECT_EQ(store->balance(player, "GM"), 40);
    EXPECT_EQ(store->balance(player, "ZZ"), 0);
    store->set_balance(player, "GM", 7);
    EXPECT_EQ(store->balances(player), (std::map<std::string, std::int64_t>{{"GM", 7}, {"GO", 0}}));
    EXPECT_EQ(store->balance(other, "GM"), 40);

    store->put_catalog_item("main", "b", R"({"ItemId":"b"})");
    store->put_catalog_item("main", "a", R"({"ItemId":"a"})");
    store->put_catalog_item("main", "b", R"({"ItemId":"b","v":2})"); // replaced in its place
    EXPECT_EQ(store->catalog_items("main"),
              (std::vector<std::string>{R"({"ItemId":"b","v":2})", R"({"ItemId":"a"})"}));
    EXPECT_TRUE(store->catalog_exists("main"));
    EXPECT_FALSE(store->catalog_item("main", "c"));
    store->put_store_document("main", "shop", "{}");
    EXPECT_EQ(store->store_document("main", "shop"), "{}");
    store->clear_catalog("main");
    EXPECT_FALSE(store->catalog_exists("main"));

    ItemInstanceRecord potion{0,        "i1", player, "main", "potion", std::nullopt,
                              "Potion", 3,    "then", "GM",   5,        std::nullopt};
    ItemInstanceRecord sword{0,        "i2",         player,       "main", "sword",
                             "weapon", std::nullopt, std::nullopt, "then", std::nullopt,
                             0,        "note"};
    store->add_item_instance(potion);
    store->add_item_instance(sword);
    EXPECT_GT(potion.row, 0);
    EXPECT_GT(sword.row, potion.row);
    const auto held = store->inventory(player);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].remaining_uses, 3);
    EXPECT_FALSE(held[1].remaining_uses);
    EXPECT_EQ(held[1].annotation, "note");
    EXPECT_FALSE(store->item_instance(other, "i1")); // another player's id finds nothing
    EXPECT_EQ(store->instance_of_item(player, "main", "potion")->row, potion.row);
    store->set_remaining_uses(potion.row, 2);
    EXPECT_EQ(store->item_instance(player, "i1")->remaining_uses, 2);
    store->remove_item_instance(sword.row);
    EXPECT_EQ(store->item_count(player), 1);

    OrderRecord order{"o1",         player,       "main", "shop",       "[]",
                      "CreateCart", std::nullopt, 0,      std::nullopt, "then"};
    store->add_order(order);
    EXPECT_FALSE(store->order(other, "o1"));
    order.status = "Init";
    order.currency = "GM";
    order.price = 9;
    store->update_order(order);
    const auto stored = store->order(player, "o1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, "Init");
    EXPECT_EQ(stored->price, 9);

    store->add_news({"n1", "2024-01-01", "Old", "body"});
    store->add_news({"n2", "2024-02-01", "New", "body"});
    const auto news = store->news(1);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].news_id, "n2");
    EXPECT_TRUE(store->news_exists("2024-01-01", "Old"));
    EXPECT_FALSE(store->news_exists("2024-01-01", "New"));
    store->put_push_registration(player, "GoogleCloudMessaging", "t1");
    EXPECT_NO_THROW(store->put_push_registration(player, "GoogleCloudMessaging", "t2"));
}

TEST_P(EachEngine, ATransactionLeftWithoutCommitChangesNothing) {
    {
        auto transaction = store->begin();
        store->put_shared_data(SharedDataStore::Title, "k", "v");
        EXPECT_TRUE(store->in_transaction());
    }
    EXPECT_FALSE(store->in_transaction());
    EXPECT_TRUE(store->shared_data(SharedDataStore::Title, {}).empty());
}

// A group of writes runs each in a savepoint: a failed statement undoes its own part only, and
// the transaction goes on to commit the rest.
TEST_P(EachEngine, AFailedPartIsUndoneAloneAndTheRestCommits) {
    const auto player = store->create_player("now").number;
    store->link_custom_id("taken", player);
    {
        auto transaction = store->begin();
        store->put_shared_data(SharedDataStore::Title, "before", "1");
        {
            auto part = store->savepoint();
            store->put_shared_data(SharedDataStore::Title, "undone", "1");
            EXPECT_ANY_THROW(store->link_custom_id("taken", player));
        }
        ASSERT_TRUE(store->in_transaction());
        {
            auto part = store->savepoint();
            store->put_shared_data(SharedDataStore::Title, "after", "1");
            part.release();
        }
        transaction.commit();
    }
    const auto kept = store->shared_data(SharedDataStore::Title, {});
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_FALSE(kept.contains("undone"));
}

TEST_P(EachEngine, ADatabaseOfANewerSchemaIsRefusedNamingBothVersions) {
    store->create_player("now");
    store.reset();
    execute_beside("UPDATE schema_version SET version = " + std::to_string(latest() + 1));
    try {
        reopen();
        FAIL() << "opened a database of a newer schema";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("schema version " + std::to_string(latest() + 1)), std::string::npos)
            << message;
        EXPECT_NE(message.find("version " + std::to_string(latest()) + " that this service"),
                  std::string::npos)
            << message;
    }
}

// Two instances serving one player at once: each read-modify-write waits for the other's, so
// no update is lost, and every sequence number is handed out once.
TEST(PostgresConnections, RacingOnOnePlayerLoseNoUpdate) {
    ThrowawayPostgres* cluster = ThrowawayPostgres::shared();
    if (cluster == nullptr) {
        GTEST_SKIP() << "no PostgreSQL for the tests: " << ThrowawayPostgres::why_not();
    }
    const std::string url = cluster->url(cluster->fresh_database());
    std::int64_t player = 0;
    {
        PostgresStore setup(url);
        player = setup.create_player("now").number;
        setup.put_currency({"GM", "Gems", 0});
    }
    constexpr int rounds = 200;
    std::vector<std::int64_t> sequences[2];
    const auto race = [&](int side) {
        PostgresStore store(url);
        for (int i = 0; i < rounds; ++i) {
            store.bump_player_data_version(PlayerDataStore::Title, player);
            auto transaction = store.begin();
            const std::int64_t balance = store.balance(player, "GM");
            store.set_balance(player, "GM", balance + 1);
            transaction.commit();
            sequences[side].push_back(store.next_statistic_sequence());
        }
    };
    std::thread first(race, 0);
    std::thread second(race, 1);
    first.join();
    second.join();
    PostgresStore check(url);
    EXPECT_EQ(check.player_data_version(PlayerDataStore::Title, player), 2 * rounds);
    EXPECT_EQ(check.balance(player, "GM"), 2 * rounds);
    std::set<std::int64_t> distinct(sequences[0].begin(), sequences[0].end());
    distinct.insert(sequences[1].begin(), sequences[1].end());
    EXPECT_EQ(distinct.size(), 2u * rounds);
}

// A server restart drops every connection. A request whose first statement meets a dropped one
// reconnects and goes on; one that loses its connection after it began fails, and the next
// lease of that connection opens it again.
TEST(PostgresConnections, ADroppedConnectionIsOpenedAgainAtItsNextLease) {
    ThrowawayPostgres* cluster = ThrowawayPostgres::shared();
    if (cluster == nullptr) {
        GTEST_SKIP() << "no PostgreSQL for the tests: " << ThrowawayPostgres::why_not();
    }
    const std::string name = cluster->fresh_database();
    StorePool pool(cluster->url(name), 1);
    const auto drop_connections = [&] {
        // Waits until each is gone, so that the next statement meets a dead connection.
        cluster->execute(name, "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                               "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    };
    {
        StoreLease lease = pool.lease();
        lease.lock();
        lease.store().put_title_setting("flag", "1");
    }
    drop_connections();
    {
        StoreLease lease = pool.lease();
        lease.lock();
        EXPECT_EQ(lease.store().title_setting("flag"), "1");
        drop_connections();
        EXPECT_ANY_THROW(lease.store().put_title_setting("flag", "2"));
    }
    StoreLease lease = pool.lease();
    lease.lock();
    EXPECT_EQ(lease.store().title_setting("flag"), "1");
}

TEST(PostgresAddress, APasswordIsNeverShown) {
    const struct {
        std::string given;
        std::string shown;
    } cases[] = {
        {"postgresql://florimbo:s3cret@db.example:5432/game",
         "postgresql://florimbo@db.example:5432/game"},
        {"postgres://u:p@h/d?sslmode=require", "postgres://u@h/d?sslmode=require"},
        {"postgresql://u@h/d?password=s3cret&sslmode=require",
         "postgresql://u@h/d?password=***&sslmode=require"},
        {"postgresql:///game?host=/run/postgresql", "postgresql:///game?host=/run/postgresql"},
        {"data/backend.db", "data/backend.db"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printable_database(c.given), c.shown) << c.given;
    }
    // Nor in the error of a connection that fails.
    try {
        PostgresStore store("postgresql://florimbo:s3cret@127.0.0.1:1/game?connect_timeout=2");
        FAIL() << "connected to a closed port";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
        EXPECT_NE(message.find("postgresql://florimbo@127.0.0.1:1/game"), std::string::npos)
            << message;
    }
}

// SQLite's own: its file and folder, its lock, its first schema and its write-ahead log.
class SqliteOnDisk : public ::testing::Test {
protected:
    testing_support::TempDir folder{"store"};
    std::filesystem::path file = folder / "nested" / "backend.db";
};

TEST_F(SqliteOnDisk, ADatabaseOfTheFirstSchemaOpensWithItsPlayersAndTheNewTables) {
    std::filesystem::create_directories(file.parent_path());
    {
        Database old(file);
        old.execute(std::string(migrations[0]));
        old.execute("CREATE TABLE schema_version (version INTEGER NOT NULL);"
                    "INSERT INTO schema_version VALUES (1);"
                    "INSERT INTO players (playfab_id, title_player_id, display_name, created) "
                    "VALUES ('AAAA', 'T1', 'Rose', 'then'), ('BBBB', 'T2', 'rose', 'then');"
                    "INSERT INTO user_data (player_id, key, value, permission, last_updated) "
                    "VALUES (1, 'Save', 'abcd', 0, 'then'), (1, '', '7', 0, '');");
    }
    SqliteStore store(file);
    EXPECT_EQ(store.schema_version(), sqlite_latest);
    const auto rose = store.player_by_id("AAAA");
    const auto other = store.player_by_id("BBBB");
    ASSERT_TRUE(rose && other);
    EXPECT_EQ(rose->display_name, "Rose");
    // Two names alike from before the rule stay readable; each is taken for everyone else.
    EXPECT_EQ(store.other_player_named("ROSE", rose->number), other->number);
    EXPECT_FALSE(store.contact_email(rose->number));
    EXPECT_TRUE(store.add_friend(rose->number, other->number, 1));
    EXPECT_EQ(store.friends(rose->number).size(), 1u);
    // What the player held is counted, the version row aside.
    const auto usage = store.player_data_usage(PlayerDataStore::Title, rose->number);
    EXPECT_EQ(usage.keys, 1);
    EXPECT_EQ(usage.bytes, 8);
    EXPECT_EQ(store.player_data_version(PlayerDataStore::Title, rose->number), 7);
}

TEST_F(SqliteOnDisk, AnUnusablePathIsNamedInTheError) {
    const auto blocked = folder / "file-not-folder";
    { std::ofstream(blocked) << "x"; }
    try {
        SqliteStore store(blocked / "backend.db");
        FAIL() << "opened a database under a file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("file-not-folder"), std::string::npos);
    }
}

TEST_F(SqliteOnDisk, ASecondStoreOnTheSameDatabaseIsRefusedUntilTheFirstCloses) {
    {
        SqliteStore first(file);
        try {
            SqliteStore second(file);
            FAIL() << "two stores opened the same database";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find("another service"), std::string::npos) << message;
        }
    }
    EXPECT_NO_THROW(SqliteStore again(file));
}

TEST(SqliteInMemory, TakesNoLockFileAndTwoOfThemStandSideBySide) {
    const std::filesystem::path here = std::filesystem::current_path();
    SqliteStore first(":memory:");
    SqliteStore second(":memory:");
    EXPECT_FALSE(std::filesystem::exists(here / ":memory:.lock"));
}

// Without checkpoints the log would hold every frame written (four times the limit); with them
// it never grows far beyond the limit.
TEST_F(SqliteOnDisk, TheCheckpointerKeepsTheLogBounded) {
    SqliteStore store(file);
    const auto player = store.create_player("now").number;
    std::string value(16 * 4096, 'x'); // about 17 frames a write
    const int writes = 4 * Checkpointer::limit_frames / 16;
    std::uintmax_t largest = 0;
    for (int i = 0; i < writes; ++i) {
        value[0] = static_cast<char>('a' + i % 26);
        store.put_player_data(PlayerDataStore::Title, player, "save", value, Permission::Private,
                              "now");
        largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal"));
    }
    EXPECT_GT(store.checkpoints(), 0);
    const std::uintmax_t frame = 4096 + 24;
    EXPECT_LE(largest, (Checkpointer::limit_frames + 64) * frame);
}

// The same with the small writes of a busy service, each in a transaction of its own.
TEST_F(SqliteOnDisk, TheLogStaysBoundedUnderManySmallTransactions) {
    SqliteStore store(file);
    const auto player = store.create_player("now").number;
    const int writes = 3 * Checkpointer::limit_frames;
    std::uintmax_t largest = 0;
    for (int i = 0; i < writes; ++i) {
        auto transaction = store.begin();
        store.put_player_data(PlayerDataStore::Title, player, "key" + std::to_string(i % 10),
                              std::to_string(i), Permission::Private, "now");
        transaction.commit();
        if (i % 100 == 0) {
            largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal"));
        }
    }
    const std::uintmax_t frame = 4096 + 24;
    EXPECT_LE(largest, (Checkpointer::limit_frames + 64) * frame);
}

} // namespace
