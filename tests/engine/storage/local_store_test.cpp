// The local key-value store: kinds, persistence, grouped writes and a file that cannot be opened.
#include "engine/storage/local_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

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

// Counts the syncs SQLite asks of the disk for the main file and for its journal, through a VFS
// over the default one that stores open their files with while the counter lives (one at a time).
class SyncCounter {
public:
    SyncCounter() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        vfs_.zName = "florimbo-sync-counter";
        vfs_.xOpen = &SyncCounter::open;
        active_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncCounter() {
        sqlite3_vfs_unregister(&vfs_);
        active_ = nullptr;
    }
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;

    int main_file = 0;
    int journal = 0;

private:
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* out_flags) {
        SyncCounter& self = *active_;
        const int opened = self.real_->xOpen(self.real_, name, file, flags, out_flags);
        if (opened != SQLITE_OK || file->pMethods == nullptr) {
            return opened;
        }
        self.counts_[file] = (flags & SQLITE_OPEN_MAIN_DB) != 0 ? &self.main_file
                             : (flags & SQLITE_OPEN_WAL) != 0   ? &self.journal
                                                                : nullptr;
        auto [counting, added] = self.counting_.try_emplace(file->pMethods, *file->pMethods);
        if (added) {
            self.real_methods_[&counting->second] = file->pMethods;
            counting->second.xSync = &SyncCounter::sync;
        }
        file->pMethods = &counting->second;
        return opened;
    }
    static int sync(sqlite3_file* file, int flags) {
        SyncCounter& self = *active_;
        if (int* count = self.counts_[file]) {
            ++*count;
        }
        return self.real_methods_.at(file->pMethods)->xSync(file, flags);
    }

    static inline SyncCounter* active_ = nullptr;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> counting_; // by the default's
    std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> real_methods_;
    std::map<const sqlite3_file*, int*> counts_;
};

// A new store waits for the disk to switch to its journal, and not to make its table: the first
// synced commit syncs the journal that holds it. Periodic saves one after another wait for none,
// and every synced commit and write of its own after them waits again.
TEST(LocalStore, ANewStoreSyncsItsJournalFirstAtItsFirstSyncedCommit) {
    using Durability = engine::LocalStore::Durability;
    const StoreFile file;
    const SyncCounter syncs;
    auto store = file.open();
    EXPECT_GT(syncs.main_file, 0) << "the switch to the journal";
    EXPECT_EQ(syncs.journal, 0) << "the new table";
    int round = 0; // each write's own value: a write of the same value changes no page
    const auto write = [&](std::optional<Durability> durability) {
        const int before = syncs.journal;
        const std::string value = std::to_string(++round);
        if (!durability) {
            EXPECT_TRUE(store->set_string("alone", value));
            return syncs.journal - before;
        }
        engine::LocalStore::Transaction save(*store, *durability);
        EXPECT_TRUE(store->set_string("saved", value));
        EXPECT_TRUE(save.commit());
        return syncs.journal - before;
    };
    EXPECT_EQ(write(Durability::Synced), 1);
    EXPECT_EQ(write(Durability::Unsynced), 0);
    EXPECT_EQ(write(Durability::Unsynced), 0);
    EXPECT_EQ(write(std::nullopt), 1);
    EXPECT_EQ(write(Durability::Unsynced), 0);
    EXPECT_EQ(write(Durability::Synced), 1);
    store.reset();
    auto reopened = file.open();
    EXPECT_EQ(reopened->get_string("saved"), std::to_string(round));
}

TEST(LocalStore, AFileThatCannotBeOpenedIsNamed) {
    const StoreFile file;
    std::filesystem::create_directories(file.path); // a folder where the file should be
    std::string error;
    EXPECT_FALSE(engine::LocalStore::open(file.path, error));
    EXPECT_NE(error.find(file.path.string()), std::string::npos) << error;
}

} // namespace
