// GetLeaderboardAroundPlayer over loopback HTTP against the whole service, on boards of 10,000
// and 1,000,000 players: with the leaderboards in the service's memory, with them in Redis, and
// beside Redis answering the same question bare (ZREVRANK, then ZREVRANGE of the ten entries
// around that rank, WITHSCORES) on a sorted set of the same size.
//
// Reported per board: the service's start (opening the database and building the index, or
// filling an empty Redis from the database) in ms, the resident memory that start added in MB
// (start_MB; start_heap_MB without the database pages SQLite maps from the file), for the
// service on Redis the memory Redis uses (redis_MB), and for each request its wall-clock p50 and
// p99 in µs, one client on a keep-alive connection sending requests back to back; the service
// with its index in memory runs on 1, 2, 4 and 8 service threads (`threads`; started again on the
// same database for each), the one on Redis on the default two. `vs_redis` is
// the service's p50 over bare Redis's; `vs_memory` the service on Redis over the service with
// the index in memory; `vs_10k` the service's p50 at a million over its p50 at ten thousand.
// Redis is a throwaway `redis-server` on a free loopback port without persistence, started and
// stopped here; without redis-server on the PATH its runs are skipped, saying so.
//
// The database is written by a child process, so that its memory is not reused by the start
// that is measured; the requests name 4,096 players spread over the board, shuffled.
#include "latency_samples.h"
#include "leaderboard_fixture.h"
#include "loopback_connection.h"
#include "server/service/backend_service.h"
#include "tests/support/throwaway_redis.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench_support::LatencySamples;
using bench_support::LoopbackConnection;
using leaderboard_bench::BoardPlayer;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t sampled_players = 4096;
constexpr int window = 10;

// A line of /proc/self/status in MB: "VmRSS" (all resident memory) or "RssAnon" (without the
// database's pages, which SQLite maps from the file).
double resident_megabytes(const std::string& field = "VmRSS") {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
    }
    return 0.0;
}

