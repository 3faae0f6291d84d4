/*
 * Reduces each run's samples to a few figures and prints a text table with one row per group.
 * WriteSummary calls FiguresOf for every run, collects each figure in a column of its own and
 * takes medians column by column, so a row need not describe any single run. Moments that some
 * runs never reached stay optional until ReachedText turns them into a cell. The cells are all
 * made as text first, because the column widths depend on the whole table.
 */
#include "apps/florimbo-sim/sim_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {

// Expects samples in time order: the first one to meet a condition sets its moment, and the last
// gives the closing figures. Moments are therefore only as fine as the sampling: level 18 at 3600
// s and 21 at 3660 s gives 3660 for level 20. An empty run keeps the defaults, with both moments
// unset.
RunFigures FiguresOf(const std::vector<Sample>& samples) {
    RunFigures figures;
    for (const Sample& s : samples) {
        // `longestWait` is a running maximum, so samples taken after 10800 s of play are left out
        // to keep later waits from counting.
        if (s.play <= kEarlyPlayHours * 3600.0) {
            figures.longestEarlyWait = std::max(figures.longestEarlyWait, s.longestWait);
        }
        if (!figures.toTargetLevel && s.mergeLevel >= kTargetMergeLevel) {
            figures.toTargetLevel = s.time;
        }
        // Without the test for zero, a sample with no level count would pass as a finished
        // catalogue.
        if (!figures.toCatalogue && s.levels > 0 && s.mergeLevel >= s.levels) {
            figures.toCatalogue = s.time;
        }
    }
    if (!samples.empty()) {
        const Sample& last = samples.back();
        figures.hours = last.time / 3600.0;
        figures.playHours = last.play / 3600.0;
        figures.mergeLevel = last.mergeLevel;
        figures.gold = last.gold;
        figures.goldPerSecond = last.goldPerSecond;
        figures.waiting = last.waiting;
        figures.claims = last.claims;
        figures.claimedGems = last.claimedGems;
    }
    return figures;
}

std::string DurationText(double seconds) {
    char text[48];
    // Rounding comes before the choice of units, so 59.6 gives "1 min 00 s" and not "60 s".
    // Smaller units are then cut off, not rounded: 7199 gives "1 h 59 min".
    const auto whole = static_cast<long long>(std::llround(seconds));
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%lld s", whole);
    } else if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    } else if (whole < 86400) {
        std::snprintf(text, sizeof text, "%lld h %02lld min", whole / 3600, whole % 3600 / 60);
    } else {
        std::snprintf(text, sizeof text, "%lld d %lld h", whole / 86400, whole % 86400 / 3600);
    }
    return text;
}

namespace {

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 1, 4, 10, 20 gives 7. No values give 0.
double MedianOf(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The median over the runs that reached the moment, with "(k/n)" when not all did.
std::string ReachedText(const std::vector<std::optional<double>>& moments) {
    // Runs that fell short are left out of the median, not counted as long times. If three of five
    // runs arrive at 3600, 5400 and 7200 s, the cell reads "1 h 30 min (3/5)".
    std::vector<double> reached;
    for (const auto& moment : moments) {
        if (moment) {
            reached.push_back(*moment);
        }
    }
    if (reached.empty()) {
        return "-";
    }
    std::string text = DurationText(MedianOf(reached));
    if (reached.size() < moments.size()) {
        text += " (" + std::to_string(reached.size()) + "/" + std::to_string(moments.size()) + ")";
    }
    return text;
}

// Fills on the right and never shortens. The width counts bytes, as size() does.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

} // namespace

void WriteSummary(const std::vector<Group>& groups, std::ostream& out) {
    // The "3 h" and "20" in these headings are plain text; a change to kEarlyPlayHours or
    // kTargetMergeLevel has to be repeated here.
    const std::vector<std::string> heads{"group",
                                         "runs",
                                         "hours",
                                         "play h",
                                         "longest wait (first 3 h of play)",
                                         "to merge level 20",
                                         "to the whole catalogue",
                                         "merge level",
                                         "waiting",
                                         "gold/s",
                                         "claims (gems)"};
    std::vector<std::vector<std::string>> rows;
    for (const Group& group : groups) {
        std::vector<double> waits, hours, play, level, waiting, rate, claims, claimedGems;
        std::vector<std::optional<double>> target, catalogue;
        for (const auto& run : group.runs) {
            const RunFigures f = FiguresOf(run);
            waits.push_back(f.longestEarlyWait);
            hours.push_back(f.hours);
            play.push_back(f.playHours);
            level.push_back(f.mergeLevel);
            waiting.push_back(f.waiting);
            rate.push_back(f.goldPerSecond);
            claims.push_back(f.claims);
            claimedGems.push_back(f.claimedGems);
            target.push_back(f.toTargetLevel);
            catalogue.push_back(f.toCatalogue);
        }
        char number[5][32];
        std::snprintf(number[0], sizeof number[0], "%.1f", MedianOf(hours));
        std::snprintf(number[1], sizeof number[1], "%.1f", MedianOf(play));
        std::snprintf(number[2], sizeof number[2], "%.0f", MedianOf(level));
        std::snprintf(number[3], sizeof number[3], "%.4g", MedianOf(rate));
        std::snprintf(number[4], sizeof number[4], "%.0f (%.0f)", MedianOf(claims),
                      MedianOf(claimedGems));
        // The cells must match `heads` in order and number, because the widths are sized from the
        // headings and then indexed by cell.
        rows.push_back({group.label, std::to_string(group.runs.size()), number[0], number[1],
                        DurationText(MedianOf(waits)), ReachedText(target), ReachedText(catalogue),
                        number[2], DurationText(MedianOf(waiting)), number[3], number[4]});
    }
    std::vector<std::size_t> widths;
    for (const std::string& head : heads) {
        widths.push_back(head.size());
    }
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    const auto line = [&](const std::vector<std::string>& cells) {
        out << "|";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            out << " " << Padded(cells[i], widths[i]) << " |";
        }
        out << "\n";
    };
    line(heads);
    out << "|";
    for (std::size_t width : widths) {
        // Two extra dashes cover the spaces that `line` puts around each cell, so the bars stay
        // aligned.
        out << std::string(width + 2, '-') << "|";
    }
    out << "\n";
    for (const auto& row : rows) {
        line(row);
    }
    out << "(medians over the runs; a moment some runs did not reach: the median of those that "
           "did, with how many)\n";
}

} // namespace sim
