// The daily video allowance: the count running out, the reset at local midnight of the engine's
// wall clock (at resume, in play and before a watched video is counted), videos that do not pay,
// the tuned limit, and the save record read back with an unreadable day.
#include "game/rewards/daily_reward_manager.h"

#include "engine/ads/headless_ad_network.h"
#include "engine/storage/local_store.h"
#include "game/core/data_manager.h"
#include "game/core/routine_host.h"
#include "game/store/ads_manager.h"
#include "game/store/google_ads_manager.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using std::chrono::year;

// Local time is two hours ahead of UTC, so that the local midnight is not the UTC one.
constexpr auto kOffset = std::chrono::minutes(120);
// 2024-05-05 23:59:00 local.
const auto kBeforeMidnight = sys_days{year(2024) / 5 / 5} + 21h + 59min;

struct Allowance : ::testing::Test {
    testing_support::TempDir folder{"daily"};
    testing_support::TestEngine t;
    engine::SetWallClock clock{kBeforeMidnight, kOffset};
    std::unique_ptr<engine::LocalStore> local;
    engine::HeadlessAdNetwork& network = dynamic_cast<engine::HeadlessAdNetwork&>(t.engine.ads());
    DataManager store{t.engine};
    GoogleAdsManager google{t.engine};
    AdsManager ads{t.engine};
    std::unique_ptr<DailyRewardManager> daily;
    int updates = 0;
    int paid = 0;
    engine::Connection updated;

    Allowance() {
        std::string error;
        local = engine::LocalStore::open(folder / "store.db", error);
        t.engine.set_local_store(local.get());
        t.engine.set_wall_clock(&clock);
        t.scene().create_node("RoutineHost").add_component<RoutineHost>();
        store.onAwake();
        google.onAwake();
        ads.onAwake();
        google.onStart();
        ads.onStart();
        Start();
    }
    ~Allowance() override {
        t.engine.scenes().unload_everything();
        t.engine.set_local_store(nullptr);
        local.reset();
    }

    // A new start of the allowance with its records taken from the local store.
    void Start() {
        updated = {};
        daily.reset();
        daily = std::make_unique<DailyRewardManager>(t.engine);
        daily->onAwake();
        daily->onStart();
        updated = daily->onVideoUpdate.connect([this] { ++updates; });
        store.hasServerPriority = false;
        store.onLoadTitleData.publish();
        store.onLoadUserData.publish();
        updates = 0;
    }
    // One roulette video, played to the end of its hand-over.
    void Watch() {
        daily->WatchVideoGems([this] { ++paid; }, DailyRewardManager::kRouletteVideoTag);
        t.clock.run_frames(5);
    }
    std::string Saved() {
        store.canSave = true;
        DataManager::SaveAllUserData();
        return local->get_string("DailyRewardManager+UserData").value_or("(none)");
    }
};

TEST_F(Allowance, AFreshPlayerStartsTodayWithTheDefaultLimit) {
    EXPECT_EQ(daily->videosPerDay(), 10);
    EXPECT_EQ(daily->videosWatched(), 0);
    EXPECT_TRUE(daily->CanWatchVideoGems());
    EXPECT_EQ(Saved(), R"({"videosWatched":0,"day":"05/05/2024 23:59:00"})");
}

TEST_F(Allowance, TheTenthVideoUsesUpTheDayAndAnotherRequestShowsNothing) {
    std::string tags;
    auto completed = google.onAdCompleted.connect([&](const std::string& tag) { tags = tag; });
    for (int video = 0; video < 10; ++video) {
        Watch();
    }
    EXPECT_EQ(tags, "RoulleteVideo");
    EXPECT_EQ(paid, 10);
    EXPECT_EQ(updates, 10);
    EXPECT_FALSE(daily->CanWatchVideoGems());
    EXPECT_EQ(daily->videosLeft(), 0);

    const auto shown = network.shows();
    Watch();
    EXPECT_EQ(network.shows(), shown);
    EXPECT_EQ(paid, 10);
    EXPECT_EQ(daily->videosWatched(), 10);
}

