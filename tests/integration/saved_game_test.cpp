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
#include "tests/integration/booted_game.h"

#include <gtest/gtest.h>

#include <chrono>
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

} // namespace
