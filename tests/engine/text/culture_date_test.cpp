// The general date and time format of each culture, its lenient reader, ticks and UTC offsets.
#include "engine/text/culture_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using std::chrono::system_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;

const std::vector<std::string> kCultureNames{"",      "en-US", "en-GB", "es-ES", "de-DE",
                                             "fr-FR", "pt-PT", "pt-BR", "it-IT"};

// Dereferences the lookup without a check, so it may only be given names that Culture::from_name
// knows. A culture with an unknown name has to be built by hand, as the fallback test does.
Culture culture(const std::string& name) {
    return *Culture::from_name(name);
}

// Day 30 cannot be a month, which shows the order of day and month, and the one-digit hour shows
// whether hours are padded.
constexpr LocalDateTime kMorning{2026, 12, 30, 1, 6, 39};
// Day and month both have one digit, so the padding of dates shows, and hour 15 becomes 3 PM on a
// 12-hour dial.
constexpr LocalDateTime kAfternoon{2026, 7, 4, 15, 45, 7};
// With kNoon, the two hours a 12-hour dial writes as 12: hour 0 is 12 AM and hour 12 is 12 PM.
constexpr LocalDateTime kMidnight{2026, 1, 2, 0, 0, 0};
constexpr LocalDateTime kNoon{2026, 1, 2, 12, 0, 0};
// The last value that can be represented. The tick part counts 100 ns steps within the second, so
// it ends one below ten million.
constexpr LocalDateTime kLastTick{9999, 12, 31, 23, 59, 59, 9'999'999};

// Checks both directions with the same strings. The values have no sub-second part, so reading the
// text back must give the identical value.
TEST(GeneralDateTimeTest, EachCultureWritesItsPatternAndReadsItBack) {
    struct Case {
        std::string culture;
        const char* morning;
        const char* afternoon;
        const char* midnight;
        const char* noon;
    };
    const Case cases[] = {
        {"", "12/30/2026 01:06:39", "07/04/2026 15:45:07", "01/02/2026 00:00:00",
         "01/02/2026 12:00:00"},
        {"en-US", "12/30/2026 1:06:39 AM", "7/4/2026 3:45:07 PM", "1/2/2026 12:00:00 AM",
         "1/2/2026 12:00:00 PM"},
        {"en-GB", "30/12/2026 01:06:39", "04/07/2026 15:45:07", "02/01/2026 00:00:00",
         "02/01/2026 12:00:00"},
        {"es-ES", "30/12/2026 1:06:39", "04/07/2026 15:45:07", "02/01/2026 0:00:00",
         "02/01/2026 12:00:00"},
        {"de-DE", "30.12.2026 01:06:39", "04.07.2026 15:45:07", "02.01.2026 00:00:00",
         "02.01.2026 12:00:00"},
        {"fr-FR", "30/12/2026 01:06:39", "04/07/2026 15:45:07", "02/01/2026 00:00:00",
         "02/01/2026 12:00:00"},
        {"pt-PT", "30/12/2026 01:06:39", "04/07/2026 15:45:07", "02/01/2026 00:00:00",
         "02/01/2026 12:00:00"},
        {"pt-BR", "30/12/2026 01:06:39", "04/07/2026 15:45:07", "02/01/2026 00:00:00",
         "02/01/2026 12:00:00"},
        {"it-IT", "30/12/2026 01:06:39", "04/07/2026 15:45:07", "02/01/2026 00:00:00",
         "02/01/2026 12:00:00"},
    };
    for (const Case& c : cases) {
        // The qualified name is needed: the local variable hides the function from its own
        // initializer on, so a plain culture(...) would refer to the variable being declared.
        const Culture culture = engine::culture(c.culture);
        const std::pair<LocalDateTime, const char*> times[] = {{kMorning, c.morning},
                                                               {kAfternoon, c.afternoon},
                                                               {kMidnight, c.midnight},
                                                               {kNoon, c.noon}};
        for (const auto& [value, text] : times) {
            EXPECT_EQ(format_general_date_time(value, culture), text) << c.culture;
            EXPECT_EQ(parse_general_date_time(text, culture), value) << c.culture << ": " << text;
        }
    }
}

