// A game's progress across starts against the real service on loopback: what the backend keeps
// for a device whose local data is gone, and which copy wins when both have one (the backend's,
// unless the last local save is more than five seconds newer than its newest record).
#include "engine/net/curl_http_client.h"
#include "engine/storage/record.h"
#include "engine/text/culture_date.h"
#include "game/automation/scene_board.h"
#include "game/board/automation_board.h"
#include "game/core/data_manager.h"
#include "game/economy/board_queries.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/ui/alerter.h"
#include "tests/integration/booted_game.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::Device;
using testing_support::Service;
using testing_support::TempDir;

// What a player would miss after a new start.
struct Progress {
    double gold = 0.0;
    std::vector<int> plants;                   // each cell's plant level, 0 for none
    std::vector<std::pair<int, int>> upgrades; // each upgrade's level and plants fed
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    out << "gold " << p.gold << ", plants";
    for (int level : p.plants) {
        out << ' ' << level;
    }
    out << ", upgrades";
    for (const auto& [level, fed] : p.upgrades) {
        out << ' ' << level << '/' << fed;
    }
    return out;
}

Progress ProgressOf(Device& device) {
    Progress progress;
    progress.gold = GoldManager::Instance()->realCoinAmount(CoinType::Gold);
    if (const AutomationBoard* board = SceneBoard(device.t.engine)) {
        for (const AutomationCell& cell : board->Cells()) {
            progress.plants.push_back(cell.plantLevel);
        }
    }
    for (const BonoManager::Upgrade& upgrade : BonoManager::Instance()->GetUpgrades()) {
        progress.upgrades.emplace_back(upgrade.level, upgrade.itemsAdded);
    }
    return progress;
}

// A plant handed to an upgrade; it stands on no board.
struct LoosePlant final : BoardPiece {
    int level = 0;
    explicit LoosePlant(int l) : level(l) {}
    int pieceLevel() const override { return level; }
    void RemoveFromBoard() override {}
};

// Some gold, a plant on each of the first two free cells and a plant fed to the speed upgrade.
void Play(Device& device) {
    GoldManager::Instance()->AddCoins(1234, CoinType::Gold, false);
    AutomationBoard* board = SceneBoard(device.t.engine);
    ASSERT_NE(board, nullptr);
    int planted = 0;
    for (const AutomationCell& cell : board->Cells()) {
        if (planted < 2 && cell.unlocked && cell.plantLevel == 0 && cell.boxLevel == 0) {
            board->SpawnPlant(cell.id, planted + 1);
            ++planted;
        }
    }
    ASSERT_EQ(planted, 2);
    BonoManager& upgrades = *BonoManager::Instance();
    const BonoManager::Upgrade* speed = upgrades.GetUpgrade(BonoManager::UpgradeType::Speed);
    ASSERT_NE(speed, nullptr);
    LoosePlant fed(speed->itemLevel());
    ASSERT_TRUE(upgrades.AddItemToUpgrade(BonoManager::UpgradeType::Speed, &fed));
    device.t.clock.run_frames(2); // the new plants settle on their cells
}

std::unique_ptr<engine::HttpClient> Network() {
    return std::make_unique<engine::CurlHttpClient>();
}

TEST(SavedGame, ADeviceWhoseLocalDataIsGoneGetsItsProgressBackFromTheBackend) {
    Service service;
    Progress played;
    Progress fresh;
    {
        Device device("returning", Network(), service.base_url());
        ASSERT_TRUE(device.BootToTheBoard());
        fresh = ProgressOf(device);
        Play(device);
        played = ProgressOf(device);
        ASSERT_TRUE(device.Quit());
    }
    ASSERT_NE(played.gold, fresh.gold);
    ASSERT_NE(played.plants, fresh.plants);
    ASSERT_NE(played.upgrades, fresh.upgrades);

    Device again("returning", Network(), service.base_url()); // the same device id, a new store
    ASSERT_TRUE(again.BootToTheBoard());
    EXPECT_EQ(ProgressOf(again), played);
}

// The local store of a device that played on after its last upload: its gold record says
// `gold` and its last complete save was at `saved`.
void SaveLocallyLater(engine::LocalStore& store, double gold,
                      std::chrono::system_clock::time_point saved) {
    std::string error;
    auto wallet = engine::read_record<GoldManager::UserData>(
        store.get_string(std::string(GoldManager::UserData::record_key())).value_or("{}"), error);
    ASSERT_TRUE(wallet) << error;
    wallet->coins[0].amount = gold;
    store.set_string(std::string(GoldManager::UserData::record_key()),
                     engine::write_record(*wallet));
    store.set_string(std::string(DataManager::UserData::record_key()),
                     engine::write_record(DataManager::UserData{engine::to_ticks(saved)}));
}

