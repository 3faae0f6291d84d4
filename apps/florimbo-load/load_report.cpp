// Writing out the run's figures.
#include "apps/florimbo-load/load_report.h"

#include <cstdio>
#include <sstream>

namespace load {

namespace {

constexpr std::size_t kLostShown = 10;

double per_second(std::uint64_t count, double seconds) {
    return seconds > 0 ? static_cast<double>(count) / seconds : 0.0;
}

double millis(std::uint64_t micros) {
    return static_cast<double>(micros) / 1000.0;
}

std::string report_row(const std::string& name, std::uint64_t requests, double rate,
                       std::uint64_t errors, const LatencyHistogram& latency) {
    char line[200];
    if (latency.count() == 0) { // nothing was answered: there is no latency to show
        std::snprintf(line, sizeof line, "%-28s %10llu %10.1f %8llu %8s %8s %8s %9s\n",
                      name.c_str(), static_cast<unsigned long long>(requests), rate,
                      static_cast<unsigned long long>(errors), "-", "-", "-", "-");
        return line;
    }
    std::snprintf(line, sizeof line, "%-28s %10llu %10.1f %8llu %8.2f %8.2f %8.2f %9.2f\n",
                  name.c_str(), static_cast<unsigned long long>(requests), rate,
                  static_cast<unsigned long long>(errors), millis(latency.at(0.50)),
                  millis(latency.at(0.90)), millis(latency.at(0.99)), millis(latency.max()));
    return line;
}

LatencyHistogram all_latencies(const LoadReport& report) {
    LatencyHistogram all;
    for (const auto& route : report.routes) {
        all.merge(route.latency);
    }
    return all;
}

void write_kinds(std::ostringstream& out, const std::string& title,
                 const std::map<std::string, std::uint64_t>& kinds) {
    out << title << (kinds.empty() ? " none\n" : "\n");
    for (const auto& [kind, count] : kinds) {
        out << "  " << count << "  " << kind << "\n";
    }
}

} // namespace

std::uint64_t LoadReport::requests() const {
    std::uint64_t total = 0;
    for (const auto& route : routes) {
        total += route.requests;
    }
    return total;
}

std::uint64_t LoadReport::errors() const {
    std::uint64_t total = 0;
    for (const auto& route : routes) {
        total += route.errors;
    }
    return total;
}

bool LoadReport::failed() const {
    return !lost.empty() || unverified_players > 0 || requests() == errors();
}

std::string render_report(const LoadReport& report) {
    std::ostringstream out;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", report.seconds);
    out << "florimbo-load: run " << report.run_id << ", " << report.players << " players for "
        << seconds << " s against";
    for (const auto& url : report.urls) {
        out << " " << url;
    }
    out << "\n\n";
    char head[200];
    std::snprintf(head, sizeof head, "%-28s %10s %10s %8s %8s %8s %8s %9s\n", "route", "requests",
                  "per s", "errors", "p50 ms", "p90 ms", "p99 ms", "max ms");
    out << head;
    for (const auto& route : report.routes) {
        out << report_row(route.route, route.requests, per_second(route.requests, report.seconds),
                          route.errors, route.latency);
    }
    out << report_row("all", report.requests(), per_second(report.requests(), report.seconds),
                      report.errors(), all_latencies(report))
        << "\n";
    write_kinds(out, "errors by kind:", report.errors_by_kind);
    if (!report.check_errors_by_kind.empty()) {
        write_kinds(out, "read-back errors by kind:", report.check_errors_by_kind);
    }
    out << "lost writes: " << report.lost.size() << " (" << report.checked_values
        << " acknowledged values read back";
    if (report.unverified_players > 0) {
        out << "; " << report.unverified_players << " players could not be read back";
    }
    out << ")\n";
    for (std::size_t i = 0; i < report.lost.size() && i < kLostShown; ++i) {
        out << "  " << report.lost[i] << "\n";
    }
    if (report.lost.size() > kLostShown) {
        out << "  ... and " << report.lost.size() - kLostShown << " more\n";
    }
    return out.str();
}

nlohmann::json report_json(const LoadReport& report) {
    auto route_json = [&](std::uint64_t requests, std::uint64_t errors,
                          const LatencyHistogram& latency) {
        // Without an answer the latencies are null rather than a misleading 0.
        auto ms = [&](std::uint64_t micros) {
            return latency.count() == 0 ? nlohmann::json() : nlohmann::json(millis(micros));
        };
        return nlohmann::json{{"requests", requests},
                              {"requestsPerSecond", per_second(requests, report.seconds)},
                              {"errors", errors},
                              {"p50Ms", ms(latency.at(0.50))},
                              {"p90Ms", ms(latency.at(0.90))},
                              {"p99Ms", ms(latency.at(0.99))},
                              {"maxMs", ms(latency.max())}};
    };
    nlohmann::json routes = nlohmann::json::object();
    for (const auto& route : report.routes) {
        routes[route.route] = route_json(route.requests, route.errors, route.latency);
    }
    return {{"runId", report.run_id},
            {"players", report.players},
            {"urls", report.urls},
            {"seconds", report.seconds},
            {"all", route_json(report.requests(), report.errors(), all_latencies(report))},
            {"routes", routes},
            {"errorsByKind", report.errors_by_kind},
            {"readBackErrorsByKind", report.check_errors_by_kind},
            {"checkedValues", report.checked_values},
            {"lostWrites", report.lost.size()},
            {"lost", report.lost},
            {"unverifiedPlayers", report.unverified_players}};
}

} // namespace load
