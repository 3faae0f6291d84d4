// Which io_context takes the next connection: the one with the fewest open, turn about among
// equals, a place given back as soon as its connection's session ends.
#include "server/http/serving_contexts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <optional>
#include <vector>

namespace {

using backend_service::ServingContexts;

TEST(ServingContexts, PinnedPlacesGoToTheLeastLoadedContextInTurnAmongEquals) {
    boost::asio::io_context first(1);
    boost::asio::io_context second(1);
    boost::asio::io_context third(1);
    ServingContexts contexts({&first, &second, &third});
    using Open = std::vector<std::size_t>;

    std::list<ServingContexts::Place> places;
    const auto take_on = [&](boost::asio::io_context& expected) {
        places.push_back(contexts.take());
        return places.back().executor() == expected.get_executor();
    };
    EXPECT_TRUE(take_on(first));
    EXPECT_TRUE(take_on(second));
    EXPECT_TRUE(take_on(third));
    EXPECT_TRUE(take_on(first));
    EXPECT_EQ(contexts.open_places(), (Open{2, 1, 1}));

    // The third context's connection ends: it is the least loaded, though it is the second's
    // turn.
    places.erase(std::next(places.begin(), 2));
    EXPECT_EQ(contexts.open_places(), (Open{2, 1, 0}));
    EXPECT_TRUE(take_on(third));
    EXPECT_TRUE(take_on(second));
    EXPECT_TRUE(take_on(third));
    EXPECT_EQ(contexts.open_places(), (Open{2, 2, 2}));

    // A place handed on (into a session) is counted once, and given back once.
    std::optional<ServingContexts::Place> moved(std::move(places.front()));
    places.erase(places.begin());
    EXPECT_EQ(contexts.open_places(), (Open{2, 2, 2}));
    moved.reset();
    EXPECT_EQ(contexts.open_places(), (Open{1, 2, 2}));
}

TEST(ServingContexts, ASharedContextGivesEveryConnectionAStrandOfItsOwn) {
    boost::asio::io_context io;
    ServingContexts contexts(io);
    const ServingContexts::Place one = contexts.take();
    const ServingContexts::Place other = contexts.take();
    EXPECT_FALSE(one.executor() == io.get_executor());
    EXPECT_FALSE(one.executor() == other.executor());
    EXPECT_EQ(contexts.open_places(), (std::vector<std::size_t>{2}));
}

TEST(ServingContexts, NoContextIsRefused) {
    EXPECT_THROW(ServingContexts(std::vector<boost::asio::io_context*>{}), std::invalid_argument);
}

} // namespace