TEST_F(Allowance, VideosThatDoNotPayCountNothing) {
    network.script(engine::AdOutcome::Skip);
    Watch();
    network.script(engine::AdOutcome::Fail);
    Watch();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(daily->videosWatched(), 0);
}

TEST_F(Allowance, TheUsedUpDayComesBackAtLocalMidnight) {
    for (int video = 0; video < 10; ++video) {
        Watch();
    }
    updates = 0;
    clock.advance(59s); // 23:59:59 local; the UTC date changed two hours ago
    daily->onPause(true);
    daily->onPause(false);
    t.clock.run_frames(1);
    EXPECT_FALSE(daily->CanWatchVideoGems());
    EXPECT_EQ(updates, 0);

    clock.advance(1s); // 00:00:00 local
    daily->onPause(false);
    EXPECT_TRUE(daily->CanWatchVideoGems());
    EXPECT_EQ(daily->videosWatched(), 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Saved(), R"({"videosWatched":0,"day":"05/06/2024 00:00:00"})");
}

// The boot object calls the frame hook every frame; the wall clock is read once a second of play.
TEST_F(Allowance, ThePlayingGameResetsAtMidnightWithoutAResumeWithinASecondOfPlay) {
    const auto play = [this](double seconds) {
        const auto frames = static_cast<int>(std::lround(seconds / t.clock.frame_length()));
        for (int frame = 0; frame < frames; ++frame) {
            t.clock.run_frames(1);
            daily->onFrame();
        }
    };
    Watch();
    Watch(); // the payment checked the date
    clock.advance(2min);
    daily->onFrame(); // the same second of play: not yet
    EXPECT_EQ(daily->videosWatched(), 2);

    const std::uint64_t checks = daily->dateChecks();
    play(1.0);
    EXPECT_EQ(daily->videosWatched(), 0);
    EXPECT_EQ(daily->lastDay().day, 6);
    EXPECT_EQ(daily->dateChecks(), checks + 1);
    play(10.0); // about ten more, not one a frame
    EXPECT_NEAR(static_cast<double>(daily->dateChecks() - checks), 11.0, 1.0);
}

TEST_F(Allowance, AVideoPaidJustAfterMidnightCountsForTheNewDay) {
    for (int video = 0; video < 9; ++video) {
        Watch();
    }
    // The video starts before midnight and pays after it, before any other check of the date
    // (these frames run no manager hooks).
    daily->WatchVideoGems([this] { ++paid; }, DailyRewardManager::kRouletteVideoTag);
    clock.advance(1min);
    t.clock.run_frames(5);
    EXPECT_EQ(daily->videosWatched(), 1);
    EXPECT_EQ(paid, 10);
}

TEST_F(Allowance, TheSavedCountAndDayReadBackAndAnUnreadableDayResets) {
    local->set_string("DailyRewardManager+UserData",
                      R"({"videosWatched":7,"day":"05/05/2024 08:00:00"})");
    local->set_string("DailyRewardManager+TitleData", R"({"videosPerDay":8})");
    Start();
    EXPECT_EQ(daily->videosPerDay(), 8);
    EXPECT_EQ(daily->videosWatched(), 7);
    EXPECT_EQ(daily->videosLeft(), 1);
    EXPECT_EQ(Saved(), R"({"videosWatched":7,"day":"05/05/2024 08:00:00"})");

    local->set_string("DailyRewardManager+UserData", R"({"videosWatched":7,"day":"last week"})");
    Start();
    EXPECT_EQ(daily->videosWatched(), 0);
    EXPECT_EQ(Saved(), R"({"videosWatched":0,"day":"05/05/2024 23:59:00"})");
}

TEST_F(Allowance, NothingIsSavedBeforeTheRecordIsApplied) {
    local->set_string("DailyRewardManager+UserData", R"({"videosWatched":4,"day":"x"})");
    daily = std::make_unique<DailyRewardManager>(t.engine);
    daily->onAwake();
    daily->onStart();
    EXPECT_EQ(Saved(), R"({"videosWatched":4,"day":"x"})");
}

} // namespace
