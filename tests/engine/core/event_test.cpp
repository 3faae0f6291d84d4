// Multicast events: order, scoped connections, changes during a raise.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Event, HandlersRunInSubscriptionOrderWithTheArguments) {
    engine::Event<int, const std::string&> event;
    std::vector<std::string> calls;
    auto first = event.connect(
        [&](int n, const std::string& s) { calls.push_back("a" + s + std::to_string(n)); });
    auto second = event.connect(
        [&](int n, const std::string& s) { calls.push_back("b" + s + std::to_string(n)); });
    event.publish(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"ax7", "bx7"}));
}

TEST(Event, DroppingTheConnectionUnsubscribesAndReleaseKeepsIt) {
    engine::Event<> event;
    int dropped = 0;
    int kept = 0;
    {
        auto connection = event.connect([&] { ++dropped; });
        event.connect([&] { ++kept; }).release();
        event.publish();
    }
    event.publish();
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(event.subscriber_count(), 1u);
}

TEST(Event, RaisingWithNoSubscriberDoesNothing) {
    engine::Event<int> event;
    EXPECT_TRUE(event.empty());
    event.publish(1);
}

TEST(Event, SubscribingDuringARaiseRunsTheNewHandlerFromTheNextRaise) {
    engine::Event<> event;
    std::vector<int> calls;
    std::vector<engine::Connection> added;
    auto connection = event.connect([&] {
        calls.push_back(1);
        added.push_back(event.connect([&] { calls.push_back(2); }));
    });
    event.publish();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    event.publish();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
}

TEST(Event, AHandlerRemovedDuringARaiseIsNotCalledAgain) {
    engine::Event<> event;
    std::vector<int> calls;
    engine::Connection second;
    auto first = event.connect([&] {
        calls.push_back(1);
        second.disconnect();
    });
    second = event.connect([&] { calls.push_back(2); });
    auto third = event.connect([&] { calls.push_back(3); });
    event.publish();
    event.publish();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 1, 3}));
}

TEST(Event, AHandlerMayRemoveItselfAndAConnectionMayOutliveItsEvent) {
    engine::Connection survivor;
    {
        engine::Event<> event;
        int calls = 0;
        std::optional<engine::Connection> self;
        self = event.connect([&] {
            ++calls;
            self->disconnect();
        });
        survivor = event.connect([] {});
        event.publish();
        event.publish();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_FALSE(survivor.connected());
    survivor.disconnect(); // the event is gone: nothing to do, nothing breaks
}

} // namespace
