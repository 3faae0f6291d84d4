// Coin arithmetic, comparisons (NaN equals NaN) and the suffixed text forms.
#include "game/core/coin.h"

#include "engine/core/saturating.h"
#include "engine/text/culture.h"
#include "game/core/magnitudes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Mixed expressions must pick the Coin operators, not ambiguous built-ins.
constexpr Coin kTwo = 2.0;
// Coin converts to and from double without a cast, so a missing overload could make these
// expressions ambiguous or turn them into plain doubles. Checking the types catches that at
// compile time.
static_assert(std::is_same_v<decltype(kTwo + 5.0), Coin>);
static_assert(std::is_same_v<decltype(5.0 - kTwo), Coin>);
static_assert(std::is_same_v<decltype(kTwo * 3), Coin>);
static_assert(std::is_same_v<decltype(1.5f / kTwo), Coin>);
static_assert(std::is_same_v<decltype(kTwo + kTwo), Coin>);
static_assert(std::is_same_v<decltype(kTwo < 3.0), bool>);
// The operand order matters for subtraction and division, so both orders are checked. The values
// are exact in binary, which makes equality a fair test.
static_assert(5.0 - kTwo == 3.0 && kTwo - 5.0 == -3.0);
static_assert(8 / kTwo == 4 && kTwo / 8 == 0.25);
static_assert(kTwo < 3.0 && 3 > kTwo && kTwo <= 2 && 2.0f >= kTwo && kTwo != 3 && 2 == kTwo);

TEST(CoinTest, ConvertsImplicitlyToAndFromDouble) {
    const Coin a = 2.5;
    const double d = a;
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(static_cast<double>(Coin()), 0.0);

    Coin total = 10.0;
    total += 5.0;
    total -= Coin(3.0);
    total *= 2;
    total /= 4.0;
    // Traced: 10 + 5 - 3 = 12, doubled is 24, divided by 4 is 6.
    EXPECT_EQ(static_cast<double>(total), 6.0);
}

// Dividing by zero does not trap: it gives an infinity with the sign of the dividend, or NaN for 0
// / 0.
TEST(CoinTest, DivisionByZeroFollowsDoubles) {
    EXPECT_EQ(static_cast<double>(Coin(1.0) / 0.0), kInf);
    EXPECT_EQ(static_cast<double>(-1.0 / Coin(0.0)), -kInf);
    EXPECT_TRUE(std::isnan(static_cast<double>(Coin(0.0) / Coin(0.0))));
}

// Differs from plain doubles, where NaN is unequal even to itself. The forms that include
// equality, <= and >=, therefore hold between two NaNs, while < and > do not.
TEST(CoinTest, NaNEqualsNaNButIsNotOrdered) {
    const Coin nan = kNaN;
    EXPECT_TRUE(nan == Coin(kNaN));
    EXPECT_FALSE(nan != Coin(kNaN));
    EXPECT_TRUE(nan == kNaN);
    EXPECT_TRUE(nan <= Coin(kNaN));
    EXPECT_TRUE(nan >= Coin(kNaN));
    EXPECT_FALSE(nan < Coin(kNaN));
    EXPECT_FALSE(nan > Coin(kNaN));

    const Coin one = 1.0;
    EXPECT_FALSE(nan == one);
    EXPECT_TRUE(nan != one);
    // Against a number each ordering is false, so a failed "less than" does not prove "greater or
    // equal".
    EXPECT_FALSE(nan <= one || nan >= one || nan < one || nan > one);
    EXPECT_FALSE(one <= nan || one >= nan);
}

TEST(CoinTest, OrdersAsDoubles) {
    EXPECT_TRUE(Coin(1.0) < Coin(2.0));
    EXPECT_TRUE(Coin(2.0) > 1.0);
    EXPECT_TRUE(Coin(2.0) <= 2.0 && Coin(2.0) >= 2.0);
    EXPECT_TRUE(Coin(0.0) == Coin(-0.0));
    EXPECT_TRUE(Coin(-kInf) < Coin(-DBL_MAX));
}

// Equals takes a value or a pointer. A null pointer is equal to nothing, and NaN equals NaN here
// as it does with the operator.
TEST(CoinTest, EqualsIsFalseForNone) {
    const Coin a = 3.0;
    const Coin b = 3.0;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(Coin(4.0)));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(Coin(kNaN).Equals(Coin(kNaN)));
}

class CoinTextTest : public ::testing::Test {
protected:
    // Three suffixes, the first one empty, so the cap at the last suffix is reached with small
    // numbers.
    Magnitudes table_{{"", "K", "M"}, *engine::Culture::from_name("en-US")};
};

