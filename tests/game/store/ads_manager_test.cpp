// The tuned ad switches: all off at start, then the title record's android switches.
#include "game/store/ads_manager.h"

#include "game/core/data_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

// Sets an AdsManager beside a DataManager on a test engine with a local store in a temporary file,
// and checks how tuned switches reach ads.ads. A test puts the title record into the store and
// publishes onLoadTitleData, upon which the manager takes over the record's android entry. The
// store is attached before either component wakes, and detached from the engine before it is
// closed.
struct Switches : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's store.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("florimbo-ads-" + std::to_string(::getpid()) + ".db");
    testing_support::TestEngine t;
    std::unique_ptr<engine::LocalStore> local;
    DataManager data{t.engine};
    AdsManager ads{t.engine};

    Switches() {
        std::string error;
        local = engine::LocalStore::open(file, error);
        t.engine.set_local_store(local.get());
        data.onAwake();
        ads.onAwake();
        ads.onStart();
    }
    ~Switches() override {
        t.engine.set_local_store(nullptr);
        local.reset();
        // Each test in this process uses the same name, so leftovers would reach the next one;
        // remove accepts a file that does not exist.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(file.string() + suffix);
        }
    }
};

TEST_F(Switches, TheRecordDefaultsAndItsKey) {
    EXPECT_EQ(engine::record_key<AdsManager::TitleData>(), "AdsManager+TitleData");
    EXPECT_EQ(
        engine::write_record(AdsManager::TitleData{}),
        R"({"iOS":{"videoSwitch":true,"interstitialSwitch":true,"bannerSwitch":false},)"
        R"("android":{"videoSwitch":false,"interstitialSwitch":false,"bannerSwitch":false}})");
}

TEST_F(Switches, TitleDataReplacesTheSwitchesWithItsAndroidEntry) {
    EXPECT_FALSE(ads.ads.videoSwitch || ads.ads.interstitialSwitch || ads.ads.bannerSwitch);
    local->set_string("AdsManager+TitleData",
                      R"({"iOS":{"videoSwitch":false},"android":{"videoSwitch":true,)"
                      R"("bannerSwitch":true}})");
    data.onLoadTitleData.publish();
    EXPECT_TRUE(ads.ads.videoSwitch);
    // Left out of the android entry, this switch falls back to android's default, off; the iOS
    // default is on, so a mix-up of the two would show here.
    EXPECT_FALSE(ads.ads.interstitialSwitch);
    EXPECT_TRUE(ads.ads.bannerSwitch);

    local->remove("AdsManager+TitleData"); // no record: the defaults, all off on android
    data.onLoadTitleData.publish();
    EXPECT_FALSE(ads.ads.videoSwitch || ads.ads.interstitialSwitch || ads.ads.bannerSwitch);
}

} // namespace
