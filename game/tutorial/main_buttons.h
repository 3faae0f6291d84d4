// The main-screen buttons that the tutorials unlock, as flags.
#pragma once

#include <cstdint>

enum class MainButtons : std::int32_t {
    None = 0,
    Shop = 1,
    Speed = 2,
    Ranking = 4,
    TimeWarp = 8,
    Roullete = 16,
    Achievements = 32,
    Gems = 64,
    Bonus = 128,
    Upgrades = 256,
};
