// One simulated player: a real game, headless, on the virtual clock and a scripted device
// clock, played by a policy for a number of hours of device time. Every action goes through the
// automation runner as a script would send it (buying, merging, collecting, videos); what the
// player looks at before acting it reads off the managers, as a player reads the screen.
#pragma once

#include "apps/florimbo-sim/sim_policy.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// One line of a run's CSV.
struct Sample {
    double time = 0.0;          // seconds of device time since the first start (play and away)
    double play = 0.0;          // seconds of it spent in the game
    double gold = 0.0;          // the real balance
    double goldPerSecond = 0.0; // the board's rate with the multipliers now in force
    double gems = 0.0;
    int level = 1;
    int mergeLevel = 1;
    int upgrades = 0;         // levels of all upgrades together
    int boosts = 0;           // timed boost periods started so far
    double waiting = 0.0;     // seconds of play spent with nothing to buy, so far
    double longestWait = 0.0; // the longest such stretch so far, seconds of play
    double goldEarned = 0.0;  // all gold ever earned (the wallet's statistic)
    int levels = 0;           // plant levels in the catalogue
    int claims = 0;           // achievements and daily quests claimed so far
    double claimedGems = 0.0; // the gems those claims paid
};

struct PlayerSpec {
    Policy policy;
    double hours = 1.0;
    std::uint32_t seed = 1;
    std::filesystem::path assets;  // the game's assets folder (the content under it)
    std::filesystem::path dataDir; // a fresh, empty folder for the player's saves
    double sampleEvery = 60.0;     // seconds of device time between two samples
    // When set, every command the player sends is written there, one a line: an automation
    // script that replays the run (`florimbo --headless --backend none --seed S --script`).
    std::filesystem::path transcript;
};

// Plays one game; `progress` hears the share of the hours done (0 to 1) now and then. False,
// with `error`, when the game cannot be assembled.
bool PlayOne(const PlayerSpec& spec, std::vector<Sample>& samples, std::string& error,
             const std::function<void(double)>& progress = {});

// The CSV header and one row, as the run files hold them.
std::string CsvHeader();
std::string CsvRow(const Sample& sample);
// Reads a run file written by CsvHeader and CsvRow; false with `error` naming the file and line.
bool ReadCsv(const std::filesystem::path& file, std::vector<Sample>& samples, std::string& error);

} // namespace sim
