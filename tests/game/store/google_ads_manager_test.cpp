// Rewarded videos end to end on the headless ad network: the unit id, initialisation, loads
// shared by requests, the reward one frame after the network reports it, skipped and failed
// videos, the video held for the next request, and every log line.
#include "game/store/google_ads_manager.h"

#include "engine/ads/headless_ad_network.h"
#include "game/core/routine_host.h"
#include "game/store/ads_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using testing_support::LogLine;
using Trace = std::vector<std::string>;

// Drives rewarded videos through AdsManager and GoogleAdsManager against the headless network,
// gathering the manager's events and the paid rewards in one trace so that their order can be
// compared. A request enters through ads.RewardVideo: a held video is shown at once, otherwise a
// load starts and its video is shown on arrival. Results come as frames run, so a test stops
// midway after a frame or two, or calls Settle to reach the end. A finished video starts the load
// of the next, which is why many traces end with a second "loading", "loaded" pair.
struct Videos : ::testing::Test {
    testing_support::TestEngine t;
    // The reference cast throws std::bad_cast if the engine carries another network, so a wrong
    // set-up fails at once.
    engine::HeadlessAdNetwork& network = dynamic_cast<engine::HeadlessAdNetwork&>(t.engine.ads());
    // Held by pointer so that a test can destroy the manager while the engine, the network and ads
    // live on.
    std::unique_ptr<GoogleAdsManager> google = std::make_unique<GoogleAdsManager>(t.engine);
    AdsManager ads{t.engine};
    Trace trace;
    engine::Connections connections;

    Videos() {
        t.scene().create_node("RoutineHost").add_component<RoutineHost>();
        google->ApplySettings({"3940256099942544", "5224354917"});
        google->onAwake();
        ads.onAwake();
        google->onStart();
        ads.onStart();
        connections += google->onVideoIsBeingLoaded.connect([&] { trace.push_back("loading"); });
        connections += google->onVideoLoaded.connect([&] { trace.push_back("loaded"); });
        connections += google->onVideoFailedLoaded.connect([&] { trace.push_back("load failed"); });
        connections += google->onAdCompleted.connect(
            [&](const std::string& tag) { trace.push_back("completed " + tag); });
        connections += google->onAdSkipped.connect(
            [&](const std::string& tag) { trace.push_back("skipped " + tag); });
        // This frame delivers the initialisation's log line, which is then dropped, so exact log
        // comparisons begin with the test's first request.
        t.clock.run_frames(1);
        t.log.clear();
    }
    // Runs before the members are destroyed, so the scene with its RoutineHost goes while both
    // managers still exist.
    ~Videos() override { t.engine.scenes().unload_everything(); }

    // The name is captured by value because the callback runs frames later, when the caller's
    // argument is gone.
    std::function<void()> Reward(std::string name) {
        return [this, name] { trace.push_back("reward " + name); };
    }
    // Runs frames until the network has nothing left to deliver and no hand-over is due.
    void Settle() { t.clock.run_frames(5); }
};

TEST_F(Videos, TheUnitIdIsBuiltFromTheSettingsAndInitialisationIsLogged) {
    // The id is "ca-app-pub-", the publisher id, a slash and the video id, joined in that order.
    EXPECT_EQ(google->RewardedAdUnitId(), "ca-app-pub-3940256099942544/5224354917");
    ads.RewardVideo(Reward("plant"), "Free Item");
    EXPECT_EQ(network.loads(), (std::vector<std::string>{google->RewardedAdUnitId()}));

    // A second engine is needed because the fixture has already cleared its own initialisation
    // line.
    testing_support::TestEngine other;
    GoogleAdsManager fresh(other.engine);
    fresh.onStart();
    other.clock.run_frames(1);
    EXPECT_EQ(
        other.log.lines(),
        (std::vector<LogLine>{{LogLevel::Info, "Ads Initilized: Headless ad network ready"}}));
}

