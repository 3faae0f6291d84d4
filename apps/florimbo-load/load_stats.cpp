// Counting the run's requests under one lock: a few counters and one bucket per request.
#include "apps/florimbo-load/load_stats.h"

namespace load {

RouteFigures& RunStats::route(const std::string& name) {
    RouteFigures& figures = routes_[name];
    figures.route = name;
    return figures;
}

void RunStats::answered(const std::string& route_name, std::uint64_t micros,
                        const std::string& error_kind) {
    requests_.fetch_add(1, std::memory_order_relaxed);
    if (!error_kind.empty()) {
        errors_.fetch_add(1, std::memory_order_relaxed);
    }
    const std::lock_guard lock(mutex_);
    RouteFigures& figures = route(route_name);
    ++figures.requests;
    figures.latency.add(micros);
    if (!error_kind.empty()) {
        ++figures.errors;
        ++error_kinds_[error_kind];
    }
}

void RunStats::failed(const std::string& route_name, const std::string& kind) {
    requests_.fetch_add(1, std::memory_order_relaxed);
    errors_.fetch_add(1, std::memory_order_relaxed);
    const std::lock_guard lock(mutex_);
    RouteFigures& figures = route(route_name);
    ++figures.requests;
    ++figures.errors;
    ++error_kinds_[kind];
}

std::vector<RouteFigures> RunStats::routes() const {
    const std::lock_guard lock(mutex_);
    std::vector<RouteFigures> list;
    for (const auto& [name, figures] : routes_) {
        list.push_back(figures);
    }
    return list;
}

std::map<std::string, std::uint64_t> RunStats::errors_by_kind() const {
    const std::lock_guard lock(mutex_);
    return error_kinds_;
}

} // namespace load
