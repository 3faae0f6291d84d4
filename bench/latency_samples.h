// Wall-clock samples of single operations, reported as p50 and p99 counters in microseconds
// (or milliseconds), since Google Benchmark on its own reports only the mean of an iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench_support {

class LatencySamples {
public:
    using Clock = std::chrono::steady_clock;

    void add(Clock::duration took) {
        samples_.push_back(std::chrono::duration<double>(took).count());
    }

    // Seconds at fraction `share` (0.5: the median) of the sorted samples; 0 without any.
    double at(double share) {
        if (samples_.empty()) {
            return 0.0;
        }
        std::sort(samples_.begin(), samples_.end());
        const auto index =
            static_cast<std::size_t>(share * static_cast<double>(samples_.size() - 1));
        return samples_[index];
    }

    // Sets "p50_<unit>" and "p99_<unit>"; `scale` turns seconds into the unit (1e6: µs).
    void report(benchmark::State& state, const std::string& unit, double scale) {
        state.counters["p50_" + unit] = at(0.50) * scale;
        state.counters["p99_" + unit] = at(0.99) * scale;
    }

private:
    std::vector<double> samples_;
};

} // namespace bench_support