TEST_F(Videos, AnInitialisationThatThrowsIsLoggedAndLoadsAreStillTried) {
    testing_support::TestEngine other;
    auto& headless = dynamic_cast<engine::HeadlessAdNetwork&>(other.engine.ads());
    headless.fail_initialization("Google Play services are missing");
    GoogleAdsManager fresh(other.engine);
    fresh.onStart();
    const auto errors = other.log.texts(LogLevel::Error);
    // All three lines are there before any frame runs: the message, the exception's type and the
    // source place. Only the file name of the last is matched, so edits that move the code do not
    // break the test.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Google Play services are missing");
    EXPECT_EQ(errors[1], "std::runtime_error");
    EXPECT_NE(errors[2].find("google_ads_manager.cpp"), std::string::npos) << errors[2];
    fresh.ShowRewardBasedVideo([] {}, "default");
    EXPECT_EQ(headless.loads().size(), 1u);
}

// The later request replaces the waiting callback and tag, so the single video pays "speed" under
// "Speed Video", and "plant" is never called.
TEST_F(Videos, TwoRequestsWhileNothingIsLoadedShareOneLoadAndTheSecondPays) {
    ads.RewardVideo(Reward("plant"), "Free Item");
    ads.RewardVideo(Reward("speed"), "Speed Video");
    EXPECT_EQ(network.loads().size(), 1u);
    EXPECT_TRUE(google->fetchingVideo);
    Settle();
    EXPECT_EQ(network.shows(), 1u);
    // The close asked for the next video at once; it arrived before the hand-over's frame.
    EXPECT_EQ(trace, (Trace{"loading", "loaded", "loading", "loaded", "reward speed",
                            "completed Speed Video"}));
    // The word after RequestRewardBasedVideo tells whether a load was already under way: False
    // starts one, True joins it. The last False is the load asked for by the close.
    EXPECT_EQ(t.log.lines(), (std::vector<LogLine>{
                                 {LogLevel::Info, "RequestRewardBasedVideo False"},
                                 {LogLevel::Info, "RequestRewardBasedVideo True"},
                                 {LogLevel::Info, "Ad started showing."},
                                 {LogLevel::Info, "Ad paid event."},
                                 {LogLevel::Info, "RequestRewardBasedVideo False"},
                             }));
}

TEST_F(Videos, TheRewardIsHandedOverOneFrameAfterTheNetworkReportsIt) {
    ads.RewardVideo(Reward("plant"), "Free Item");
    t.clock.run_frames(1); // the load arrives and the video is shown
    t.clock.run_frames(1); // the network reports the reward
    EXPECT_TRUE(google->giveReward);
    // The reward is only flagged so far. The third "loading" comes from the close, and the payment
    // waits for the next frame.
    EXPECT_EQ(trace, (Trace{"loading", "loaded", "loading"}));
    t.clock.run_frames(1);
    EXPECT_EQ(trace, (Trace{"loading", "loaded", "loading", "loaded", "reward plant",
                            "completed Free Item"}));
    Settle();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "reward plant"), 1);
}

TEST_F(Videos, ASkippedVideoPaysNothingAndSaysSo) {
    network.script("skip");
    ads.RewardVideo(Reward("spin"), "RoulleteVideo");
    Settle();
    // The skip event carries "RewardedVideo", not the tag of the request, and the next video is
    // loaded just as after a paid one.
    EXPECT_EQ(trace, (Trace{"loading", "loaded", "skipped RewardedVideo", "loading", "loaded"}));
    EXPECT_FALSE(google->giveReward);
    EXPECT_TRUE(t.log.contains("Ad started showing."));
}

TEST_F(Videos, AFailedLoadEndsTheRequestAndTheNextRequestLoadsAgain) {
    network.script("fail");
    ads.RewardVideo(Reward("bonus"), "BonusVideo");
    Settle();
    EXPECT_EQ(trace, (Trace{"loading", "load failed"}));
    // If the flag stayed up, the next request would join a load that has already ended and wait
    // for ever.
    EXPECT_FALSE(google->fetchingVideo);
    EXPECT_EQ(t.log.texts(LogLevel::Error),
              (std::vector<std::string>{"Error al cargar rewarded: No fill (scripted)"}));
    EXPECT_EQ(network.loads().size(), 1u); // no retry by itself

    ads.RewardVideo(Reward("bonus"), "BonusVideo");
    Settle();
    EXPECT_EQ(network.loads().size(), 3u); // this request's, then the one after the close
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "reward bonus"), 1);
}

