// The gold total as the ranking posts it and as a row shows it again: the least posted total,
// index and padded value, the carry of a value that rounds up to a whole next unit, a total the
// 32-bit number cannot hold, and the rows' reading of short, seven- and eight-digit values.
#include "game/ranking/gold_statistic.h"

#include "game/core/magnitudes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace {

// A table of its own for each test: a loaded table would be every later test's too.
struct GoldStatistic : ::testing::Test {
    Magnitudes kSuffixes{{"", "K", "M", "B", "T", "aa", "ab", "ac", "ad", "ae", "af"}};

    std::int32_t Posted(double gold) {
        const auto encoded = gold_statistic::Encode(Coin(gold), kSuffixes);
        EXPECT_TRUE(std::holds_alternative<std::int32_t>(encoded)) << gold;
        const auto* number = std::get_if<std::int32_t>(&encoded);
        return number != nullptr ? *number : -1;
    }
};

TEST_F(GoldStatistic, TotalsArePostedAsTheirIndexFollowedByTheirSixDigitValue) {
    struct Case {
        double gold;
        std::int32_t posted;
    };
    for (const Case& c :
         {Case{100000.0, 1100000}, Case{1234567.0, 2001235}, Case{250000000.0, 2250000},
          Case{999999.0, 1999999}, Case{2500.5e12, 5002500}, Case{1.5e30, 10001500}}) {
        EXPECT_EQ(Posted(c.gold), c.posted) << c.gold;
    }
}

TEST_F(GoldStatistic, ALargerTotalPostsALargerNumberAlsoWhereTheValueRoundsUpToTheNextUnit) {
    // 999999.6 thousands rounds to 1000000: posted as 1000 of the next magnitude, not 21000000.
    EXPECT_EQ(Posted(999999600.0), 3001000);
    EXPECT_LT(Posted(999999400.0), Posted(999999600.0));
    EXPECT_LT(Posted(999999600.0), Posted(1001000000.0));
}

TEST_F(GoldStatistic, ATotalBelowTheLeastIsNotPostedAndOneTooLargeIsUnreadable) {
    EXPECT_TRUE(std::holds_alternative<gold_statistic::NotPosted>(
        gold_statistic::Encode(Coin(99999.0), kSuffixes)));
    // With only thousands to write it in, 10^12 has the value 10^12: fourteen digits in all.
    const auto encoded = gold_statistic::Encode(Coin(1.0e12), Magnitudes({"", "K"}));
    const auto* unreadable = std::get_if<gold_statistic::Unreadable>(&encoded);
    ASSERT_NE(unreadable, nullptr);
    EXPECT_EQ(unreadable->value, "1000000000000");
    EXPECT_EQ(unreadable->index, "1");
}

TEST_F(GoldStatistic, RowsShowShortAndNegativeValuesAsTheyAreAndLongOnesAsTheirAmount) {
    EXPECT_EQ(gold_statistic::Decode(123456, kSuffixes), "123456");
    EXPECT_EQ(gold_statistic::Decode(-5, kSuffixes), "-5");
    EXPECT_EQ(gold_statistic::Decode(2250000, kSuffixes),
              Coin(250000000.0).ToStringShort(kSuffixes));
    EXPECT_EQ(gold_statistic::Decode(1100000, kSuffixes), Coin(100000.0).ToStringShort(kSuffixes));
    // Eight digits: a two-digit magnitude, 10, and 1500 thousandths of its unit.
    EXPECT_EQ(
        gold_statistic::Decode(10001500, kSuffixes),
        Coin(static_cast<double>(1500.0f * std::pow(1000.0f, 9.0f))).ToStringShort(kSuffixes));
}

} // namespace
