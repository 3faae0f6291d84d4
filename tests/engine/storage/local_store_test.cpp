// The local key-value store: kinds, persistence, grouped writes and a file that cannot be opened.
#include "engine/storage/local_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

struct StoreFile {
    testing_support::TempDir folder{"local"};
    std::filesystem::path path = folder / "nested" / "store.db";
    std::unique_ptr<engine::LocalStore> open() const {
        std::string error;
        auto store = engine::LocalStore::open(path, error);
        EXPECT_TRUE(store) << error;
        return store;
    }
};

TEST(LocalStore, KeepsStringsAndIntegersApartAndAcrossReopening) {
    const StoreFile file;
    {
        auto store = file.open();
        EXPECT_FALSE(store->has("GoldManager+UserData"));
        EXPECT_TRUE(store->set_string("GoldManager+UserData", R"({"gold":"x'); DROP"})"));
        EXPECT_TRUE(store->set_int("AYQMCBQAP283", 1));
        EXPECT_TRUE(store->set_string("empty", ""));
        EXPECT_TRUE(store->set_string("zero\0byte", std::string_view("a\0b", 3)));
        EXPECT_TRUE(store->set_int("AYQMCBQAP283", -9'000'000'000'000));
    }
    auto store = file.open();
    EXPECT_EQ(store->get_string("GoldManager+UserData"), R"({"gold":"x'); DROP"})");
    EXPECT_EQ(store->get_int("AYQMCBQAP283"), -9'000'000'000'000);
    EXPECT_EQ(store->get_string("AYQMCBQAP283"), std::nullopt); // an integer is not a string
    EXPECT_EQ(store->get_int("GoldManager+UserData"), std::nullopt);
    EXPECT_EQ(store->get_string("empty"), "");
    EXPECT_EQ(store->get_string("zero\0byte"), std::string("a\0b", 3));
    EXPECT_TRUE(store->remove("empty"));
    EXPECT_FALSE(store->has("empty"));
}

TEST(LocalStore, ATransactionCommitsWholeOrNotAtAllSyncedOrNot) {
    using Durability = engine::LocalStore::Durability;
    for (const Durability durability : {Durability::Synced, Durability::Unsynced}) {
        SCOPED_TRACE(durability == Durability::Synced ? "synced" : "unsynced");
        const StoreFile file;
        auto store = file.open();
        store->set_string("a", "old");
        {
            engine::LocalStore::Transaction save(*store, durability);
            store->set_string("a", "new");
            store->set_string("b", "new");
            {
                engine::LocalStore::Transaction joined(*store); // joins the open one
                store->set_string("c", "new");
                EXPECT_TRUE(joined.commit());
            }
            // dropped without commit: everything since `save` began is rolled back
        }
        EXPECT_EQ(store->get_string("a"), "old");
        EXPECT_FALSE(store->has("b"));
        EXPECT_FALSE(store->has("c"));

        {
            engine::LocalStore::Transaction save(*store, durability);
            store->set_string("a", "new");
            EXPECT_TRUE(save.commit());
            EXPECT_FALSE(save.commit()); // it has ended
        }
        // The writes after it are plain ones again; all of them are there for the next run.
        EXPECT_TRUE(store->set_string("d", "after"));
        store.reset();
        auto reopened = file.open();
        EXPECT_EQ(reopened->get_string("a"), "new");
        EXPECT_EQ(reopened->get_string("d"), "after");
    }
}

TEST(LocalStore, AFileThatCannotBeOpenedIsNamed) {
    const StoreFile file;
    std::filesystem::create_directories(file.path); // a folder where the file should be
    std::string error;
    EXPECT_FALSE(engine::LocalStore::open(file.path, error));
    EXPECT_NE(error.find(file.path.string()), std::string::npos) << error;
}

} // namespace