TEST_F(Videos, AVideoLoadedWithNoRequestWaitingIsHeldForTheNextRequest) {
    ads.RewardVideo(Reward("first"), "Free Item");
    Settle();
    ASSERT_EQ(network.loads().size(), 2u); // the second load came after the close
    EXPECT_EQ(network.shows(), 1u);        // and its video is held, not shown
    EXPECT_NE(google->rewardBasedVideo, nullptr);
    trace.clear();

    ads.RewardVideo(Reward("second"), "Oflline");
    EXPECT_EQ(network.shows(), 2u); // shown at once, no new load for it
    Settle();
    // The "loading" and "loaded" here belong to the load that followed this video's close, not to
    // one made for the request.
    EXPECT_EQ(trace, (Trace{"loading", "loaded", "reward second", "completed Oflline"}));
}

TEST_F(Videos, AVideoThatFailsToShowEndsTheRequestAndLoadsTheNext) {
    ads.RewardVideo(Reward("first"), "Free Item");
    Settle();
    trace.clear();
    t.log.clear();
    // With a video held no load comes first, so the scripted failure strikes the show; in the
    // failed load test the same word struck the load.
    network.script("fail"); // the held video fails to show
    ads.RewardVideo(Reward("second"), "Speed Video");
    Settle();
    // The failed show raises neither a completion nor a skip, and the reward is not paid; the pair
    // is the replacement load.
    EXPECT_EQ(trace, (Trace{"loading", "loaded"}));
    EXPECT_EQ(t.log.texts(LogLevel::Error),
              (std::vector<std::string>{"Ad failed to show: The video could not be shown "
                                        "(scripted)"}));
    // The failed attempt counts as a show: 1 for the first video and 1 for this one, so showing
    // the replacement would make 3.
    EXPECT_EQ(network.shows(), 2u); // the new video is held, not shown for the failed request
}

TEST_F(Videos, BlankTagsAreSentAsDefault) {
    struct Case {
        std::string_view tag;
        std::string sent;
    };
    // Only a tag made up wholly of blanks becomes "default"; " Free Item " keeps its outer blanks.
    for (const Case& c : {Case{"", "default"}, Case{"  ", "default"}, Case{"\t\n ", "default"},
                          Case{" Free Item ", " Free Item "}, Case{"Free Item", "Free Item"}}) {
        EXPECT_EQ(AdsManager::Tag(c.tag), c.sent) << "[" << c.tag << "]";
    }
    ads.RewardVideo(Reward("x"), "  ");
    Settle();
    EXPECT_EQ(google->videoTitle, "default");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "completed default"), 1);
}

TEST_F(Videos, WithoutTheNetworkManagerARequestIsLoggedAndGrantsNothing) {
    // The request finds no manager to pass the video to, so it ends in one error line that names
    // the tag, and the reward callback is dropped.
    google.reset();
    ads.RewardVideo(Reward("x"), "Free Item");
    Settle();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(t.log.texts(LogLevel::Error),
              (std::vector<std::string>{"No GoogleAdsManager: the video \"Free Item\" cannot be "
                                        "shown"}));
}

// The engine's frames and the network outlive the manager here, so work still pending with them
// must not reach the destroyed object or pay the reward.
TEST_F(Videos, CallbacksDueAfterTheManagerIsGoneAreDropped) {
    ads.RewardVideo(Reward("x"), "Free Item");
    t.clock.run_frames(2); // the reward is reported; its hand-over is due next frame
    // With the listeners gone, only the reward callback itself could still add to the trace, and
    // that is what the count watches.
    connections.clear();
    google.reset();
    Settle();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "reward x"), 0);
}

} // namespace
