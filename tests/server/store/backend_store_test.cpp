// The store on disk: created with its folder, migrated once, kept across reopening, and every
// write of a failed transaction rolled back.
#include "server/store/backend_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using backend_service::store::BackendStore;

class StoreOnDisk : public ::testing::Test {
protected:
    testing_support::TempDir folder{"store"};
    std::filesystem::path file = folder / "nested" / "backend.db";
};

TEST_F(StoreOnDisk, CreatesItsFolderMigratesOnceAndKeepsItsRows) {
    std::string id;
    {
        BackendStore store(file);
        EXPECT_EQ(store.schema_version(), 1);
        id = store.create_player("2024-05-01T12:00:00.000Z").playfab_id;
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    BackendStore again(file);
    EXPECT_EQ(again.schema_version(), 1);
    ASSERT_TRUE(again.player_by_id(id).has_value());
    EXPECT_EQ(id.size(), 16u);
}

TEST_F(StoreOnDisk, ATransactionLeftWithoutCommitChangesNothing) {
    BackendStore store(file);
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
        BackendStore store(blocked / "backend.db");
        FAIL() << "opened a database under a file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("file-not-folder"), std::string::npos);
    }
}

} // namespace
