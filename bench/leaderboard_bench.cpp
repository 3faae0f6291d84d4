// GetLeaderboardAroundPlayer through BackendApi::handle on boards of 10,000 and 1,000,000
// players: finding a player's rank must not scan the board, so the time at a million stays
// within twice the time at ten thousand.
//
// Each board is bulk-loaded once (players and their values in one transaction, straight into
// the store), then the service opens it, building its leaderboard index as at any start.
#include "leaderboard_fixture.h"
#include "server/api/backend_api.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using backend_service::ApiRequest;
using backend_service::BackendApi;

using leaderboard_bench::statistic;
constexpr int sampled_players = 256;

struct LoadedBoard {
    std::filesystem::path folder;
    std::unique_ptr<BackendApi> api;
    std::string ticket;
    std::vector<std::string> requests; // bodies naming sampled players across the board

    ~LoadedBoard() {
        api.reset();
        std::filesystem::remove_all(folder);
    }
};

std::unique_ptr<LoadedBoard> load_board(std::int64_t players) {
    auto board = std::make_unique<LoadedBoard>();
    board->folder = std::filesystem::temp_directory_path() /
                    ("florimbo-leaderboard-bench-" + std::to_string(::getpid()) + "-" +
                     std::to_string(players));
    std::filesystem::remove_all(board->folder);
    const auto file = board->folder / "backend.db";

    std::vector<std::string> ids;
    for (const auto& kept : leaderboard_bench::write_board(file, players, sampled_players)) {
        ids.push_back(kept.playfab_id);
    }
    std::mt19937 random(42);

    board->api = std::make_unique<BackendApi>(file, backend_service::ApiSettings{});
    const auto login = board->api->handle(
        {"Client/LoginWithCustomID", R"({"CustomId":"bench","CreateAccount":true})", "", ""});
    board->ticket = nlohmann::json::parse(login.body)["data"]["SessionTicket"];
    std::shuffle(ids.begin(), ids.end(), random);
    for (const std::string& id : ids) {
        board->requests.push_back(nlohmann::json{
            {"StatisticName", statistic},
            {"PlayFabId", id},
            {"MaxResultsCount", 10}}.dump());
    }
    return board;
}

LoadedBoard& board_of(std::int64_t players) {
    static std::map<std::int64_t, std::unique_ptr<LoadedBoard>> boards;
    auto& board = boards[players];
    if (!board) {
        board = load_board(players);
    }
    return *board;
}

void GetLeaderboardAroundPlayer(benchmark::State& state) {
    LoadedBoard& board = board_of(state.range(0));
    std::size_t next = 0;
    for (auto _ : state) {
        const ApiRequest request{"Client/GetLeaderboardAroundPlayer",
                                 board.requests[next++ % board.requests.size()], board.ticket, ""};
        const auto response = board.api->handle(request);
        if (response.status != 200) {
            state.SkipWithError(response.body.c_str());
            break;
        }
        benchmark::DoNotOptimize(response.body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetLeaderboardAroundPlayer)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
