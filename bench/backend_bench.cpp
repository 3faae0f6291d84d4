// UpdateUserData with ten keys through the whole service over loopback HTTP, from 8 clients in
// a separate process (forked before the service starts), each on its own keep-alive connection
// and logged in as its own player, sending requests back to back for a fixed time. Reported per
// service thread count: wall-clock requests per second over that time, and each request's
// latency as its client saw it (p50, p99, max, in milliseconds).
//
// In the same run, the baseline: a bare SQLite loop on one thread running the service's own
// schema, upsert statement and connection settings (no automatic checkpoint; a passive
// checkpoint every 2000 transactions, left out of its time as the service leaves its own off
// the request path), one transaction of ten upserts per iteration, timed by the wall clock.
// `vs_sqlite` is the service's rate over the baseline's; the service should reach 0.9. Between
// the two, the same requests through BackendApi::handle on one thread, without HTTP, and pieces
// of that time on their own (reading the body, the session check, an update of no keys).
//
// Beside UpdateUserData, the same 8 clients with two requests of the shop: PurchaseItem (one
// item for 1 gem: balance debited and the item's instance updated in one transaction) and
// GetUserInventory (a player holding ten items and one balance).
//
// Then UpdateUserData and PurchaseItem again with the service on PostgreSQL (a throwaway cluster
// on loopback, durability off as in the tests, so that the figure is the service's and libpq's
// work rather than the disk's), with as many connections as service threads.
#include "server/api/backend_api.h"
#include "server/api/data_limits.h"
#include "server/api/plain_json.h"
#include "server/service/backend_service.h"
#include "server/store/sqlite_schema.sql.h"
#include "tests/support/throwaway_postgres.h"

#include "loopback_client.h"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstring>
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

constexpr std::uint64_t kBaselineCheckpointEvery = 2000;

