// The figures a run ends with: the table on standard output and the same as JSON for scripts.
#pragma once

#include "apps/florimbo-load/load_stats.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace load {

struct LoadReport {
    std::string run_id;
    int players = 0;
    std::vector<std::string> urls;
    double seconds = 0.0; // how long the load ran, login to the last player's last answer
    std::vector<RouteFigures> routes;
    std::map<std::string, std::uint64_t> errors_by_kind;
    std::map<std::string, std::uint64_t> check_errors_by_kind; // of the read-back
    int checked_values = 0;                                    // acknowledged writes read back
    std::vector<std::string> lost;                             // "player: what was read"
    int unverified_players = 0;                                // whose read-back got no answer

    std::uint64_t requests() const;
    std::uint64_t errors() const;
    // Lost writes or unreadable players, or no request succeeded: the run failed.
    bool failed() const;
};

// The table: requests/s, errors and latency percentiles per route and overall, the errors by
// kind and the lost writes (the first few described).
std::string render_report(const LoadReport& report);
nlohmann::json report_json(const LoadReport& report);

} // namespace load
