// The simulator's pictures: line charts drawn with cairo (axes with their ticks and labels, a
// legend of the groups) as PNG files, and an index.html that shows them with the summary table.
#pragma once

#include "apps/florimbo-sim/sim_summary.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sim {

// Writes gold_per_second.png, merge_level.png, time_to_level.png, longest_wait.png and
// index.html into `folder` (made when missing); false with `error` naming the file.
bool DrawPlots(const std::vector<Group>& groups, const std::filesystem::path& folder,
               std::string& error);

} // namespace sim
