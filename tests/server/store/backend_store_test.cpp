// The store on disk: created with its folder, migrated once (an older schema with its rows),
// kept across reopening, a player's events bounded, every write of a failed transaction
// rolled back, held by one store at a time, and its write-ahead log kept bounded.
#include "server/store/sqlite_store.h"
#include "server/store/sqlite_schema.sql.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using backend_service::store::SqliteStore;
using backend_service::store::PlayerDataStore;

const int latest = static_cast<int>(backend_service::store::migrations.size());

class StoreOnDisk : public ::testing::Test {
protected:
    testing_support::TempDir folder{"store"};
    std::filesystem::path file = folder / "nested" / "backend.db";
};

TEST_F(StoreOnDisk, CreatesItsFolderMigratesOnceAndKeepsItsRows) {
    std::string id;
    {
        SqliteStore store(file);
        EXPECT_EQ(store.schema_version(), latest);
        id = store.create_player("2024-05-01T12:00:00.000Z").playfab_id;
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    SqliteStore again(file);
    EXPECT_EQ(again.schema_version(), latest);
    ASSERT_TRUE(again.player_by_id(id).has_value());
    EXPECT_EQ(id.size(), 16u);
}

TEST_F(StoreOnDisk, ADatabaseOfTheFirstSchemaOpensWithItsPlayersAndTheNewTables) {
    std::filesystem::create_directories(file.parent_path());
    {
        backend_service::store::Database old(file);
        old.execute(std::string(backend_service::store::migrations[0]));
        old.execute("CREATE TABLE schema_version (version INTEGER NOT NULL);"
                    "INSERT INTO schema_version VALUES (1);"
                    "INSERT INTO players (playfab_id, title_player_id, display_name, created) "
                    "VALUES ('AAAA', 'T1', 'Rose', 'then'), ('BBBB', 'T2', 'rose', 'then');"
                    "INSERT INTO user_data (player_id, key, value, permission, last_updated) "
                    "VALUES (1, 'Save', 'abcd', 0, 'then'), (1, '', '7', 0, '');");
    }
    SqliteStore store(file);
    EXPECT_EQ(store.schema_version(), latest);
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

TEST_F(StoreOnDisk, KeepsOnlyAPlayersNewestEvents) {
    SqliteStore store(file);
    const auto alice = store.create_player("now").number;
    const auto bob = store.create_player("now").number;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        store.add_player_event(alice, {"a" + n, "e" + n, "{}", "now"}, 3);
    }
    store.add_player_event(bob, {"b", "e", "{}", "now"}, 3);
    std::vector<std::string> kept;
    for (const auto& event : store.player_events(alice)) {
        kept.push_back(event.event_id);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"a2", "a3", "a4"}));
    EXPECT_EQ(store.player_events(bob).size(), 1u);
}

TEST_F(StoreOnDisk, ATransactionLeftWithoutCommitChangesNothing) {
    SqliteStore store(file);
    {
        auto transaction = store.begin();
        store.put_shared_data(backend_service::store::SharedDataStore::Title, "k", "v");
    }
    EXPECT_TRUE(store.shared_data(backend_service::store::SharedDataStore::Title, {}).empty());
}

TEST_F(StoreOnDisk, AnUnusablePathIsNamedInTheError) {
    const auto blocked = folder / "file-not-folder";
    { std::ofstream(blocked) << "x"; }
    try {
        SqliteStore store(blocked / "backend.db");
        FAIL() << "opened a database under a file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("file-not-folder"), std::string::npos);
    }
}

TEST_F(StoreOnDisk, ASecondStoreOnTheSameDatabaseIsRefusedUntilTheFirstCloses) {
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

TEST(StoreInMemory, TakesNoLockFileAndTwoOfThemStandSideBySide) {
    const std::filesystem::path here = std::filesystem::current_path();
    SqliteStore first(":memory:");
    SqliteStore second(":memory:");
    EXPECT_FALSE(std::filesystem::exists(here / ":memory:.lock"));
}

// Without checkpoints the log would hold every frame written (four times the limit); with them
// it never grows far beyond the limit.
TEST_F(StoreOnDisk, TheCheckpointerKeepsTheLogBounded) {
    using backend_service::store::Checkpointer;
    SqliteStore store(file);
    const auto player = store.create_player("now").number;
    std::string value(16 * 4096, 'x'); // about 17 frames a write
    const int writes = 4 * Checkpointer::limit_frames / 16;
    std::uintmax_t largest = 0;
    for (int i = 0; i < writes; ++i) {
        value[0] = static_cast<char>('a' + i % 26);
        store.put_player_data(PlayerDataStore::Title, player, "save", value,
                              backend_service::store::Permission::Private, "now");
        largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal"));
    }
    EXPECT_GT(store.checkpoints(), 0);
    const std::uintmax_t frame = 4096 + 24;
    EXPECT_LE(largest, (Checkpointer::limit_frames + 64) * frame);
}

// The same with the small writes of a busy service, each in a transaction of its own.
TEST_F(StoreOnDisk, TheLogStaysBoundedUnderManySmallTransactions) {
    using backend_service::store::Checkpointer;
    SqliteStore store(file);
    const auto player = store.create_player("now").number;
    const int writes = 3 * Checkpointer::limit_frames;
    std::uintmax_t largest = 0;
    for (int i = 0; i < writes; ++i) {
        auto transaction = store.begin();
        store.put_player_data(PlayerDataStore::Title, player, "key" + std::to_string(i % 10),
                              std::to_string(i), backend_service::store::Permission::Private,
                              "now");
        transaction.commit();
        if (i % 100 == 0) {
            largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal"));
        }
    }
    const std::uintmax_t frame = 4096 + 24;
    EXPECT_LE(largest, (Checkpointer::limit_frames + 64) * frame);
}

} // namespace
