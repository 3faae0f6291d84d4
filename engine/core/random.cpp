// The seeded random source.
#include "engine/core/random.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Floats are drawn on a grid of 2^24 steps, the precision of a float in [0, 1].
constexpr std::uint32_t float_steps = 1u << 24;

// The twister's step: the upper bit of one word and the lower bits of the next, shifted into
// the word `397` places on.
constexpr std::uint32_t twist(std::uint32_t far, std::uint32_t word, std::uint32_t next) {
    const std::uint32_t y = (word & 0x80000000u) | (next & 0x7fffffffu);
    return far ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908b0dfu : 0u);
}

// A draw below `span` (at most 2^32): rejection sampling keeps every value equally likely.
// Inlined, so that a span known at compile time makes the remainder a multiply.
inline std::uint32_t draw_below(MersenneTwister& generator, std::uint64_t span) {
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = 0;
    do {
        draw = generator();
    } while (draw >= limit);
    return static_cast<std::uint32_t>(draw % span);
}

} // namespace

void MersenneTwister::seed(std::uint32_t seed) {
    words_[0] = seed;
    for (std::size_t i = 1; i < kWords; ++i) {
        const std::uint32_t previous = words_[i - 1];
        words_[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
    next_ = kWords;
}

void MersenneTwister::Refill() {
    constexpr std::size_t shift = 397;
    std::size_t i = 0;
    for (; i < kWords - shift; ++i) {
        words_[i] = twist(words_[i + shift], words_[i], words_[i + 1]);
    }
    for (; i < kWords - 1; ++i) {
        words_[i] = twist(words_[i + shift - kWords], words_[i], words_[i + 1]);
    }
    words_[kWords - 1] = twist(words_[shift - 1], words_[kWords - 1], words_[0]);
    next_ = 0;
}

std::uint32_t SeededRandom::below_or_equal(std::uint32_t bound) {
    if (bound == std::numeric_limits<std::uint32_t>::max()) {
        return generator_();
    }
    return draw_below(generator_, std::uint64_t{bound} + 1);
}

float SeededRandom::range(float a, float b) {
    if (!(b > a)) {
        return a;
    }
    // below_or_equal(float_steps) with its span known at compile time, so the remainder is a
    // multiply.
    const float t =
        static_cast<float>(draw_below(generator_, std::uint64_t{float_steps} + 1)) / float_steps;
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