// Writes the board in a child process; the sampled players come back through a file.
std::vector<BoardPlayer> write_board_apart(const fs::path& file, std::int64_t players) {
    const fs::path sampled = file.parent_path() / "sampled.txt";
    if (const pid_t child = ::fork(); child == 0) {
        std::ofstream out(sampled);
        for (const BoardPlayer& player :
             leaderboard_bench::write_board(file, players, sampled_players)) {
            out << player.playfab_id << ' ' << player.value << '\n';
        }
        out.close();
        std::_Exit(out ? 0 : 1);
    } else {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    std::vector<BoardPlayer> kept;
    std::ifstream in(sampled);
    for (BoardPlayer player; in >> player.playfab_id >> player.value;) {
        kept.push_back(player);
    }
    return kept;
}

class HttpClient {
public:
    explicit HttpClient(std::uint16_t port) : connection_(port) {}

    // The answer's body; throws unless the status is 200.
    std::string post(const std::string& route, const std::string& body) {
        std::string request = "POST /Client/" + route +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        if (!ticket_.empty()) {
            request += "X-Authorization: " + ticket_ + "\r\n";
        }
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        connection_.write(request);
        const std::string head = connection_.read_until("\r\n\r\n");
        const auto length_at = head.find("Content-Length: ");
        const std::size_t length =
            length_at == std::string::npos ? 0 : std::stoul(head.substr(length_at + 16));
        std::string answer = connection_.read_exactly(length);
        if (head.rfind("HTTP/1.1 200", 0) != 0) {
            throw std::runtime_error(route + " answered " + head.substr(0, 12) + ": " + answer);
        }
        return answer;
    }

    void log_in() {
        const auto answer = nlohmann::json::parse(
            post("LoginWithCustomID", R"({"CustomId":"loopback-bench","CreateAccount":true})"));
        ticket_ = answer["data"]["SessionTicket"];
    }

private:
    LoopbackConnection connection_;
    std::string ticket_;
};

class RedisClient {
public:
    explicit RedisClient(std::uint16_t port) : connection_(port) {}

    void send(const std::vector<std::string>& arguments) {
        std::string command = "*" + std::to_string(arguments.size()) + "\r\n";
        for (const std::string& argument : arguments) {
            command += "$" + std::to_string(argument.size()) + "\r\n" + argument + "\r\n";
        }
        connection_.write(command);
    }

    // One reply: an integer's digits, a bulk string, or an array's items joined by spaces.
    std::string reply() {
        const std::string line = connection_.read_until("\r\n");
        const std::string rest = line.substr(1, line.size() - 3);
        switch (line[0]) {
        case ':':
        case '+':
            return rest;
        case '$': {
            if (rest == "-1") {
                return {};
            }
            std::string bulk = connection_.read_exactly(std::stoul(rest) + 2);
            bulk.resize(bulk.size() - 2);
            return bulk;
        }
        case '*': {
            std::string items;
            for (long i = 0, n = std::stol(rest); i < n; ++i) {
                items += reply() + ' ';
            }
            return items;
        }
        default:
            throw std::runtime_error("Redis answered " + line);
        }
    }

private:
    LoopbackConnection connection_;
};

// One board, on the service and (when it can) in Redis. Only one is alive at a time, so that
// each start's memory is its own.
struct Board {
    fs::path folder;
    std::vector<BoardPlayer> sampled;
    double start_ms = 0.0;
    double start_megabytes = 0.0;
    double start_heap_megabytes = 0.0;
    int threads = 0; // of the running service; 0: none started yet, so its start is measured
    std::unique_ptr<backend_service::BackendService> service;
    std::unique_ptr<HttpClient> http;
    std::vector<std::string> bodies;

    std::unique_ptr<testing_support::ThrowawayRedis> redis; // for the service on Redis

    ~Board() {
        http.reset();
        service.reset();
        redis.reset();
        fs::remove_all(folder);
    }
};

backend_service::ServiceOptions board_options(const Board& board, int threads = 2) {
    backend_service::ServiceOptions options;
    options.port = 0;
    options.threads = threads;
    options.database = board.folder / "backend.db";
    options.log = [](const std::string&) {};
    return options;
}

// Starts the board's service with `options` and logs the client in. The first start is
// measured; a later one on another thread count may reuse the memory the first one freed.
void start_service(Board& board, const backend_service::ServiceOptions& options) {
    board.http.reset();
    board.service.reset();
    const double before = resident_megabytes();
    const double heap_before = resident_megabytes("RssAnon");
    const auto started = Clock::now();
    board.service = std::make_unique<backend_service::BackendService>(options);
    board.service->start();
    if (board.threads == 0) {
        board.start_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        board.start_megabytes = resident_megabytes() - before;
        board.start_heap_megabytes = resident_megabytes("RssAnon") - heap_before;
    }
    board.threads = options.threads;
    board.http = std::make_unique<HttpClient>(board.service->port());
    board.http->log_in();
}

std::unique_ptr<Board> open_board(std::int64_t players) {
    auto board = std::make_unique<Board>();
    board->folder =
        fs::temp_directory_path() / ("florimbo-leaderboard-loopback-" + std::to_string(::getpid()) +
                                     "-" + std::to_string(players));
    fs::remove_all(board->folder);
    fs::create_directories(board->folder);
    board->sampled = write_board_apart(board->folder / "backend.db", players);
    std::shuffle(board->sampled.begin(), board->sampled.end(), std::mt19937(7));
    for (const BoardPlayer& player : board->sampled) {
        board->bodies.push_back(nlohmann::json{
            {"StatisticName", leaderboard_bench::statistic},
            {"PlayFabId", player.playfab_id},
            {"MaxResultsCount",
             window}}.dump());
    }
    return board;
}

Board& board_of(std::int64_t players) {
    static std::map<std::int64_t, std::unique_ptr<Board>> open;
    if (!open.contains(players)) {
        open.clear();
        open[players] = open_board(players);
    }
    return *open[players];
}

// The p50s of this run, for the ratios: the service's by players and threads.
std::map<std::pair<std::int64_t, int>, double> service_p50;
std::map<std::int64_t, double> redis_p50;
std::map<std::int64_t, double> service_on_redis_p50;

// Requests around the sampled players until the state stops; their p50 and p99 reported.
double measure_around_player(benchmark::State& state, Board& board) {
    LatencySamples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto sent = Clock::now();
        benchmark::DoNotOptimize(board.http->post("GetLeaderboardAroundPlayer",
                                                  board.bodies[next++ % board.bodies.size()]));
        samples.add(Clock::now() - sent);
    }
    samples.report(state, "us", 1e6);
    state.counters["start_ms"] = board.start_ms;
    state.counters["start_MB"] = board.start_megabytes;
    state.counters["start_heap_MB"] = board.start_heap_megabytes;
    state.SetItemsProcessed(state.iterations());
    return samples.at(0.5);
}