TEST(SavedGame, TheLocalCopyWinsOnlyWhenSavedMoreThanFiveSecondsAfterTheBackendsNewest) {
    struct Case {
        const char* name;
        std::chrono::seconds localAfterBackend;
        bool localWins;
    };
    // The backend's record is stamped between the two readings around the quit; each case
    // stamps the local save from the reading that keeps it on its side of the margin.
    for (const Case& c :
         {Case{"six seconds newer", 6s, true}, Case{"three seconds newer", 3s, false},
          Case{"a minute older", -60s, false}}) {
        SCOPED_TRACE(c.name);
        Service service;
        TempDir data("saved-" + std::string(c.localWins ? "local" : "backend"));
        double uploaded = 0.0;
        std::chrono::system_clock::time_point saved;
        {
            Device device("margin", Network(), service.base_url(), &data);
            ASSERT_TRUE(device.BootToTheBoard());
            GoldManager::Instance()->AddCoins(1000, CoinType::Gold, false);
            uploaded = GoldManager::Instance()->realCoinAmount(CoinType::Gold);
            const auto before = std::chrono::system_clock::now();
            ASSERT_TRUE(device.Quit());
            const auto after = std::chrono::system_clock::now();
            saved = (c.localWins ? after : before) + c.localAfterBackend;
        }
        const double playedOn = uploaded + 555;
        {
            std::string error;
            auto store = engine::LocalStore::open(data / "store.db", error);
            ASSERT_NE(store, nullptr) << error;
            SaveLocallyLater(*store, playedOn, saved);
        }

        Device again("margin", Network(), service.base_url(), &data);
        ASSERT_TRUE(again.BootToTheBoard());
        EXPECT_EQ(GoldManager::Instance()->realCoinAmount(CoinType::Gold),
                  c.localWins ? playedOn : uploaded);
    }
}

// A game killed after five minutes of play (no pause or quit save): the next start on its data
// folder holds the progress of 4:45 at least, since the game saves every 15 s of play.
TEST(SavedGame, AGameKilledAfterFiveMinutesOfPlayLosesOnlyItsLastSeconds) {
    TempDir data("saved-killed");
    double goldAt445 = 0.0;
    Progress played;
    {
        Device device("killed", Network(), "http://127.0.0.1:9", &data);
        ASSERT_TRUE(device.BootToTheBoard(false));
        Play(device);
        for (int second = 1; second <= 300; ++second) {
            GoldManager::Instance()->AddCoins(100, CoinType::Gold, false);
            device.t.clock.run_for(1.0);
            if (second == 285) {
                goldAt445 = GoldManager::Instance()->realCoinAmount(CoinType::Gold);
            }
        }
        played = ProgressOf(device);
    } // gone without a pause or a quit, as a kill leaves it

    Device again("killed", Network(), "http://127.0.0.1:9", &data);
    ASSERT_TRUE(again.BootToTheBoard(false));
    const Progress restored = ProgressOf(again);
    EXPECT_GE(restored.gold, goldAt445);
    EXPECT_EQ(restored.plants, played.plants);
    EXPECT_EQ(restored.upgrades, played.upgrades);
}

// A store that is not a database is moved aside under a time-stamped name, the player is told in
// the log and a toast, and the progress comes back from the backend's copies.
TEST(SavedGame, ACorruptStoreIsMovedAsideAndTheProgressComesBackFromTheBackend) {
    Service service;
    TempDir data("saved-corrupt");
    Progress played;
    {
        Device device("corrupt", Network(), service.base_url(), &data);
        ASSERT_TRUE(device.BootToTheBoard());
        Play(device);
        played = ProgressOf(device);
        ASSERT_TRUE(device.Quit());
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::remove(data / ("store.db" + std::string(suffix)));
    }
    std::ofstream(data / "store.db", std::ios::trunc) << "not a database, whatever it was";

    Device again("corrupt", Network(), service.base_url(), &data);
    ASSERT_TRUE(again.store->set_aside());
    const std::filesystem::path aside = again.store->set_aside()->file;
    EXPECT_TRUE(aside.filename().string().starts_with("store.db.corrupt-")) << aside;
    EXPECT_TRUE(std::filesystem::exists(aside));
    ASSERT_TRUE(again.BootToTheBoard());
    again.t.clock.run_frames(2);
    EXPECT_EQ(ProgressOf(again), played);
    const auto errors = again.t.log.texts(engine::LogLevel::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
        return line.find("moved to " + aside.string()) != std::string::npos &&
               line.find("not a database") != std::string::npos;
    })) << "no line names the corrupt store";
    ASSERT_NE(Alerter::Instance(), nullptr);
    EXPECT_NE(Alerter::Instance()->ToastFor("StoreSetAside"), nullptr);
}

} // namespace
