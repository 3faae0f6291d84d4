// One complete save of ten realistic player records, local only and durable (the journal is
// synced on commit): what saving on pause costs the frame it happens in, when every record
// changed since the last save and when one of them did (the others are not written again).
// Reported: the mean (Google Benchmark's time, in milliseconds) and each save's wall-clock time
// as p50, p99 and max in milliseconds, since one sync of the disk can take many times the usual.
#include "engine/engine.h"
#include "engine/storage/local_store.h"
#include "game/core/data_manager.h"
#include "platform/headless/headless_platform.h"

#include "latency_samples.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace {

// About the size and shape of the game's larger records: a few numbers, a board of plants and
// a list of flags.
struct Cell {
    int level = 0;
    int box = -1;
    bool unlocked = false;
    static constexpr auto record_fields() {
        return std::tuple{engine::field("level", &Cell::level), engine::field("box", &Cell::box),
                          engine::field("unlocked", &Cell::unlocked)};
    }
};

template <int N> struct Owner {
    struct UserData {
        double gold = 1.2345e18;
        float multiplier = 1.75f;
        std::int64_t stamp = 638'700'000'000'000'000;
        std::string name = "Florimbo garden " + std::to_string(N);
        std::vector<Cell> cells = std::vector<Cell>(13, Cell{12, -1, true});
        std::vector<bool> done = std::vector<bool>(12, true);
        static std::string record_key() { return "Owner" + std::to_string(N) + "+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("gold", &UserData::gold),
                              engine::field("multiplier", &UserData::multiplier),
                              engine::field("stamp", &UserData::stamp),
                              engine::field("name", &UserData::name),
                              engine::field("cells", &UserData::cells),
                              engine::field("done", &UserData::done)};
        }
    };
};

// Each record's stamp is the save's number; with `all_change` false only the first record's.
template <int... Ns>
void subscribe(DataManager& data, std::vector<engine::Connection>& connections,
               const std::int64_t& round, bool all_change, std::integer_sequence<int, Ns...>) {
    (connections.push_back(data.onSaveUserData.connect([&round, all_change] {
        typename Owner<Ns>::UserData record;
        if (all_change || Ns == 0) {
            record.stamp = round;
        }
        DataManager::SaveUserData(record);
    })),
     ...);
}

void CompleteSaveOfTenRecords(benchmark::State& state, bool all_change) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("florimbo-save-bench-" + std::to_string(::getpid()) + ".db");
    headless::HeadlessPlatform platform;
    engine::SeededRandom random{1};
    engine::Engine engine(platform, random);
    std::string error;
    auto local = engine::LocalStore::open(file, error);
    engine.set_local_store(local.get());
    {
        DataManager data(engine);
        data.canSave = true;
        std::vector<engine::Connection> connections;
        std::int64_t round = 0;
        subscribe(data, connections, round, all_change, std::make_integer_sequence<int, 10>{});
        bench_support::LatencySamples saves;
        for (auto _ : state) {
            ++round;
            const auto started = bench_support::LatencySamples::Clock::now();
            DataManager::SaveAllUserData();
            saves.add(bench_support::LatencySamples::Clock::now() - started);
        }
        saves.report(state, "ms", 1e3);
        state.counters["max_ms"] = saves.at(1.0) * 1e3;
    }
    engine.set_local_store(nullptr);
    local.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix);
    }
}
BENCHMARK_CAPTURE(CompleteSaveOfTenRecords, AllChanged, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompleteSaveOfTenRecords, OneChanged, false)->Unit(benchmark::kMillisecond);

} // namespace
