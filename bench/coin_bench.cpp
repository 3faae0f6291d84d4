// Cost of the text shown on every screen: Coin::ToStringShort with the authored 103-entry table
// and en-US, across the magnitudes a save goes through.
#include "game/core/coin.h"
#include "game/core/magnitudes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr std::array<double, 7> kValues{0.0, 999.0, 1500.0, 1.2345e6, 1e30, 1e300, -1234.5};

const Magnitudes& authored_table() {
    static const Magnitudes table = [] {
        std::string error;
        auto suffixes = Magnitudes::load_suffixes(
            std::filesystem::path(FLORIMBO_ASSETS_DIR) / kMagnitudesFile, error);
        if (!suffixes) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        return Magnitudes(suffixes.value_or(std::vector<std::string>{""}),
                          *engine::Culture::from_name("en-US"));
    }();
    return table;
}

void BM_ToStringShort(benchmark::State& state) {
    const Magnitudes& table = authored_table();
    const Coin coin = kValues[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(coin.ToStringShort(table));
    for (auto _ : state) {
        benchmark::DoNotOptimize(coin.ToStringShort(table));
    }
}
BENCHMARK(BM_ToStringShort)->DenseRange(0, kValues.size() - 1);

// The screen path: the table found through Magnitudes::Instance().
void BM_ToStringShortLoaded(benchmark::State& state) {
    authored_table();
    const Coin coin = 1.2345e6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(coin.ToStringShort());
    }
}
BENCHMARK(BM_ToStringShortLoaded);

} // namespace