void RedisRankAndWindow(benchmark::State& state) {
    const std::int64_t players = state.range(0);
    if (!testing_support::ThrowawayRedis::installed()) {
        state.SkipWithError("redis-server is not on the PATH: the Redis side is skipped");
        return;
    }
    const Board& board = board_of(players); // the same players' ids and values
    const testing_support::ThrowawayRedis redis;
    const auto client = std::make_unique<RedisClient>(redis.port());
    // The board: the sampled players under their ids, the rest under numbers, in batches.
    std::mt19937 random(42);
    std::uniform_int_distribution<std::int32_t> value(0, 50'000'000);
    std::vector<std::string> batch = {"ZADD", "board"};
    const auto flush = [&] {
        client->send(batch);
        client->reply();
        batch.resize(2);
    };
    for (std::int64_t i = 0; i < players; ++i) {
        batch.push_back(std::to_string(value(random)));
        batch.push_back("player-" + std::to_string(i));
        if (batch.size() >= 2002) {
            flush();
        }
    }
    for (const BoardPlayer& player : board.sampled) {
        batch.push_back(std::to_string(player.value));
        batch.push_back(player.playfab_id);
    }
    flush();

    LatencySamples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& id = board.sampled[next++ % board.sampled.size()].playfab_id;
        const auto sent = Clock::now();
        client->send({"ZREVRANK", "board", id});
        const long rank = std::stol(client->reply());
        const long first = std::max(0L, rank - (window - 1) / 2);
        client->send({"ZREVRANGE", "board", std::to_string(first),
                      std::to_string(first + window - 1), "WITHSCORES"});
        benchmark::DoNotOptimize(client->reply());
        samples.add(Clock::now() - sent);
    }
    samples.report(state, "us", 1e6);
    redis_p50[players] = samples.at(0.5);
    state.SetItemsProcessed(state.iterations());
}

void ServiceAroundPlayer(benchmark::State& state) {
    const std::int64_t players = state.range(0);
    const int threads = static_cast<int>(state.range(1));
    Board& board = board_of(players);
    if (!board.service || board.threads != threads) {
        start_service(board, board_options(board, threads));
    }
    const double p50 = measure_around_player(state, board);
    service_p50[{players, threads}] = p50;
    if (redis_p50.contains(players) && redis_p50[players] > 0) {
        state.counters["vs_redis"] = p50 / redis_p50[players];
    }
    if (players != 10'000 && service_p50.contains({10'000, threads})) {
        state.counters["vs_10k"] = p50 / service_p50[{10'000, threads}];
    }
}

// The same service started again on the same database with its leaderboards in an empty Redis,
// which the start fills from the database.
void ServiceOnRedisAroundPlayer(benchmark::State& state) {
    const std::int64_t players = state.range(0);
    if (!testing_support::ThrowawayRedis::installed()) {
        state.SkipWithError("redis-server is not on the PATH: the Redis side is skipped");
        return;
    }
    Board& board = board_of(players);
    board.http.reset();
    board.service.reset(); // one service on the database at a time
    board.redis = std::make_unique<testing_support::ThrowawayRedis>();
    const auto redis_client = std::make_unique<RedisClient>(board.redis->port());
    backend_service::ServiceOptions options = board_options(board);
    board.threads = 0; // the fill from the database is measured
    options.api.redis = "redis://127.0.0.1:" + std::to_string(board.redis->port());
    start_service(board, options);

    service_on_redis_p50[players] = measure_around_player(state, board);
    redis_client->send({"INFO", "memory"});
    const std::string memory = redis_client->reply();
    if (const auto at = memory.find("used_memory:"); at != std::string::npos) {
        state.counters["redis_MB"] = std::stod(memory.substr(at + 12)) / (1024.0 * 1024.0);
    }
    if (redis_p50.contains(players) && redis_p50[players] > 0) {
        state.counters["vs_redis"] = service_on_redis_p50[players] / redis_p50[players];
    }
    if (service_p50.contains({players, 2}) && service_p50[{players, 2}] > 0) {
        state.counters["vs_memory"] = service_on_redis_p50[players] / service_p50[{players, 2}];
    }
    if (players != 10'000 && service_on_redis_p50.contains(10'000)) {
        state.counters["vs_10k"] = service_on_redis_p50[players] / service_on_redis_p50[10'000];
    }
}

// Each board's Redis run first, so that its figure is known when the service's is reported.
BENCHMARK(RedisRankAndWindow)->Arg(10'000)->Iterations(20'000)->UseRealTime();
BENCHMARK(ServiceAroundPlayer)
    ->ArgNames({"players", "threads"})
    ->ArgsProduct({{10'000}, {1, 2, 4, 8}})
    ->Iterations(20'000)
    ->UseRealTime();
BENCHMARK(ServiceOnRedisAroundPlayer)->Arg(10'000)->Iterations(20'000)->UseRealTime();
BENCHMARK(RedisRankAndWindow)->Arg(1'000'000)->Iterations(20'000)->UseRealTime();
BENCHMARK(ServiceAroundPlayer)
    ->ArgNames({"players", "threads"})
    ->ArgsProduct({{1'000'000}, {1, 2, 4, 8}})
    ->Iterations(20'000)
    ->UseRealTime();
BENCHMARK(ServiceOnRedisAroundPlayer)->Arg(1'000'000)->Iterations(20'000)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::AddCustomContext(
        "measures",
        "GetLeaderboardAroundPlayer over loopback HTTP, index in memory or in Redis, vs "
        "Redis ZREVRANK+ZREVRANGE; "
        "start_ms and start_MB of the service's start; wall-clock p50/p99 in us");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