// Sub-second ticks are cut off, not rounded. Rounding would turn 01:06:39 into 01:06:40 here, and
// would push the last tick of year 9999 out of the range altogether.
TEST(GeneralDateTimeTest, DropsTheSubSecondPartAndFallsBackToInvariant) {
    LocalDateTime almost_next_second = kMorning;
    almost_next_second.tick = 9'999'999;
    EXPECT_EQ(format_general_date_time(almost_next_second, culture("de-DE")),
              "30.12.2026 01:06:39");
    EXPECT_EQ(format_general_date_time(kLastTick, culture("en-US")), "12/31/9999 11:59:59 PM");
    // The year is padded to four digits, and the time members left out of the initializer are
    // zero.
    EXPECT_EQ(format_general_date_time({1, 1, 1}, culture("")), "01/01/0001 00:00:00");

    // Built directly with a name that has no pattern of its own. Writing and reading must fall
    // back to the same pattern, or the text could not be read back.
    const Culture unknown{"xx-YY", ","};
    EXPECT_EQ(format_general_date_time(kMorning, unknown), "12/30/2026 01:06:39");
    EXPECT_EQ(parse_general_date_time("12/30/2026 01:06:39", unknown), kMorning);
}

// The reader takes spaces, tabs and line breaks around the text, runs of them between its parts,
// one or two digits where the pattern has either, and AM or PM in any case. The order of day and
// month and the separator stay those of the culture.
TEST(GeneralDateTimeTest, ReadsWhatAPlayerMightTypeInTheSameCulture) {
    struct Case {
        std::string culture;
        std::string text;
        LocalDateTime expected;
    };
    // The dates also reach the limits of the calendar: 29 February in 2024 and in 2000, which is a
    // leap year because 400 divides it, and the first and last day of the range.
    const Case cases[] = {
        {"en-US", "  12/30/2026 1:06:39 am  ", kMorning},
        {"en-US", "12/30/2026 01:06:39 Am", kMorning},
        {"en-US", "07/04/2026 03:45:07 pM", kAfternoon},
        {"en-US", "1/2/2026\t 12:00:00   AM", kMidnight},
        {"en-US", "01/02/2026 12:00:00 pm", kNoon},
        {"", "1/2/2026 3:4:5", {2026, 1, 2, 3, 4, 5}},
        {"en-GB", "\n30/12/2026 01:06:39\r\n", kMorning},
        {"en-GB", "4/7/2026 15:45:07", kAfternoon},
        {"es-ES", "30/12/2026 01:06:39", kMorning},
        {"de-DE", "2.1.2026 0:00:00", kMidnight},
        {"it-IT", "29/02/2024 23:59:59", {2024, 2, 29, 23, 59, 59}},
        {"pt-BR", "29/02/2000 00:00:00", {2000, 2, 29, 0, 0, 0}},
        {"fr-FR", "01/01/0001 00:00:00", {1, 1, 1, 0, 0, 0}},
        {"pt-PT", "31/12/9999 23:59:59", {9999, 12, 31, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_general_date_time(c.text, culture(c.culture)), c.expected)
            << c.culture << ": '" << c.text << "'";
    }
}

// Anything the reader cannot take whole gives nullopt, never a corrected date such as 2 March for
// 30 February. A wrong day and month order is noticed only when a number cannot be a month:
// 4/7/2026 is valid in both orders and means 4 July in en-GB but 7 April in en-US.
TEST(GeneralDateTimeTest, RefusesImpossibleValuesOtherOrdersAndStrayText) {
    const std::pair<std::string, std::string> cases[] = {
        {"en-GB", "30/02/2026 00:00:00"},     // Feb 30
        {"en-GB", "29/02/2026 00:00:00"},     // not a leap year
        {"en-GB", "29/02/1900 00:00:00"},     // century, not a leap year
        {"en-GB", "31/04/2026 00:00:00"},     // April has 30 days
        {"en-GB", "01/13/2026 00:00:00"},     // month 13
        {"", "00/10/2026 00:00:00"},          // month 0
        {"", "10/00/2026 00:00:00"},          // day 0
        {"", "01/01/0000 00:00:00"},          // year 0
        {"en-GB", "01/01/2026 24:00:00"},     // hour 24
        {"en-GB", "01/01/2026 23:60:00"},     // minute 60
        {"en-GB", "01/01/2026 23:59:60"},     // second 60
        {"en-US", "12/30/2026 13:06:39 PM"},  // 13 PM
        {"en-US", "12/30/2026 0:06:39 AM"},   // no hour 0 on a 12-hour dial
        {"en-US", "12/30/2026 1:06:39"},      // designator missing
        {"en-US", "12/30/2026 1:06:39 A"},    // designator cut short
        {"en-US", "12/30/2026 1:06:39 AMX"},  // trailing garbage
        {"en-US", "12/30/2026 1:06:39 AM x"}, // trailing garbage
        {"en-GB", "30/12/2026 01:06:39 PM"},  // designator in a 24-hour culture
        {"en-US", "30/12/2026 1:06:39 AM"},   // day-first date in a month-first culture
        {"en-GB", "12/30/2026 01:06:39"},     // month-first date in a day-first culture
        {"de-DE", "30/12/2026 01:06:39"},     // another culture's separator
        {"en-GB", "30.12.2026 01:06:39"},     // another culture's separator
        {"", "12/30/26 01:06:39"},            // two-digit year
        {"", "12/30/02026 01:06:39"},         // five-digit year
        {"", "123/30/2026 01:06:39"},         // three-digit month
        {"", "+1/30/2026 01:06:39"},          // sign
        {"", "12/30/2026"},                   // date only
        {"", "12/30/2026 01:06"},             // no seconds
        {"", "12/30/2026 01:06:39.5"},        // fraction
        {"", "12/30/2026T01:06:39"},          // no space between date and time
        {"", "12/30/2026 01:06:39 12/30/2026"},
        {"", ""},
        {"", "   "},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(parse_general_date_time(text, culture(name)), std::nullopt)
            << name << ": '" << text << "'";
    }
}

// Looks for combinations the tables do not list, over the full range from year 1 to 9999.
TEST(GeneralDateTimeTest, RandomDateTimesRoundTripThroughEveryCulture) {
    const std::int64_t last_tick = to_ticks(kLastTick);
    // The seed is fixed, and the standard defines this generator's output, so a failure comes back
    // with the same values on the next run.
    std::mt19937_64 generator(20261230);
    for (int i = 0; i < 300; ++i) {
        // The remainder by last_tick + 1 covers 0 to last_tick inclusive. It is taken unsigned
        // because the generator yields 64-bit values that a signed type could not all hold.
        const std::int64_t ticks =
            static_cast<std::int64_t>(generator() % static_cast<std::uint64_t>(last_tick + 1));
        // The dereference relies on the ticks being in range, which the remainder above ensures.
        LocalDateTime value = *local_date_time_from_ticks(ticks);
        value.tick = 0; // the text keeps whole seconds only
        for (const std::string& name : kCultureNames) {
            const std::string text = format_general_date_time(value, culture(name));
            EXPECT_EQ(parse_general_date_time(text, culture(name)), value)
                << name << ": '" << text << "'";
        }
    }
}

// A tick is 100 ns, and tick 0 is the first moment of year 1. The valid range ends at the last
// tick of year 9999, and one step outside either end gives nullopt.
TEST(TicksTest, CountFromYearOneAndMatchKnownInstants) {
    EXPECT_EQ(to_ticks(LocalDateTime{}), 0);
    EXPECT_EQ(local_date_time_from_ticks(0), LocalDateTime{});
    EXPECT_EQ(local_date_time_from_ticks(to_ticks(kLastTick)), kLastTick);
    EXPECT_EQ(local_date_time_from_ticks(-1), std::nullopt);
    EXPECT_EQ(local_date_time_from_ticks(to_ticks(kLastTick) + 1), std::nullopt);

    const system_clock::time_point unix_epoch{};
    const system_clock::time_point morning = sys_days{2026y / 12 / 30} + 1h + 6min + 39s;
    EXPECT_EQ(to_ticks(unix_epoch), 621'355'968'000'000'000);
    // 30 December 2026 is 739,979 days after the start of year 1, at 864,000,000,000 ticks a day,
    // and 01:06:39 adds 3,999 seconds of ten million ticks each.
    EXPECT_EQ(to_ticks(morning), 639'341'895'990'000'000);
    EXPECT_EQ(to_ticks(kMorning), to_ticks(morning)); // a UTC wall clock counts the same
    EXPECT_EQ(system_time_from_ticks(639'341'895'990'000'000), morning);

    // Parts of a tick round down, before the epoch too.
    EXPECT_EQ(to_ticks(unix_epoch + 250ns), 621'355'968'000'000'002);
    // Half a tick before the epoch belongs to the tick before it. Plain integer division would cut
    // towards zero and return the epoch's own tick.
    EXPECT_EQ(to_ticks(unix_epoch - 50ns), 621'355'967'999'999'999);
    // Year one is far outside what the nanosecond system clock can hold.
    EXPECT_EQ(system_time_from_ticks(0), std::nullopt);
    // The other end fails as well: 64-bit nanoseconds from 1970 reach only to the year 2262.
    EXPECT_EQ(system_time_from_ticks(to_ticks(kLastTick)), std::nullopt);
}

// Two loops, because the two conversions cover different ranges: calendar values span all ticks,
// while time points span only what the system clock can hold.
TEST(TicksTest, RoundTripThroughValuesAndTimePoints) {
    const std::int64_t last_tick = to_ticks(kLastTick);
    std::mt19937_64 generator(7);
    for (int i = 0; i < 300; ++i) {
        const std::int64_t ticks =
            static_cast<std::int64_t>(generator() % static_cast<std::uint64_t>(last_tick + 1));
        const auto value = local_date_time_from_ticks(ticks);
        // Stops before the dereferences below if a tick in range was refused.
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(is_valid(*value));
        EXPECT_EQ(to_ticks(*value), ticks);
    }
    // Time points within the clock's range: ticks are 100 ns, so whole ticks survive.
    for (int i = 0; i < 300; ++i) {
        // The shift leaves 63 bits, so the number is never negative and fits the signed type.
        // Dividing and multiplying by 100 then cuts it to whole ticks, and another draw picks the
        // side of the epoch.
        const auto since_epoch =
            std::chrono::nanoseconds(static_cast<std::int64_t>(generator() >> 1) / 100 * 100 *
                                     ((generator() & 1) != 0 ? 1 : -1));
        // Compiles only where the system clock counts in nanoseconds or finer, since a coarser
        // clock would not take this duration without a cast.
        const system_clock::time_point instant{since_epoch};
        EXPECT_EQ(system_time_from_ticks(to_ticks(instant)), instant);
    }
}

// The offset is added to UTC to get the wall clock and subtracted on the way back. The cases carry
// over the end of a day, a year and a leap February in both directions.
TEST(UtcOffsetTest, LocalWallClockFollowsTheOffsetAcrossDayAndYearEnds) {
    struct Case {
        system_clock::time_point utc;
        std::chrono::minutes offset;
        LocalDateTime local;
    };
    const system_clock::time_point morning = sys_days{2026y / 12 / 30} + 1h + 6min + 39s;
    const system_clock::time_point late = sys_days{2026y / 12 / 31} + 23h + 30min;
    // For example, 23:30 on 31 December plus 60 minutes is 00:30 on 1 January 2027, and 00:30 on 1
    // March 2024 minus 60 minutes is 23:30 on 29 February. The last case has 1,234,567 ns, which
    // is 12,345 whole ticks and a rest that is dropped.
    const Case cases[] = {
        {morning, 0min, kMorning},
        {morning, 60min, {2026, 12, 30, 2, 6, 39}},
        {morning, 330min, {2026, 12, 30, 6, 36, 39}},
        {morning, -300min, {2026, 12, 29, 20, 6, 39}},
        {late, 60min, {2027, 1, 1, 0, 30, 0}},
        {sys_days{2024y / 3 / 1} + 30min, -60min, {2024, 2, 29, 23, 30, 0}},
        {system_clock::time_point{} - 1s, 0min, {1969, 12, 31, 23, 59, 59}},
        {morning + 1234567ns, 0min, {2026, 12, 30, 1, 6, 39, 12345}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_local_date_time(c.utc, c.offset), c.local) << c.offset.count();
        // Back to UTC loses only what is finer than a tick.
        const system_clock::time_point whole_ticks{
            std::chrono::floor<Ticks>(c.utc.time_since_epoch())};
        // Compared with the instant floored to a tick, since the last case could not return its
        // remaining 67 ns.
        EXPECT_EQ(to_system_time(c.local, c.offset), whole_ticks) << c.offset.count();
    }
    // A date that does not exist is refused here too, instead of rolling over into March.
    EXPECT_EQ(to_system_time({2026, 2, 30}, 0min), std::nullopt);
    // The date itself is valid, but it lies beyond what the nanosecond system clock can hold.
    EXPECT_EQ(to_system_time({9999, 1, 1}, 0min), std::nullopt);
}

} // namespace
} // namespace engine
