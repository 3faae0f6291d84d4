// Multicast events: order, scoped connections, changes during a raise.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Subscribes handlers that record their calls, raises the event, and compares the record and the
// number of subscribers left. A subscription lasts as long as its Connection object unless
// released, so the tests keep connections in variables even when they do not use them again. Many
// handlers change the event while it is being raised: one added then waits for the next raise, one
// removed before its turn is skipped, and a running one keeps its capture until it returns.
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
        // Without release() the unnamed connection would be destroyed at the end of this statement
        // and the handler gone before the first raise.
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
    // Holds the connections made inside the handler; as locals there they would unsubscribe when
    // it returned.
    std::vector<engine::Connection> added;
    auto connection = event.connect([&] {
        calls.push_back(1);
        added.push_back(event.connect([&] { calls.push_back(2); }));
    });
    event.publish();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    event.publish();
    // The second raise calls the 2 added by the first one, and adds another that would first run
    // in a third raise.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
}

TEST(Event, AHandlerRemovedDuringARaiseIsNotCalledAgain) {
    engine::Event<> event;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference, and assigned before the
    // event is raised.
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
        // The handler needs its own connection, which exists only once connect() has returned; the
        // empty optional gives it something to refer to until then.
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
    // The event ended with the block above, and that alone makes the connection report itself as
    // not connected.
    EXPECT_FALSE(survivor.connected());
    survivor.disconnect(); // the event is gone: nothing to do, nothing breaks
}

// Changes to the event from inside its own handlers. The handlers capture one pointer so that
// `std::function` keeps them inside itself: a handler that ran from storage the event moved would
// read its capture from freed memory.
struct Raising {
    // Members are destroyed in reverse order, so the connections below let go while the event
    // still exists.
    engine::Event<int> event;
    std::vector<std::string> calls;
    std::vector<engine::Connection> added;
    engine::Connection first;
    engine::Connection second;
    engine::Connection third;
};

TEST(EventChangedDuringARaise, AHandlerThatConnectsMoreHandlersKeepsItsOwnCapture) {
    auto state = std::make_unique<Raising>();
    // Handlers capture this plain pointer because std::function needs a copyable callable, which a
    // captured unique_ptr would prevent.
    Raising* raising = state.get();
    raising->first = raising->event.connect([raising](int n) {
        for (int i = 0; i < 20; ++i) { // grows the event's handlers past any spare room
            raising->added.push_back(raising->event.connect(
                [raising](int m) { raising->calls.push_back("new" + std::to_string(m)); }));
        }
        // Reads the capture after the twenty connects, when the event's storage may have moved.
        raising->calls.push_back("first" + std::to_string(n));
    });
    raising->second = raising->event.connect(
        [raising](int n) { raising->calls.push_back("second" + std::to_string(n)); });
    raising->event.publish(1);
    EXPECT_EQ(raising->calls, (std::vector<std::string>{"first1", "second1"}));
    // The two original handlers and the 20 new ones.
    EXPECT_EQ(raising->event.subscriber_count(), 22u);

    raising->calls.clear();
    raising->first.disconnect();
    raising->event.publish(2);
    // With the first handler gone, the second and the 20 new ones remain. The second subscribed
    // earlier, so it still leads.
    ASSERT_EQ(raising->calls.size(), 21u);
    EXPECT_EQ(raising->calls.front(), "second2");
    EXPECT_EQ(raising->calls.back(), "new2");
}

TEST(EventChangedDuringARaise, HandlersRemovedBeforeOrAfterTheRunningOneAndItself) {
    auto state = std::make_unique<Raising>();
    Raising* raising = state.get();
    raising->first = raising->event.connect([raising](int) { raising->calls.push_back("first"); });
    raising->second = raising->event.connect([raising](int) {
        raising->calls.push_back("second");
        // The three removals differ: first has already run in this raise, third is still to come
        // and must be skipped, and second is the handler now running.
        raising->first.disconnect();
        raising->third.disconnect();
        raising->second.disconnect();
        raising->added.push_back(
            raising->event.connect([raising](int) { raising->calls.push_back("new"); }));
        // Uses the capture after the handler has removed itself and connected another, so its
        // storage must outlive both changes.
        raising->calls.push_back("second still has its capture");
    });
    raising->third = raising->event.connect([raising](int) { raising->calls.push_back("third"); });
    auto last = raising->event.connect([raising](int) { raising->calls.push_back("last"); });
    raising->event.publish(0);
    // Of the five handlers connected, last and new remain.
    EXPECT_EQ(raising->event.subscriber_count(), 2u);
    raising->event.publish(0);
    EXPECT_EQ(raising->calls,
              (std::vector<std::string>{"first", "second", "second still has its capture", "last",
                                        "last", "new"}));
}

TEST(EventChangedDuringARaise, ANestedRaiseRunsTheHandlersConnectedBeforeIt) {
    auto state = std::make_unique<Raising>();
    Raising* raising = state.get();
    raising->first = raising->event.connect([raising](int depth) {
        raising->calls.push_back("first" + std::to_string(depth));
        // The nested raise passes 1, so this branch is not entered again and the recursion ends
        // there.
        if (depth == 0) {
            raising->added.push_back(raising->event.connect(
                [raising](int d) { raising->calls.push_back("new" + std::to_string(d)); }));
            // The new handler was connected before this raise and so runs in it, giving new1. It
            // came after the outer raise began, so no new0 follows.
            raising->event.publish(1);
            raising->second.disconnect(); // after the nested raise: it ran there, not here
        }
    });
    raising->second = raising->event.connect(
        [raising](int depth) { raising->calls.push_back("second" + std::to_string(depth)); });
    raising->event.publish(0);
    EXPECT_EQ(raising->calls, (std::vector<std::string>{"first0", "first1", "second1", "new1"}));
    EXPECT_EQ(raising->event.subscriber_count(), 2u);
}

// A handler's capture may own connections to the same event (an owner kept alive by its handler);
// dropping the handler after the raise then disconnects them while the event tidies up.
TEST(EventChangedDuringARaise, AHandlerDroppedAfterTheRaiseMayDisconnectOthersAsItGoes) {
    engine::Event<> event;
    std::vector<int> calls;
    struct Owner {
        engine::Connection other;
    };
    auto owner = std::make_shared<Owner>();
    // Subscribed before the handler below, so its 2 comes first in the first raise.
    owner->other = event.connect([&] { calls.push_back(2); });
    std::optional<engine::Connection> self;
    // Capturing owner by value makes the handler share in keeping it alive, and with it the other
    // connection.
    self = event.connect([&calls, &self, owner] {
        calls.push_back(1);
        self->disconnect();
    });
    // The handler's copy is now the last one, so dropping the handler destroys the Owner, whose
    // connection then disconnects.
    owner.reset();
    auto last = event.connect([&] { calls.push_back(3); });
    event.publish();
    event.publish();
    // The first raise gives 2, 1, 3. Afterwards the handler that recorded 1 is dropped and takes
    // the one for 2 with it, so the second raise adds just 3.
    EXPECT_EQ(calls, (std::vector<int>{2, 1, 3, 3}));
    EXPECT_EQ(event.subscriber_count(), 1u);
}

} // namespace
