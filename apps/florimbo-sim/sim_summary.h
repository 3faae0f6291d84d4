// The figures a designer reads off a set of runs: per run and per group (a policy on one copy
// of the content), the longest wait for the next purchase in the first hours of play, the time
// to merge level 20 and to the whole catalogue, and where the run ended.
#pragma once

#include "apps/florimbo-sim/sim_player.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sim {

// The hours of play the longest wait is measured over, and the merge level whose time is told.
inline constexpr double kEarlyPlayHours = 3.0;
inline constexpr int kTargetMergeLevel = 20;

struct RunFigures {
    double longestEarlyWait = 0.0;       // seconds of play, within the first kEarlyPlayHours
    std::optional<double> toTargetLevel; // seconds of device time to kTargetMergeLevel
    std::optional<double> toCatalogue;   // seconds of device time to the last level
    double hours = 0.0;                  // device hours the run covers
    double playHours = 0.0;
    int mergeLevel = 1; // at the end
    double gold = 0.0;
    double goldPerSecond = 0.0;
    double waiting = 0.0; // seconds of play with nothing to buy
    int claims = 0;       // achievements and quests claimed
    double claimedGems = 0.0;
};

// A run's series.
RunFigures FiguresOf(const std::vector<Sample>& samples);

// One group of runs.
struct Group {
    std::string label; // "casual", or "casual (A)" when two contents are compared
    std::vector<std::vector<Sample>> runs;
};

// The summary table, one row per group: medians of the runs' figures (a figure no run reached
// shown as "-", one some runs did not reach marked with how many did).
void WriteSummary(const std::vector<Group>& groups, std::ostream& out);

// "1 h 05 min", "2 d 3 h", "45 s".
std::string DurationText(double seconds);

} // namespace sim
