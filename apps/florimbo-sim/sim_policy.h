// The play styles of the balance simulator: how long a simulated player stays in the game, how
// long it is away, and which of the game's offers it takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct Policy {
    std::string name;
    // A session lasts between these many seconds of play; the player is then away between the
    // other two (seconds of the device clock: offline earnings, reminders and the day rollover).
    double sessionMin = 0.0;
    double sessionMax = 0.0;
    double awayMin = 0.0;
    double awayMax = 0.0;
    // Seconds of play between two looks at the board.
    double step = 5.0;
    bool buys = true;      // buys plants from the shop button and merges them
    bool upgrades = true;  // feeds plants into the upgrades
    bool videos = false;   // watches rewarded videos: offline x2, bonus, boosts
    bool roulette = false; // spins the roulette once a session (a video of the daily allowance)
    bool claims = true;    // claims the achievements and quests when their button's marker shows
};

// "idle", "casual", "active" or "optimal"; none for any other name.
std::optional<Policy> PolicyNamed(std::string_view name);

// The names PolicyNamed knows, as the help text lists them.
inline constexpr std::string_view kPolicyNames = "idle|casual|active|optimal";

} // namespace sim
