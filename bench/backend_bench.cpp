// UpdateUserData with ten keys through the whole service over loopback: 8 clients, each on its
// own keep-alive connection and logged in as its own player, send requests back to back.
// Reported: requests per second and the median latency. In the same run, the baseline: a bare
// SQLite loop upserting the same ten keys, one transaction per iteration, with the service's
// journal and sync settings. The service should reach at least half the baseline's rate
// (`vs_sqlite` >= 0.5). Between the two, the same requests through BackendApi::handle on one
// thread, without HTTP: the share of the time that the routes and storage take; and pieces of
// that time on their own (reading the body, the session check, an update of no keys).
#include "server/api/backend_api.h"
#include "server/api/data_limits.h"
#include "server/api/plain_json.h"
#include "server/service/backend_service.h"

#include "loopback_client.h"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 8;
constexpr int kKeys = 10;
constexpr int kRequestsPerClientPerRound = 50;
constexpr std::size_t kValueSize = 32;

// The rate the baseline reached in this run, for the service's `vs_sqlite` figure.
double g_sqlite_rate = 0.0;

fs::path bench_folder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("florimbo-" + name + "-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// "value-<n>" padded to the same size every time, so each write really changes the row.
std::string value_text(std::uint64_t n) {
    std::string text = "value-" + std::to_string(n);
    text.resize(kValueSize, '.');
    return text;
}

std::string key_name(int key) {
    return "key" + std::to_string(key);
}

// ---- The baseline: ten upserts per transaction on one connection.

void check_sqlite(int result, sqlite3* db, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

void exec(sqlite3* db, const char* sql) {
    check_sqlite(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

void BM_SqliteUpsertTenKeys(benchmark::State& state) {
    const fs::path folder = bench_folder("sqlite-upsert");
    sqlite3* db = nullptr;
    check_sqlite(sqlite3_open((folder / "baseline.db").c_str(), &db), db, "open");
    // The service's connection settings (server/store/backend_store.cpp), so that the two
    // differ only in what the service does on top of the upserts.
    exec(db, "PRAGMA locking_mode = EXCLUSIVE");
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "PRAGMA synchronous = NORMAL");
    exec(db, "PRAGMA foreign_keys = ON");
    exec(db, "PRAGMA cache_size = -65536");
    exec(db, "PRAGMA mmap_size = 1073741824");
    exec(db, "CREATE TABLE user_data (player_id INTEGER NOT NULL, key TEXT NOT NULL, "
             "value TEXT NOT NULL, permission INTEGER NOT NULL, last_updated TEXT NOT NULL, "
             "PRIMARY KEY (player_id, key)) WITHOUT ROWID");
    sqlite3_stmt* upsert = nullptr;
    check_sqlite(sqlite3_prepare_v3(db,
                                    "INSERT INTO user_data (player_id, key, value, permission, "
                                    "last_updated) VALUES (?1, ?2, ?3, 0, ?4) ON CONFLICT "
                                    "(player_id, key) DO UPDATE SET value = excluded.value, "
                                    "last_updated = excluded.last_updated",
                                    -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr),
                 db, "prepare");
    std::uint64_t n = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        const int player = static_cast<int>(n % kClients) + 1;
        exec(db, "BEGIN IMMEDIATE");
        for (int key = 0; key < kKeys; ++key) {
            const std::string name = key_name(key);
            const std::string value = value_text(n);
            sqlite3_bind_int(upsert, 1, player);
            sqlite3_bind_text(upsert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(upsert, 3, value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(upsert, 4, "2025-01-01T00:00:00.000Z", -1, SQLITE_STATIC);
            check_sqlite(sqlite3_step(upsert), db, "upsert");
            sqlite3_reset(upsert);
        }
        exec(db, "COMMIT");
        ++n;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    fs::remove_all(folder);
    const double rate = seconds > 0 ? static_cast<double>(n) / seconds : 0.0;
    state.SetItemsProcessed(state.iterations());
    state.counters["transactions_per_second"] = rate;
    g_sqlite_rate = rate; // the last (and longest) run is the one that is reported
}

// ---- The service: 8 keep-alive clients over loopback.

using Client = bench::LoopbackClient;

std::string update_body(std::uint64_t n) {
    nlohmann::json data = nlohmann::json::object();
    for (int key = 0; key < kKeys; ++key) {
        data[key_name(key)] = value_text(n);
    }
    return nlohmann::json{{"Data", data}, {"Permission", "Private"}}.dump();
}

// Bodies built before timing, so that the clients' own JSON work is not counted; consecutive
// requests still change every value.
const std::vector<std::string>& update_bodies() {
    static const std::vector<std::string> bodies = [] {
        std::vector<std::string> built;
        for (std::uint64_t n = 0; n < 64; ++n) {
            built.push_back(update_body(n));
        }
        return built;
    }();
    return bodies;
}

fs::path api_database(const fs::path& folder) {
    return folder / "backend.db";
}

// Sends `route` with the bodies in turn through BackendApi::handle, logged in as one player.
void run_api_requests(benchmark::State& state, const std::string& name, const std::string& route,
                      const std::vector<std::string>& bodies) {
    const fs::path folder = bench_folder(name);
    backend_service::ApiSettings settings;
    settings.log = [](const std::string&) {};
    std::string ticket;
    {
        backend_service::BackendApi api(api_database(folder), settings);
        const auto login = api.handle(
            {"Client/LoginWithCustomID",
             R"({"TitleId":"F10B0","CustomId":"bench-api","CreateAccount":true})", "", ""});
        ticket = nlohmann::json::parse(login.body)["data"]["SessionTicket"];
        std::uint64_t n = 0;
        for (auto _ : state) {
            const auto answer = api.handle({route, bodies[n++ % bodies.size()], ticket, ""});
            if (answer.status != 200) {
                state.SkipWithError(answer.body.c_str());
                break;
            }
        }
    }
    fs::remove_all(folder);
    state.SetItemsProcessed(state.iterations());
}

void BM_ApiUpdateUserDataTenKeys(benchmark::State& state) {
    run_api_requests(state, "api-update", "Client/UpdateUserData", update_bodies());
}

// ---- The breakdown: pieces of BackendApi::handle's time for the request above.

// Reading the ten-key body: with the quick reader the service uses for plain JSON, and with the
// full parser it falls back on.
void BM_BreakdownReadBodyPlain(benchmark::State& state) {
    const auto& bodies = update_bodies();
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(backend_service::read_plain_json(
            bodies[n++ % bodies.size()], backend_service::limits::json_depth));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BreakdownReadBodyFullParser(benchmark::State& state) {
    const auto& bodies = update_bodies();
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(bodies[n++ % bodies.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}

// A player route that reads nothing from storage but the session: the session check, the
// wrapper and everything around them.
void BM_BreakdownSessionCheckOnly(benchmark::State& state) {
    run_api_requests(state, "api-session", "Client/GetTitleData", {R"({"Keys":["none"]})"});
}

// UpdateUserData with no keys: the session check and a transaction that bumps the version.
void BM_BreakdownEmptyUpdate(benchmark::State& state) {
    run_api_requests(state, "api-empty-update", "Client/UpdateUserData", {R"({"Data":{}})"});
}

void BM_ServiceUpdateUserDataTenKeys(benchmark::State& state) {
    const fs::path folder = bench_folder("service-update");
    backend_service::ServiceOptions options;
    options.port = 0;
    options.database = api_database(folder);
    options.threads = static_cast<int>(state.range(0));
    options.log = [](const std::string&) {}; // a line per request would measure the terminal
    backend_service::BackendService service(options);
    service.start();

    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<Client>(service.port()));
        clients.back()->log_in("bench-player-" + std::to_string(i));
    }

    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<std::uint64_t> counter{0};
    double wall_seconds = 0.0;
    for (auto _ : state) {
        // One round: every client sends its requests back to back, all at once.
        const auto started = Clock::now();
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i) {
            threads.emplace_back([&, i] {
                const auto& bodies = update_bodies();
                for (int r = 0; r < kRequestsPerClientPerRound; ++r) {
                    const std::string& body = bodies[counter++ % bodies.size()];
                    const auto sent = Clock::now();
                    clients[static_cast<std::size_t>(i)]->post_ok("/Client/UpdateUserData", body);
                    latencies[static_cast<std::size_t>(i)].push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        wall_seconds += seconds;
        state.SetIterationTime(seconds);
    }
    clients.clear();
    service.stop();
    fs::remove_all(folder);

    std::vector<double> all;
    for (const auto& per_client : latencies) {
        all.insert(all.end(), per_client.begin(), per_client.end());
    }
    std::sort(all.begin(), all.end());
    const double requests = static_cast<double>(all.size());
    const double rate = wall_seconds > 0 ? requests / wall_seconds : 0.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(all.size()));
    state.counters["requests_per_second"] = rate;
    state.counters["median_ms"] = all.empty() ? 0.0 : all[all.size() / 2];
    state.counters["p99_ms"] = all.empty() ? 0.0 : all[all.size() * 99 / 100];
    if (g_sqlite_rate > 0) {
        state.counters["vs_sqlite"] = rate / g_sqlite_rate;
    }
}

} // namespace

// The baseline is registered first so that its rate is known when the service is measured.
BENCHMARK(BM_SqliteUpsertTenKeys)->MinTime(2.0);
BENCHMARK(BM_ApiUpdateUserDataTenKeys)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BreakdownReadBodyPlain);
BENCHMARK(BM_BreakdownReadBodyFullParser);
BENCHMARK(BM_BreakdownSessionCheckOnly)->UseRealTime();
BENCHMARK(BM_BreakdownEmptyUpdate)->UseRealTime();
BENCHMARK(BM_ServiceUpdateUserDataTenKeys)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