TEST_F(CoinTextTest, ShortFormScalesRoundsHalfToEvenAndCapsAtTheLastSuffix) {
    // Without a suffix the value rounds to a whole number, with one to thousandths, ties going to
    // even: 2.5 gives 2 and 3.5 gives 4. The space stays even when the suffix is empty, and -0.4
    // prints as 0 without a sign.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0 "},
        {999.0, "999 "},
        {999.5, "1000 "}, // rounds to even before any suffix is chosen
        {1000.0, "1000 "},
        {1000.5, "1 K"},
        {1500.0, "1.5 K"},
        {1234500.0, "1.234 M"}, // 1234.5 thousandths round to even
        {1234501.0, "1.235 M"},
        {1e6, "1000 K"}, // exact powers of 1000 stay with the lower suffix
        {1e6 + 1, "1 M"},
        {1e9, "1000 M"},
        {1e12, "1000000 M"}, // beyond the table: the last suffix, a number above 1000
        {0.4, "0 "},
        {2.5, "2 "},
        {3.5, "4 "},
        {-2.5, "-2 "},
        {-0.4, "0 "},
        {-1500.0, "-1500 "}, // negative values never take a suffix
        {1e-300, "0 "},
        {kNaN, "NaN "},
        {kInf, "Infinity M"},
        {-kInf, "-Infinity "},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Coin(value).ToStringShort(table_), expected) << value;
    }
}

TEST_F(CoinTextTest, OtherFormsShareTheScaledNumber) {
    EXPECT_EQ(Coin(1500.0).ToString(table_), "<sprite=0>1.5 K");
    // The value form gives the rounded number before it is divided back: 2.5 M is 2500
    // thousandths. Without a suffix there is no such scaling, so 999.5 gives 1000. The magnitude
    // form gives the suffix's index, which is 0 for negative amounts.
    EXPECT_EQ(Coin(2.5e6).ToStringValue(table_), "2500");
    EXPECT_EQ(Coin(2.5e6).ToStringMagnitude(table_), "2");
    EXPECT_EQ(Coin(999.5).ToStringValue(table_), "1000");
    EXPECT_EQ(Coin(999.5).ToStringMagnitude(table_), "0");
    EXPECT_EQ(Coin(1e12).ToStringMagnitude(table_), "2");
    EXPECT_EQ(Coin(-5e6).ToStringMagnitude(table_), "0");
}

TEST_F(CoinTextTest, NumbersUseTheTableCulture) {
    // The culture belongs to the table and can change after construction; later texts use its
    // decimal sign.
    table_.set_culture(*engine::Culture::from_name("de-DE"));
    EXPECT_EQ(Coin(1500.0).ToStringShort(table_), "1,5 K");
    EXPECT_EQ(Coin(1234500.0).ToString(table_), "<sprite=0>1,234 M");
}

TEST(CoinLoadedTableTest, NoArgumentFormsReadTheLoadedAssetOrTheFallback) {
    // The test depends on no table being alive at this point. The fallback has no suffixes, so
    // even 1e7 reports index 0.
    ASSERT_EQ(Magnitudes::Instance(), nullptr);
    EXPECT_EQ(Coin(1500.5).ToStringShort(), "1500 ");
    EXPECT_EQ(Coin(1e7).ToStringMagnitude(), "0");
    {
        // The table becomes the loaded one while it exists. The inner block ends its life, after
        // which the fallback is back in use.
        const Magnitudes loaded({"", "K", "M"}, *engine::Culture::from_name("fr-FR"));
        EXPECT_EQ(Coin(1500.0).ToStringShort(), "1,5 K");
        EXPECT_EQ(Coin(1500.0).ToString(), "<sprite=0>1,5 K");
        EXPECT_EQ(Coin(2.5e6).ToStringValue(), "2500");
        EXPECT_EQ(Coin(2.5e6).ToStringMagnitude(), "2");
        // A unit follows the suffix, or the number itself when there is none.
        EXPECT_EQ(Coin(1500.0).ToStringShortWith("/sec"), "1,5 K/sec");
        // The space that normally follows the number is dropped when the suffix is empty.
        EXPECT_EQ(Coin(108.0).ToStringShortWith("/sec"), "108/sec");
    }
    EXPECT_EQ(Coin(1500.0).ToStringShort(), "1500 ");
}

class CoinAuthoredTableTest : public ::testing::Test {
protected:
    // Reads the suffixes shipped with the game. A failed load is reported, and a single empty
    // suffix takes its place so that the fixture can still be built.
    static std::vector<std::string> authored() {
        std::string error;
        auto suffixes = Magnitudes::load_suffixes(
            std::filesystem::path(FLORIMBO_ASSETS_DIR) / kMagnitudesFile, error);
        EXPECT_TRUE(suffixes.has_value()) << error;
        return suffixes.value_or(std::vector<std::string>{""});
    }

    Magnitudes table_{authored(), *engine::Culture::from_name("en-US")};
};

