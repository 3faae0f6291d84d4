// Log-linear buckets: exact microseconds below 64, then 64 buckets per power of two.
#include "apps/florimbo-load/latency_histogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace load {

// Counts latencies in buckets that widen with the value and reads percentiles back from the
// counts. bucket_of() and low_of() are inverses and must change together: 1000 has power 9 and
// step 3, 1000 >> 3 is 125, so its bucket is 64 + 3 * 64 + 61 = 317, and low_of(317) is 125 << 3 =
// 1000.
int LatencyHistogram::bucket_of(std::uint64_t micros) {
    if (micros < kLinear) {
        return static_cast<int>(micros);
    }
    const int power = std::bit_width(micros) - 1; // 6 and up
    const int step = power - 6;
    const auto within = static_cast<int>((micros >> step) - kLinear);
    return std::min(kLinear + step * kLinear + within, kBuckets - 1);
}

std::uint64_t LatencyHistogram::low_of(int bucket) {
    if (bucket < kLinear) {
        return static_cast<std::uint64_t>(bucket);
    }
    const int step = (bucket - kLinear) / kLinear;
    const int within = (bucket - kLinear) % kLinear;
    return static_cast<std::uint64_t>(kLinear + within) << step;
}

void LatencyHistogram::add(std::uint64_t micros) {
    ++buckets_[static_cast<std::size_t>(bucket_of(micros))];
    ++count_;
    max_ = std::max(max_, micros);
}

void LatencyHistogram::merge(const LatencyHistogram& other) {
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        buckets_[i] += other.buckets_[i];
    }
    count_ += other.count_;
    max_ = std::max(max_, other.max_);
}

std::uint64_t LatencyHistogram::at(double share) const {
    if (count_ == 0) {
        return 0;
    }
    // The rank is at least 1, so a share of 0 means the smallest sample's bucket; 0.5 of 10
    // samples is rank 5.
    const auto rank = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(count_))));
    std::uint64_t seen = 0;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        seen += buckets_[static_cast<std::size_t>(bucket)];
        if (seen >= rank) {
            const std::uint64_t low = low_of(bucket);
            const std::uint64_t high = bucket + 1 < kBuckets ? low_of(bucket + 1) : low;
            // A single sample of 1000 lies in the bucket from 1000 to 1008, whose middle, 1004, is
            // cut to 1000.
            return std::min(max_, low + (high - low) / 2);
        }
    }
    return max_;
}

} // namespace load
