// The ranking's poster: the gold total posted every 120 s of the device clock while logged in,
// with a save after each periodic post, a moved device clock moving the next post, a post on
// pause and on quit but not on resume, the "Parse Error: " line for a total the number cannot
// hold, and no periodic post for good once a check finds the player logged out.
#include "game/ranking/rank_updater.h"

#include "engine/storage/local_store.h"
#include "tests/game/ranking/ranking_fixture.h"
#include "tests/support/temp_dir.h"

#include <memory>

namespace {

using namespace std::chrono_literals;
using ranking_fixture::Ranking;

struct Poster : Ranking {
    testing_support::TempDir folder{"rank-updater"};
    std::unique_ptr<engine::LocalStore> local;
    RankUpdater* updater = nullptr;

    Poster() {
        std::string error;
        local = engine::LocalStore::open(folder / "store.db", error);
        t.engine.set_local_store(local.get());
        wallet.onStart(); // it hands its record to the saves
        GoldManager::UserData record;
        record.earned = 1234567.0;
        wallet.ApplyRecord(record);
        store.canSave = true;
    }
    ~Poster() override { t.engine.set_local_store(nullptr); }

    void Start() {
        engine::Scene& scene = t.scene();
        engine::SceneTree::BuildScope build(scene.tree());
        updater = &scene.create_node("RankUpdater").add_component<RankUpdater>();
    }
    // The posted values, in order.
    std::vector<int> Posts() const {
        std::vector<int> values;
        for (const auto& request : http.requests()) {
            if (request.url.ends_with("/UpdatePlayerStatistics")) {
                const auto body = nlohmann::json::parse(request.body);
                values.push_back(body["Statistics"][0]["Value"].get<int>());
            }
        }
        return values;
    }
    // A complete save ends with its stamp.
    bool Saved() const { return local->get_string("DataManager+UserData").has_value(); }
};

TEST_F(Poster, TheTotalIsPostedEvery120SecondsOfTheDeviceClockAndEveryRecordSaved) {
    LogIn();
    Start();
    Frames(1);
    t.clock.run_for(119.0);
    clock.advance(119s);
    EXPECT_TRUE(Posts().empty());
    EXPECT_FALSE(Saved());
    // The device clock is what counts: moving it on brings the post forward.
    clock.advance(1s);
    t.engine.on_wall_clock_moved.publish();
    Frames(2);
    EXPECT_EQ(Posts(), std::vector<int>{2001235});
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(updater->Posting());
    for (const auto& request : http.requests()) {
        if (request.url.ends_with("/UpdatePlayerStatistics")) {
            const auto body = nlohmann::json::parse(request.body);
            EXPECT_EQ(body["Statistics"][0]["StatisticName"], "Gold Earned");
            EXPECT_EQ(body["Statistics"][0]["Version"], 0);
        }
    }
}

TEST_F(Poster, PausingAndQuittingPostButResumingDoesNot) {
    LogIn();
    Start();
    Frames(1);
    t.engine.set_paused(true);
    t.engine.set_paused(false);
    EXPECT_EQ(Posts().size(), 1u);
    t.engine.quit();
    EXPECT_EQ(Posts().size(), 2u);
}

TEST_F(Poster, ATotalTheNumberCannotHoldIsLoggedAndNotPosted) {
    LogIn();
    // Past the table's last suffix (T) the value grows: 10^20 is 100000000 T, in thousandths.
    GoldManager::UserData record;
    record.earned = 1.0e20;
    wallet.ApplyRecord(record);
    Start();
    Frames(1);
    t.engine.set_paused(true);
    EXPECT_TRUE(Posts().empty());
    EXPECT_TRUE(t.log.contains("Parse Error: 100000000000 4"));
}

TEST_F(Poster, WithoutALoginNothingIsPostedAndThePeriodicPostsEndForGood) {
    Start();
    Frames(1);
    EXPECT_FALSE(updater->Posting());
    LogIn();
    t.clock.run_for(130.0);
    clock.advance(130s);
    EXPECT_TRUE(Posts().empty());
}

} // namespace
