#include "apps/florimbo-sim/sim_policy.h"

namespace sim {

std::optional<Policy> PolicyNamed(std::string_view name) {
    constexpr double kMinute = 60.0;
    constexpr double kHour = 3600.0;
    Policy policy;
    policy.name = std::string(name);
    if (name == "idle") {
        // Opens the game a few times a day, takes the offline gold and touches nothing else.
        policy.sessionMin = 1 * kMinute;
        policy.sessionMax = 2 * kMinute;
        policy.awayMin = 6 * kHour;
        policy.awayMax = 10 * kHour;
        policy.step = 10.0;
        policy.buys = false;
        policy.upgrades = false;
        policy.claims = false;
    } else if (name == "casual") {
        // A few short sessions a day, no videos.
        policy.sessionMin = 8 * kMinute;
        policy.sessionMax = 15 * kMinute;
        policy.awayMin = 2 * kHour;
        policy.awayMax = 5 * kHour;
        policy.step = 5.0;
    } else if (name == "active") {
        // Back every hour or so for half an hour, taking every video the game offers.
        policy.sessionMin = 20 * kMinute;
        policy.sessionMax = 40 * kMinute;
        policy.awayMin = 40 * kMinute;
        policy.awayMax = 90 * kMinute;
        policy.step = 3.0;
        policy.videos = true;
        policy.roulette = true;
    } else if (name == "optimal") {
        // Never leaves, looks every two seconds and takes everything.
        policy.sessionMin = 1e12;
        policy.sessionMax = 1e12;
        policy.step = 2.0;
        policy.videos = true;
        policy.roulette = true;
    } else {
        return std::nullopt;
    }
    return policy;
}

} // namespace sim
