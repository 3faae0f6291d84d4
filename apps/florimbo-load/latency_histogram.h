// Latencies in microseconds, counted in buckets of about 1.5 % width, so that a run of any
// length takes the same memory and its percentiles are still read to within that width.
#pragma once

#include <array>
#include <cstdint>

namespace load {

class LatencyHistogram {
public:
    void add(std::uint64_t micros);
    void merge(const LatencyHistogram& other);

    std::uint64_t count() const { return count_; }
    std::uint64_t max() const { return max_; }
    // The latency below which `share` (0.5: the median) of the samples lie, in microseconds:
    // the middle of its bucket, never above the largest sample; 0 without samples.
    std::uint64_t at(double share) const;

private:
    static constexpr int kLinear = 64; // exact below this many microseconds
    static constexpr int kBuckets = kLinear + 58 * kLinear;

    static int bucket_of(std::uint64_t micros);
    static std::uint64_t low_of(int bucket);

    std::array<std::uint64_t, kBuckets> buckets_{};
    std::uint64_t count_ = 0;
    std::uint64_t max_ = 0;
};

} // namespace load
