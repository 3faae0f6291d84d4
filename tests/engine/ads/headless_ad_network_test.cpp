// The scriptable ad network: which outcome each load and showing takes, that everything arrives
// on a later poll, what it records, and that the engine polls it every frame.
#include "engine/ads/headless_ad_network.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

// A network with a trace of everything it delivers.
struct Harness {
    // Members are destroyed in reverse order, so the connections go before the trace that their
    // callbacks write to.
    engine::HeadlessAdNetwork network;
    Trace trace;
    std::vector<engine::Connection> connections;

    // Loads one video and returns it once the next poll delivered it (none: the load failed).
    std::shared_ptr<engine::RewardedAd> load() {
        std::shared_ptr<engine::RewardedAd> loaded;
        // The callback writes to the local variable loaded, so the poll that runs it has to happen
        // before load() returns.
        network.load_rewarded("unit", {}, [&](auto ad, auto error) {
            // A null ad means the load failed, and only then is the error read.
            trace.push_back(ad ? "loaded" : "load failed: " + error->message);
            loaded = ad;
        });
        network.poll();
        // A failed load leaves no video to connect to. The connections are kept in the harness
        // because the events arrive after load() has returned.
        if (loaded) {
            connections.push_back(loaded->on_opened.connect([&] { trace.push_back("opened"); }));
            connections.push_back(loaded->on_closed.connect([&] { trace.push_back("closed"); }));
            connections.push_back(
                loaded->on_paid.connect([&](const engine::AdValue&) { trace.push_back("paid"); }));
            connections.push_back(
                loaded->on_failed_to_show.connect([&](const engine::AdError& error) {
                    trace.push_back("failed: " + error.message);
                }));
        }
        return loaded;
    }
    // Polls right after the call, so the trace is complete when show() returns. The reward comes
    // through the callback given here, while the other entries come from the signals connected in
    // load().
    void show(engine::RewardedAd& ad) {
        ad.show([&](const engine::AdReward&) { trace.push_back("reward"); });
        network.poll();
    }
};

// Inherits the harness so tests can use network, trace, load() and show() directly, while the
// table test can still create a fresh Harness for each case.
struct Network : ::testing::Test, Harness {};

// Words must match whole and in the same case. A refused word is not queued, so six calls leave
// three outcomes.
TEST_F(Network, OnlyTheThreeWordsScriptAnOutcome) {
    EXPECT_TRUE(network.script("complete"));
    EXPECT_TRUE(network.script("skip"));
    EXPECT_TRUE(network.script("fail"));
    EXPECT_FALSE(network.script("Complete"));
    EXPECT_FALSE(network.script(""));
    EXPECT_FALSE(network.script("fail now"));
    EXPECT_EQ(network.outcomes_scripted(), 3u);
}

TEST_F(Network, ResultsArriveOnTheNextPollNeverInsideTheCall) {
    bool loaded = false;
    network.load_rewarded("ca-app-pub-1/2", {}, [&](auto, auto) { loaded = true; });
    // Checked before the poll: a callback run inside load_rewarded() would already have set the
    // flag.
    EXPECT_FALSE(loaded);
    network.poll();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(network.loads(), (std::vector<std::string>{"ca-app-pub-1/2"}));
}

// Loads, then shows the video if the load delivered one. Skip leaves out both reward and paid, and
// Fail is used up by the load, so no showing follows.
TEST_F(Network, EachScriptedOutcomeEndsTheVideoItApplies) {
    struct Case {
        std::vector<engine::AdOutcome> script;
        Trace expected;
    };
    using engine::AdOutcome;
    const std::string show_failed(engine::HeadlessAdNetwork::kShowFailed);
    const Case cases[] = {
        {{}, {"loaded", "opened", "reward", "paid", "closed"}},
        {{AdOutcome::Complete}, {"loaded", "opened", "reward", "paid", "closed"}},
        // A showing's outcome waits past the load, which succeeds.
        {{AdOutcome::Skip}, {"loaded", "opened", "closed"}},
        {{AdOutcome::FailToShow}, {"loaded", "failed: " + show_failed}},
        {{AdOutcome::Fail}, {"load failed: " + std::string(engine::HeadlessAdNetwork::kNoFill)}},
    };
    for (const Case& c : cases) {
        // Each case gets its own network and trace, so an outcome left over from one row cannot
        // reach the next.
        Harness h;
        for (AdOutcome outcome : c.script) {
            h.network.script(outcome);
        }
        if (auto ad = h.load()) {
            h.show(*ad);
        }
        EXPECT_EQ(h.trace, c.expected);
        // Zero means the load or the showing has taken the scripted outcome off the queue.
        EXPECT_EQ(h.network.outcomes_scripted(), 0u);
    }
}

// The same word gives two results: with a video already loaded it is spent on the showing, and
// with nothing loaded it is spent on the next load.
TEST_F(Network, FailGoesToWhicheverComesFirstALoadOrAShowing) {
    auto ad = load();
    network.script("fail");
    show(*ad); // already loaded: it fails to show
    EXPECT_EQ(trace.back(), "failed: " + std::string(engine::HeadlessAdNetwork::kShowFailed));
    network.script("fail");
    EXPECT_EQ(load(), nullptr);
    EXPECT_NE(load(), nullptr); // used up: the next load succeeds
}

TEST_F(Network, AVideoShowsOnceAndTheDefaultOutcomeCanChange) {
    // The default applies when nothing is scripted. Skip does not hinder the load, only the way
    // the showing ends.
    network.set_default_outcome(engine::AdOutcome::Skip);
    auto ad = load();
    EXPECT_TRUE(ad->can_show());
    show(*ad);
    EXPECT_FALSE(ad->can_show());
    // The second attempt is reported through on_failed_to_show and adds nothing to shows(), which
    // stays at 1.
    show(*ad);
    EXPECT_EQ(trace, (Trace{"loaded", "opened", "closed", "failed: The video was already shown"}));
    EXPECT_EQ(network.shows(), 1u);
}

TEST_F(Network, InitialisationReportsItsStatusOrThrowsWhenScripted) {
    std::string status;
    network.initialize([&](const std::string& text) { status = text; });
    network.poll();
    EXPECT_EQ(status, engine::HeadlessAdNetwork::kReadyStatus);
    // The scripted failure lasts for one call: the first initialize() throws and the second one
    // does not.
    network.fail_initialization("no play services");
    EXPECT_THROW(network.initialize({}), std::runtime_error);
    EXPECT_NO_THROW(network.initialize({}));
}

TEST(EngineAds, EachFrameDeliversTheAdNetworksCallbacks) {
    testing_support::TestEngine t;
    engine::HeadlessAdNetwork own;
    // The cast to a reference throws if the test engine's own network is of another type, which
    // fails the test at once.
    auto& headless = dynamic_cast<engine::HeadlessAdNetwork&>(t.engine.ads());
    int delivered = 0;
    headless.load_rewarded("unit", {}, [&](auto, auto) { ++delivered; });
    // Nothing here calls poll(), so the callback can only arrive through the engine's frame.
    t.clock.run_frames(1);
    EXPECT_EQ(delivered, 1);

    t.engine.set_ads(&own);
    own.load_rewarded("unit", {}, [&](auto, auto) { ++delivered; });
    t.clock.run_frames(1);
    EXPECT_EQ(delivered, 2);
    // Passing null brings back the engine's own network. It also drops the pointer to own, which
    // is declared after the engine and so destroyed before it.
    t.engine.set_ads(nullptr);
    EXPECT_EQ(&t.engine.ads(), &headless);
}

} // namespace
