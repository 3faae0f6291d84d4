// The figures of a run as its requests end, shared by the threads that run the players: per
// route the requests, errors and latencies, and the errors by kind.
#pragma once

#include "apps/florimbo-load/latency_histogram.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace load {

struct RouteFigures {
    std::string route; // "UpdateUserData"
    std::uint64_t requests = 0;
    std::uint64_t errors = 0;
    LatencyHistogram latency; // of the answered requests, errors included
};

class RunStats {
public:
    // A request that was answered: `error_kind` is empty for a success, else its kind
    // ("HTTP 400 InvalidParams").
    void answered(const std::string& route, std::uint64_t micros, const std::string& error_kind);
    // A request that had no answer; `kind` says why ("timeout", "transport: Connection refused").
    void failed(const std::string& route, const std::string& kind);

    // Cheap totals for the progress line.
    std::uint64_t requests() const { return requests_.load(std::memory_order_relaxed); }
    std::uint64_t errors() const { return errors_.load(std::memory_order_relaxed); }

    // Every route seen, in name order, and the errors by kind.
    std::vector<RouteFigures> routes() const;
    std::map<std::string, std::uint64_t> errors_by_kind() const;

private:
    RouteFigures& route(const std::string& name);

    mutable std::mutex mutex_;
    std::map<std::string, RouteFigures> routes_;
    std::map<std::string, std::uint64_t> error_kinds_;
    std::atomic<std::uint64_t> requests_{0};
    std::atomic<std::uint64_t> errors_{0};
};

} // namespace load
