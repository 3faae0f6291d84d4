// The purchase multiple chosen on the upgrade screens: buy one, ten, fifty or as many as the
// wallet pays for.
#pragma once

#include <cstdint>

enum class LevelAmount : std::int32_t { x1 = 0, x10 = 1, x50 = 2, Max = 3 };
