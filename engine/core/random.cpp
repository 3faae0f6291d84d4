// The seeded random source.
#include "engine/core/random.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Floats are drawn on a grid of 2^24 steps, the precision of a float in [0, 1].
constexpr std::uint32_t float_steps = 1u << 24;

} // namespace

std::uint32_t SeededRandom::below_or_equal(std::uint32_t bound) {
    if (bound == std::numeric_limits<std::uint32_t>::max()) {
        return static_cast<std::uint32_t>(generator_());
    }
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t span = std::uint64_t{bound} + 1;
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = 0;
    do {
        draw = generator_();
    } while (draw >= limit);
    return static_cast<std::uint32_t>(draw % span);
}

float SeededRandom::range(float a, float b) {
    if (!(b > a)) {
        return a;
    }
    const float t = static_cast<float>(below_or_equal(float_steps)) / float_steps;
    return std::clamp(a + (b - a) * t, a, b);
}

int SeededRandom::range(int a, int b) {
    if (b <= a) {
        return a;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a - 1);
    return static_cast<int>(static_cast<std::int64_t>(a) + below_or_equal(span));
}

} // namespace engine
