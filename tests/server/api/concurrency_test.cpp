// BackendApi::handle from several threads at once, as the listener calls it: no write is lost
// and password logins (hashed outside the lock) interleave with the rest.
#include "tests/server/api/api_fixture.h"

#include <thread>

namespace {

using namespace api_testing;

class Concurrency : public ApiFixture {};

TEST_F(Concurrency, WritesFromSeveralThreadsAreAllKept) {
    allow_client_statistics();
    ASSERT_EQ(call("Client/RegisterPlayFabUser",
                   {{"Username", "alice"}, {"Email", "alice@example.org"}, {"Password", "secret1"}})
                  .status,
              200);
    constexpr int threads = 4;
    constexpr int writes = 40;
    std::vector<Player> players;
    for (int t = 0; t < threads; ++t) {
        players.push_back(login("player-" + std::to_string(t)));
    }
    auto& service = api();
    std::vector<std::thread> workers;
    std::vector<int> failures(threads, 0);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < writes; ++i) {
                const json data = {{"Data", {{"Count", std::to_string(i)}}}};
                const json statistic = {
                    {"Statistics", {{{"StatisticName", "S"}, {"Value", t * 1000 + i}}}}};
                const json login = {{"Username", "alice"}, {"Password", "secret1"}};
                failures[t] +=
                    service.handle({"Client/UpdateUserData", data.dump(), players[t].ticket, ""})
                        .status != 200;
                failures[t] += service
                                   .handle({"Client/UpdatePlayerStatistics", statistic.dump(),
                                            players[t].ticket, ""})
                                   .status != 200;
                if (i % 10 == 0) {
                    failures[t] +=
                        service.handle({"Client/LoginWithPlayFab", login.dump(), "", ""}).status !=
                        200;
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (int t = 0; t < threads; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(failures[t], 0);
        const json data = call("Client/GetUserData", json::object(), players[t].ticket).data();
        EXPECT_EQ(data["DataVersion"], writes);
        EXPECT_EQ(data["Data"]["Count"]["Value"], std::to_string(writes - 1));
    }
    const json board = call("Client/GetLeaderboard",
                            {{"StatisticName", "S"}, {"MaxResultsCount", 10}}, players[0].ticket)
                           .data()["Leaderboard"];
    ASSERT_EQ(board.size(), 4u);
    EXPECT_EQ(board[0]["StatValue"], 3000 + writes - 1);
    EXPECT_EQ(board[3]["StatValue"], writes - 1);
}

} // namespace