void BM_SqliteUpsertTenKeys(benchmark::State& state) {
    const fs::path folder = bench_folder("sqlite-upsert");
    sqlite3* db = nullptr;
    check_sqlite(sqlite3_open((folder / "baseline.db").c_str(), &db), db, "open");
    // The service's request connection (server/store/sqlite_store.cpp), so that the two
    // differ only in what the service does on top of the upserts.
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "PRAGMA synchronous = NORMAL");
    exec(db, "PRAGMA foreign_keys = ON");
    exec(db, "PRAGMA cache_size = -65536");
    exec(db, "PRAGMA mmap_size = 0");
    exec(db, "PRAGMA wal_autocheckpoint = 0");
    for (const std::string_view migration : backend_service::store::migrations) {
        exec(db, std::string(migration).c_str());
    }
    for (int player = 1; player <= kClients; ++player) {
        const std::string insert = "INSERT INTO players (playfab_id, title_player_id, created) "
                                   "VALUES ('P" +
                                   std::to_string(player) + "', 'T" + std::to_string(player) +
                                   "', 'then')";
        exec(db, insert.c_str());
    }
    sqlite3_stmt* upsert = nullptr;
    check_sqlite(sqlite3_prepare_v3(
                     db,
                     "INSERT INTO user_data (player_id, key, value, permission, last_updated, "
                     "bytes) VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id, key) DO "
                     "UPDATE SET value = excluded.value, permission = excluded.permission, "
                     "last_updated = excluded.last_updated, bytes = excluded.bytes",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr),
                 db, "prepare");
    std::uint64_t n = 0;
    Clock::duration spent{};
    for (auto _ : state) {
        if (n % kBaselineCheckpointEvery == kBaselineCheckpointEvery - 1) {
            check_sqlite(
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr),
                db, "checkpoint");
        }
        const auto started = Clock::now();
        const int player = static_cast<int>(n % kClients) + 1;
        exec(db, "BEGIN IMMEDIATE");
        for (int key = 0; key < kKeys; ++key) {
            const std::string name = key_name(key);
            const std::string value = value_text(n);
            sqlite3_bind_int(upsert, 1, player);
            sqlite3_bind_text(upsert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(upsert, 3, value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(upsert, 4, 0);
            sqlite3_bind_text(upsert, 5, "2025-01-01T00:00:00.000Z", -1, SQLITE_STATIC);
            sqlite3_bind_int64(upsert, 6, static_cast<std::int64_t>(name.size() + value.size()));
            check_sqlite(sqlite3_step(upsert), db, "upsert");
            sqlite3_reset(upsert);
        }
        exec(db, "COMMIT");
        spent += Clock::now() - started;
        ++n;
    }
    const double seconds = std::chrono::duration<double>(spent).count();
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

// ---- The service, driven from a separate process.

constexpr auto kWarmUp = std::chrono::milliseconds(300);
constexpr auto kMeasured = std::chrono::seconds(3);

// What the load process sends back over its pipe.
struct LoadReport {
    bool ok = false;
    char error[256] = {};
    std::uint64_t requests = 0;
    double wall_seconds = 0.0;
    double p50_ms = 0.0;
    double p99_ms = 0.0;
    double max_ms = 0.0;
};

double at_share(const std::vector<double>& sorted, double share) {
    return sorted.empty()
               ? 0.0
               : sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
}

// What the load process sends.
enum class Workload : std::uint8_t { UpdateUserData, PurchaseItem, GetUserInventory };

// The shop the economy's workloads buy from: gems enough for any run, an item that stacks
// (buying it again updates the player's one instance) and one that does not.
nlohmann::json bench_shop() {
    return {{"virtualCurrencies", {{{"CurrencyCode", "GM"}, {"InitialDeposit", 2147483647LL}}}},
            {"catalogs",
             {{{"CatalogVersion", "Main"},
               {"Catalog",
                {{{"ItemId", "arrow"},
                  {"ItemClass", "Ammo"},
                  {"IsStackable", true},
                  {"Consumable", {{"UsageCount", 1}}},
                  {"VirtualCurrencyPrices", {{"GM", 1}}}},
                 {{"ItemId", "sword"},
                  {"ItemClass", "Weapon"},
                  {"VirtualCurrencyPrices", {{"GM", 1}}}}}}}}},
            {"stores",
             {{{"CatalogVersion", "Main"},
               {"StoreId", "Shop"},
               {"Store", {{{"ItemId", "arrow"}}, {{"ItemId", "sword"}}}}}}}};
}

const std::string kBuyArrow =
    R"({"CatalogVersion":"Main","StoreId":"Shop","ItemId":"arrow","VirtualCurrency":"GM","Price":1})";
const std::string kBuySword =
    R"({"CatalogVersion":"Main","StoreId":"Shop","ItemId":"sword","VirtualCurrency":"GM","Price":1})";

// The load process: logs its clients in, warms up, then sends for `kMeasured` and counts every
// request sent in that time.
LoadReport run_load(std::uint16_t port, Workload workload) {
    LoadReport report;
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<Client>(port));
        clients.back()->log_in("bench-player-" + std::to_string(i));
        if (workload == Workload::GetUserInventory) {
            for (int item = 0; item < 10; ++item) {
                clients.back()->post_ok("/Client/PurchaseItem", kBuySword);
            }
        }
    }
    const std::string target = workload == Workload::PurchaseItem       ? "/Client/PurchaseItem"
                               : workload == Workload::GetUserInventory ? "/Client/GetUserInventory"
                                                                        : "/Client/UpdateUserData";
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<std::uint64_t> counter{0};
    std::atomic<bool> failed{false};
    std::string failure;
    std::barrier start(kClients + 1);
    Clock::time_point measuring_from;
    Clock::time_point measuring_until;
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            const auto& bodies = update_bodies();
            auto& mine = latencies[static_cast<std::size_t>(i)];
            start.arrive_and_wait();
            try {
                for (;;) {
                    const auto sent = Clock::now();
                    if (sent >= measuring_until) {
                        break;
                    }
                    clients[static_cast<std::size_t>(i)]->post_ok(
                        target, workload == Workload::PurchaseItem ? kBuyArrow
                                : workload == Workload::GetUserInventory
                                    ? std::string("{}")
                                    : bodies[counter++ % bodies.size()]);
                    if (sent >= measuring_from) {
                        mine.push_back(
                            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    }
                }
            } catch (const std::exception& error) {
                if (!failed.exchange(true)) {
                    failure = error.what();
                }
            }
        });
    }
    measuring_from = Clock::now() + kWarmUp;
    measuring_until = measuring_from + kMeasured;
    start.arrive_and_wait();
    for (auto& thread : threads) {
        thread.join();
    }
    // The time runs until the last answer: requests sent before the end count whole.
    const auto ended = Clock::now();
    if (failed) {
        std::strncpy(report.error, failure.c_str(), sizeof report.error - 1);
        return report;
    }
    std::vector<double> all;
    for (const auto& per_client : latencies) {
        all.insert(all.end(), per_client.begin(), per_client.end());
    }
    std::sort(all.begin(), all.end());
    report.ok = true;
    report.requests = all.size();
    report.wall_seconds = std::chrono::duration<double>(ended - measuring_from).count();
    report.p50_ms = at_share(all, 0.50);
    report.p99_ms = at_share(all, 0.99);
    report.max_ms = all.empty() ? 0.0 : all.back();
    return report;
}

