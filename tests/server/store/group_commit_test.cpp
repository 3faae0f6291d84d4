// Writes committed in groups: a write that fails is undone alone while the rest of its group
// lands, and a write that was answered survives the service being killed at any moment.
#include "server/store/group_commit.h"
#include "server/store/sqlite_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using backend_service::store::BackendStore;
using backend_service::store::GroupCommit;
using backend_service::store::Permission;
using backend_service::store::PlayerDataStore;
using backend_service::store::SqliteStore;

class Writes : public ::testing::Test {
protected:
    testing_support::TempDir folder{"group-commit"};
    std::filesystem::path file = folder / "backend.db";

    std::int64_t make_player() {
        SqliteStore store(file);
        return store.create_player("2024-05-01T12:00:00.000Z").number;
    }
};

void put(BackendStore& store, std::int64_t player, const std::string& key) {
    store.put_player_data(PlayerDataStore::Title, player, key, "v", Permission::Private, "now");
}

TEST_F(Writes, AWriteThatFailsInAGroupFailsAloneAndTheOthersLand) {
    const std::int64_t player = make_player();
    SqliteStore store(file);
    std::mutex lock;
    GroupCommit writes(lock, store);
    std::unique_lock held(lock); // the group waits for the store, so all three join it
    std::string refused;
    std::vector<std::thread> writers;
    writers.emplace_back([&] { writes.run([&](BackendStore& s) { put(s, player, "first"); }); });
    writers.emplace_back([&] {
        try {
            writes.run([&](BackendStore& s) {
                put(s, player, "refused");
                throw std::runtime_error("over the limit");
            });
        } catch (const std::runtime_error& error) {
            refused = error.what();
        }
    });
    writers.emplace_back([&] { writes.run([&](BackendStore& s) { put(s, player, "third"); }); });
    while (writes.queued() < writers.size()) {
        std::this_thread::yield();
    }
    held.unlock();
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(writes.groups(), 1);
    EXPECT_EQ(refused, "over the limit");
    const auto data = store.player_data(PlayerDataStore::Title, player, {});
    EXPECT_EQ(data.size(), 2u);
    EXPECT_TRUE(data.contains("first"));
    EXPECT_TRUE(data.contains("third"));
}

// Writers on many threads at once, every third write refused: each writer gets its own outcome
// exactly once (none waits forever, none gets another's error), and only the refused are missing.
// Alone in its group a write runs without a savepoint: its failure must still undo it, give its
// caller its own error and leave the store ready for the next write.
TEST_F(Writes, AWriteThatFailsAloneIsUndoneAndTheNextLands) {
    const std::int64_t player = make_player();
    SqliteStore store(file);
    std::mutex lock;
    GroupCommit writes(lock, store);
    EXPECT_THROW(writes.run([&](BackendStore& s) {
        put(s, player, "refused");
        throw std::invalid_argument("refused alone");
    }),
                 std::invalid_argument);
    EXPECT_FALSE(store.in_transaction());
    writes.run([&](BackendStore& s) { put(s, player, "next"); });
    const auto data = store.player_data(PlayerDataStore::Title, player, {});
    EXPECT_EQ(data.size(), 1u);
    EXPECT_TRUE(data.contains("next"));
    EXPECT_EQ(writes.groups(), 2);
}

TEST_F(Writes, ManyWritersAtOnceEachGetTheirOwnOutcome) {
    const std::int64_t player = make_player();
    SqliteStore store(file);
    std::mutex lock;
    GroupCommit writes(lock, store);
    constexpr int kWriters = 8;
    constexpr int kWritesEach = 150;
    std::vector<std::vector<std::string>> outcomes(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int n = 0; n < kWritesEach; ++n) {
                const std::string key = "w" + std::to_string(w) + "-" + std::to_string(n);
                try {
                    writes.run([&](BackendStore& s) {
                        put(s, player, key);
                        if (n % 3 == 0) {
                            throw std::runtime_error("refused " + key);
                        }
                    });
                    outcomes[w].push_back("ok");
                } catch (const std::runtime_error& error) {
                    outcomes[w].push_back(error.what());
                }
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    const auto data = store.player_data(PlayerDataStore::Title, player, {});
    for (int w = 0; w < kWriters; ++w) {
        ASSERT_EQ(outcomes[w].size(), static_cast<std::size_t>(kWritesEach));
        for (int n = 0; n < kWritesEach; ++n) {
            const std::string key = "w" + std::to_string(w) + "-" + std::to_string(n);
            EXPECT_EQ(outcomes[w][n], n % 3 == 0 ? "refused " + key : "ok");
            EXPECT_EQ(data.contains(key), n % 3 != 0) << key;
        }
    }
    EXPECT_LE(writes.groups(), kWriters * kWritesEach);
    EXPECT_EQ(writes.queued(), 0u);
}

// A child process writes from several threads and reports each write once it returns; it is
// killed without warning partway, and every reported write must be in the reopened database.
TEST_F(Writes, EveryAnsweredWriteIsInTheDatabaseAfterAKill) {
    const std::int64_t player = make_player();
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reports[0]);
        SqliteStore store(file);
        std::mutex lock;
        GroupCommit writes(lock, store);
        std::vector<std::thread> writers;
        for (int w = 0; w < 4; ++w) {
            writers.emplace_back([&, w] {
                for (int n = 0;; ++n) {
                    const std::string key = "w" + std::to_string(w) + "-" + std::to_string(n);
                    writes.run([&](BackendStore& s) { put(s, player, key); });
                    const std::string line = key + "\n";
                    if (::write(reports[1], line.data(), line.size()) < 0) {
                        ::_exit(1);
                    }
                }
            });
        }
        for (auto& writer : writers) {
            writer.join();
        }
        ::_exit(0);
    }
    ::close(reports[1]);
    std::FILE* answered = ::fdopen(reports[0], "r");
    std::set<std::string> keys;
    char line[64];
    while (keys.size() < 400 && std::fgets(line, sizeof line, answered) != nullptr) {
        keys.insert(std::string(line, std::strlen(line) - 1));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::fclose(answered);
    ASSERT_EQ(keys.size(), 400u);

    SqliteStore reopened(file);
    const auto data = reopened.player_data(PlayerDataStore::Title, player, {});
    for (const std::string& key : keys) {
        EXPECT_TRUE(data.contains(key)) << key;
    }
}

} // namespace