TEST_F(CoinAuthoredTableTest, EverySuffixIsReachable) {
    const auto& suffixes = table_.magnitudes();
    ASSERT_EQ(suffixes.size(), 103u);
    // The factor 2 keeps each value off an exact power of 1000, which would stay with the suffix
    // below. Index 102, the last, is covered by the next test.
    for (int i = 1; i <= 101; ++i) {
        const Coin value = 2.0 * std::pow(1000.0, i);
        EXPECT_EQ(value.ToStringShort(table_), "2 " + suffixes[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(CoinAuthoredTableTest, LargestFiniteDoubleTakesTheLastSuffix) {
    EXPECT_EQ(Coin(DBL_MAX).ToStringMagnitude(table_), "102");
    // Multiplying by 1000 first would overflow above DBL_MAX / 1000: those values still read as
    // a number.
    EXPECT_EQ(Coin(DBL_MAX).ToStringShort(table_), "179.769 dt");
    // The last suffix stands for 1000 to the power of 102, that is 1e306, so 1.79769e308 reads as
    // 179.769.
    EXPECT_EQ(Coin(DBL_MAX).ToStringValue(table_), "179769");
    // Just below the point where multiplying by 1000 overflows, so the ordinary path still
    // applies.
    EXPECT_EQ(Coin(1.5e305).ToStringShort(table_), "150 ds");
}

// The short form as it was first written (scaled through std::pow and the logarithm, the number
// through format_general): the faster one must match it character for character.
std::string FirstShortText(double value, const Magnitudes& table) {
    // Zero keeps index 0 and skips the logarithm, which would be minus infinity.
    long long raw = 0;
    if (value != 0.0) {
        // Rounding the logarithm up and taking one off keeps exact powers with the lower suffix:
        // 1e6 gives (6 - 1) / 3 = 1, while 1e6 + 1 gives (7 - 1) / 3 = 2. The saturating
        // conversion handles NaN and infinity, and the long long 1 keeps the subtraction from
        // overflowing.
        raw = (engine::saturating_int(std::ceil(std::log10(value))) - 1LL) / 3;
    }
    const long long last = static_cast<long long>(table.magnitudes().size()) - 1;
    // Small values give a negative index and are raised to 0; values beyond the table are capped
    // at its last entry. The table must hold at least one suffix.
    const int index = static_cast<int>(std::clamp(raw, 0LL, last));
    const double scale = index == 0 ? 1.0 : 1000.0;
    double scaled = value * scale / std::pow(1000.0, index);
    // Only a finite value whose product overflowed is recomputed, dividing by one power less in
    // place of multiplying by 1000. A true infinity is left as it is.
    if (std::isinf(scaled) && std::isfinite(value)) {
        scaled = value / std::pow(1000.0, index - 1);
    }
    return engine::format_general(std::nearbyint(scaled) / scale, table.culture()) + " " +
           table.magnitudes()[static_cast<std::size_t>(index)];
}

TEST_F(CoinAuthoredTableTest, TheShortFormIsTheFirstOneCharacterForCharacter) {
    std::vector<double> values{0.0, -0.0, kNaN, kInf, -kInf, DBL_MAX, -DBL_MAX, DBL_MIN, 1e-300};
    // Around every power of ten, and of a thousand's halves and odd thousandths.
    for (int exponent = -5; exponent <= 308; ++exponent) {
        for (const double mantissa : {1.0, 1.5, 2.5, 9.9995, 1.0005, 1.2345, 5.0e-4, 9.99949}) {
            const double value = mantissa * std::pow(10.0, exponent);
            // The neighbouring doubles on both sides are included because the suffix or the
            // rounding can change between two adjacent values. The negated value covers the path
            // without a suffix.
            for (const double near :
                 {value, std::nextafter(value, 0.0), std::nextafter(value, kInf), -value}) {
                values.push_back(near);
            }
        }
    }
    // Whole numbers of thousandths and their halves at each suffix, then values of any size.
    std::mt19937_64 random(7);
    // The fixed seed makes each run test the same values, so a failure can be repeated.
    for (int i = 0; i < 5000; ++i) {
        const int index = static_cast<int>(random() % 103);
        const auto thousandths = static_cast<double>(random() % 1000000);
        // Adding a half on even turns puts values at or near a rounding tie: 1234.5 thousandths at
        // index 2 is 1234500.
        values.push_back((thousandths + (i % 2 == 0 ? 0.5 : 0.0)) * std::pow(1000.0, index) /
                         1000.0);
        // Dropping 11 of 64 bits leaves 53, as many as a double holds exactly, so the fraction
        // lies from 0 up to but not including 1.
        const double fraction = static_cast<double>(random() >> 11) * 0x1.0p-53;
        // Exponents run from -5 to just under 315, so the largest draws overflow to infinity and
        // are compared as well.
        values.push_back(std::pow(10.0, fraction * 320.0 - 5.0));
        values.push_back(static_cast<double>(random() % 2000000000000000ULL));
    }
    for (const char* culture : {"en-US", "de-DE"}) {
        table_.set_culture(*engine::Culture::from_name(culture));
        // Built after the culture is set, so that it takes the same one. With only three suffixes,
        // most large values go through the cap.
        Magnitudes shortTable({"", "K", "M"}, table_.culture());
        for (const Magnitudes* table : {&table_, &shortTable}) {
            for (const double value : values) {
                // Stops at the first mismatch and prints the value in hexadecimal form, which
                // identifies the exact double.
                ASSERT_EQ(Coin(value).ToStringShort(*table), FirstShortText(value, *table))
                    << std::hexfloat << value << " in " << culture;
            }
        }
    }
}

} // namespace
