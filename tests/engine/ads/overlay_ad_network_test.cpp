// The desktop's ad overlay: load time, the countdown, the reward at its end, closing early as a
// skip, and a second video refused while one is on screen.
#include "engine/ads/overlay_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Phase = engine::OverlayAdNetwork::Phase;
using Trace = std::vector<std::string>;

// Drives the overlay network with a clock moved by hand. The network reads now through the lambda,
// so time passes only when a test adds to it, and poll() then delivers what has become due.
struct Overlay : ::testing::Test {
    double now = 100.0;
    // Loading takes 0.5 seconds and the countdown 5.0. The expected times in the tests follow from
    // these two numbers.
    engine::OverlayAdNetwork network{[this] { return now; }, {0.5, 5.0}};
    Trace trace;
    std::vector<engine::Connection> connections;

    // Polls twice, once before the loading time has passed and once after it, so each call moves
    // the clock on by 0.5 seconds. The signals are connected before the video is handed out, so no
    // event of a later showing is missed.
    std::shared_ptr<engine::RewardedAd> load() {
        std::shared_ptr<engine::RewardedAd> loaded;
        network.load_rewarded("ca-app-pub-1/2", {}, [&](auto ad, auto) { loaded = ad; });
        network.poll();
        EXPECT_EQ(loaded, nullptr); // loading takes a moment
        now += 0.5;
        network.poll();
        EXPECT_NE(loaded, nullptr);
        connections.push_back(loaded->on_opened.connect([&] { trace.push_back("opened"); }));
        connections.push_back(loaded->on_closed.connect([&] { trace.push_back("closed"); }));
        connections.push_back(
            loaded->on_paid.connect([&](const engine::AdValue&) { trace.push_back("paid"); }));
        connections.push_back(loaded->on_failed_to_show.connect(
            [&](const engine::AdError& error) { trace.push_back("failed: " + error.message); }));
        return loaded;
    }
    // Does not poll, so a test calls wait() before it checks the trace.
    void show(engine::RewardedAd& ad) {
        ad.show([&](const engine::AdReward&) { trace.push_back("reward"); });
    }
    // A wait of 0.0 delivers pending events without moving the clock.
    void wait(double seconds) {
        now += seconds;
        network.poll();
    }
};

TEST_F(Overlay, WatchingTheCountdownThroughEarnsTheRewardThenCloseHidesIt) {
    auto ad = load();
    EXPECT_EQ(network.overlay().phase, Phase::Hidden);
    show(*ad);
    wait(2.0);
    auto view = network.overlay();
    EXPECT_EQ(view.phase, Phase::Playing);
    // 5.0 seconds less the 2.0 waited leaves 3.0.
    EXPECT_DOUBLE_EQ(view.seconds_left, 3.0);
    EXPECT_TRUE(view.close_button);
    EXPECT_EQ(view.unit_id, "ca-app-pub-1/2");
    EXPECT_EQ(trace, (Trace{"opened"}));

    // 2.0 and 3.0 seconds add up to the whole countdown. The reward and the payment arrive now,
    // but the video stays on screen until it is closed.
    wait(3.0);
    EXPECT_EQ(network.overlay().phase, Phase::Finished);
    EXPECT_EQ(network.overlay().seconds_left, 0.0);
    EXPECT_EQ(trace, (Trace{"opened", "reward", "paid"}));
    network.press_close();
    EXPECT_EQ(network.overlay().phase, Phase::Hidden);
    // The overlay is hidden as soon as the button is pressed; this poll makes sure the closed
    // event has been delivered.
    wait(0.0);
    EXPECT_EQ(trace, (Trace{"opened", "reward", "paid", "closed"}));
    EXPECT_FALSE(ad->can_show());
}

TEST_F(Overlay, ClosingDuringTheCountdownSkipsTheVideo) {
    auto ad = load();
    show(*ad);
    wait(1.0);
    network.press_close();
    // Goes well past the point where the countdown would have ended, so a late reward would show
    // up in the trace.
    wait(10.0);
    EXPECT_EQ(trace, (Trace{"opened", "closed"}));
    network.press_close(); // nothing on screen: nothing happens
    wait(0.0);
    EXPECT_EQ(trace.size(), 2u);
}

// Both videos load before either is shown, and both write to the same trace, so the failure there
// is the second one's.
TEST_F(Overlay, OneVideoAtATime) {
    auto first = load();
    auto second = load();
    show(*first);
    show(*second);
    wait(0.0);
    EXPECT_EQ(trace, (Trace{"opened", "failed: Another video is on screen"}));
    EXPECT_TRUE(second->can_show()); // it was never shown
}

} // namespace

namespace {

TEST_F(Overlay, TheScreenShowsTheCaptionsItWasGiven) {
    auto ad = load();
    network.set_captions({"Vídeo", "Faltan *seconds* s", "¡Hecho!"});
    show(*ad);
    wait(1.0);
    const auto view = network.overlay();
    EXPECT_EQ(view.captions.title, "Vídeo");
    // The number replaces the *seconds* token and the rest of the text stays as written.
    EXPECT_EQ(view.captions.countdown_for(4), "Faltan 4 s");
    EXPECT_EQ(view.captions.earned, "¡Hecho!");
    // Without a token the countdown is shown as written.
    const engine::AdCaptions plain{"", "Wait", ""};
    EXPECT_EQ(plain.countdown_for(4), "Wait");
}

} // namespace
