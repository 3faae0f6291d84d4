// The seeded random source: the game's range conventions and replay by seed.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

namespace {

TEST(SeededRandom, IntegerRangesExcludeTheUpperEnd) {
    engine::SeededRandom random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(random.range(-2, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(5, 1), 5);
}

TEST(SeededRandom, FloatRangesIncludeBothEnds) {
    engine::SeededRandom random(2);
    bool saw_low = false;
    bool saw_high = false;
    for (int i = 0; i < 200000 && !(saw_low && saw_high); ++i) {
        // A grid of three steps makes both ends likely to come up.
        const float value = random.range(10.0f, 10.0f + 3.0f * 1e-6f);
        ASSERT_GE(value, 10.0f);
        ASSERT_LE(value, 10.0f + 3.0f * 1e-6f);
        saw_low = saw_low || value == 10.0f;
        saw_high = saw_high || value == 10.0f + 3.0f * 1e-6f;
    }
    EXPECT_TRUE(saw_low);
    EXPECT_TRUE(saw_high);
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

TEST(SeededRandom, TheSameSeedReplaysTheSameDraws) {
    engine::SeededRandom a(99);
    engine::SeededRandom b(99);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
        ASSERT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
    }
}

// The game's replays depend on the draws staying those of std::mt19937, seeded the same way,
// across refills of the state and after a reseed.
TEST(MersenneTwister, DrawsTheStandardSequenceForEverySeed) {
    for (const std::uint32_t seed : {0u, 1u, 3u, 5489u, 0x80000000u, 0xffffffffu}) {
        engine::MersenneTwister ours(seed);
        std::mt19937 standard(seed);
        for (int i = 0; i < 3 * 624 + 7; ++i) {
            ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << i;
        }
        ours.seed(seed + 17);
        standard.seed(seed + 17);
        for (int i = 0; i < 700; ++i) {
            ASSERT_EQ(ours(), standard()) << "reseeded " << seed + 17 << ", draw " << i;
        }
    }
}

} // namespace