// The load process, forked while this one still runs one thread (no service yet): it learns
// the port from one pipe and answers on the other.
class LoadProcess {
public:
    LoadProcess() {
        if (::pipe(to_load_.data()) != 0 || ::pipe(from_load_.data()) != 0) {
            throw std::runtime_error("cannot make the load process's pipes");
        }
        pid_ = ::fork();
        if (pid_ < 0) {
            throw std::runtime_error("cannot start the load process");
        }
        if (pid_ == 0) {
            std::uint16_t port = 0;
            Workload workload = Workload::UpdateUserData;
            LoadReport report;
            if (::read(to_load_[0], &port, sizeof port) == sizeof port &&
                ::read(to_load_[0], &workload, sizeof workload) == sizeof workload) {
                try {
                    report = run_load(port, workload);
                } catch (const std::exception& error) {
                    std::strncpy(report.error, error.what(), sizeof report.error - 1);
                }
            }
            [[maybe_unused]] const auto written = ::write(from_load_[1], &report, sizeof report);
            ::_exit(0);
        }
        ::close(to_load_[0]);
        ::close(from_load_[1]);
    }
    ~LoadProcess() {
        ::close(to_load_[1]); // a load process still waiting for its port ends
        ::close(from_load_[0]);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    LoadProcess(const LoadProcess&) = delete;
    LoadProcess& operator=(const LoadProcess&) = delete;

    LoadReport run(std::uint16_t port, Workload workload) {
        LoadReport report;
        if (::write(to_load_[1], &port, sizeof port) != sizeof port ||
            ::write(to_load_[1], &workload, sizeof workload) != sizeof workload ||
            ::read(from_load_[0], &report, sizeof report) != sizeof report) {
            std::strncpy(report.error, "the load process did not answer", sizeof report.error - 1);
        }
        return report;
    }

private:
    std::array<int, 2> to_load_{};
    std::array<int, 2> from_load_{};
    pid_t pid_ = -1;
};

enum class Engine { Sqlite, Postgres };

void run_service(benchmark::State& state, const std::string& name, Workload workload,
                 Engine engine = Engine::Sqlite) {
    LoadProcess load;
    const fs::path folder = bench_folder(name);
    backend_service::ServiceOptions options;
    if (engine == Engine::Postgres) {
        testing_support::ThrowawayPostgres* cluster = testing_support::ThrowawayPostgres::shared();
        if (cluster == nullptr) {
            state.SkipWithError(testing_support::ThrowawayPostgres::why_not().c_str());
            return;
        }
        options.database_url = cluster->url(cluster->fresh_database());
        options.api.database_connections = static_cast<int>(state.range(0));
    }
    if (workload != Workload::UpdateUserData) {
        options.seed = bench_shop();
    }
    options.port = 0;
    if (engine == Engine::Sqlite) {
        options.database = api_database(folder);
    }
    options.threads = static_cast<int>(state.range(0));
    options.log = [](const std::string&) {}; // a line per request would measure the terminal
    backend_service::BackendService service(options);
    service.start();
    LoadReport report;
    for (auto _ : state) {
        report = load.run(service.port(), workload);
        if (!report.ok) {
            state.SkipWithError(report.error);
            break;
        }
        state.SetIterationTime(report.wall_seconds);
    }
    service.stop();
    fs::remove_all(folder);
    const double rate =
        report.wall_seconds > 0 ? static_cast<double>(report.requests) / report.wall_seconds : 0.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(report.requests));
    state.counters["requests_per_second"] = rate;
    state.counters["p50_ms"] = report.p50_ms;
    state.counters["p99_ms"] = report.p99_ms;
    state.counters["max_ms"] = report.max_ms;
    if (g_sqlite_rate > 0 && workload == Workload::UpdateUserData && engine == Engine::Sqlite) {
        state.counters["vs_sqlite"] = rate / g_sqlite_rate;
    }
}

void BM_ServiceUpdateUserDataTenKeys(benchmark::State& state) {
    run_service(state, "service-update", Workload::UpdateUserData);
}

void BM_ServicePurchaseItem(benchmark::State& state) {
    run_service(state, "service-purchase", Workload::PurchaseItem);
}

void BM_ServiceGetUserInventory(benchmark::State& state) {
    run_service(state, "service-inventory", Workload::GetUserInventory);
}

void BM_PostgresServiceUpdateUserDataTenKeys(benchmark::State& state) {
    run_service(state, "postgres-update", Workload::UpdateUserData, Engine::Postgres);
}

void BM_PostgresServicePurchaseItem(benchmark::State& state) {
    run_service(state, "postgres-purchase", Workload::PurchaseItem, Engine::Postgres);
}

} // namespace

// The baseline is registered first so that its rate is known when the service is measured.
BENCHMARK(BM_SqliteUpsertTenKeys)->MinTime(2.0);
BENCHMARK(BM_ApiUpdateUserDataTenKeys)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BreakdownReadBodyPlain);
BENCHMARK(BM_BreakdownReadBodyFullParser);
BENCHMARK(BM_BreakdownSessionCheckOnly)->UseRealTime();
BENCHMARK(BM_BreakdownEmptyUpdate)->UseRealTime();
// One iteration each: the load process measures a fixed time of its own.
BENCHMARK(BM_ServiceUpdateUserDataTenKeys)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ServicePurchaseItem)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ServiceGetUserInventory)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PostgresServiceUpdateUserDataTenKeys)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PostgresServicePurchaseItem)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
