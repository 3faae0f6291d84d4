// Culture look-up by name and from locale variables, and the general number format.
#include "engine/text/culture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>

namespace engine {
namespace {

// Checks culture look-up and number formatting through tables of inputs and expected results. A
// culture pairs a name with a decimal separator, and it is found either by exact name or from
// locale variables read through a callback. The two look-ups differ on a miss: the name look-up
// returns an empty optional, while the environment look-up falls back to some culture. The
// formatting tests then pass a found culture to format_general, which takes the separator from it.
TEST(CultureTest, KnownNamesCarryTheirDecimalSeparator) {
    const std::map<std::string, std::string> separators{
        {"", "."},      {"en-US", "."}, {"en-GB", "."}, {"es-ES", ","}, {"de-DE", ","},
        {"fr-FR", ","}, {"pt-PT", ","}, {"pt-BR", ","}, {"it-IT", ","}};
    for (const auto& [name, separator] : separators) {
        const auto culture = Culture::from_name(name);
        ASSERT_TRUE(culture.has_value()) << name;
        EXPECT_EQ(culture->name, name);
        EXPECT_EQ(culture->decimal_separator, separator) << name;
    }
    EXPECT_EQ(Culture::from_name(""), Culture::invariant());
    // Case is ignored in the look-up, but the result carries the table's own spelling.
    EXPECT_EQ(Culture::from_name("DE-de")->name, "de-DE");
    EXPECT_FALSE(Culture::from_name("xx-YY").has_value());
    // A language without a region is refused here, though from_environment turns "pt" into pt-PT.
    EXPECT_FALSE(Culture::from_name("de").has_value());
}

TEST(CultureTest, EnvironmentFollowsPosixPrecedenceAndFallbacks) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::string expected;
    };
    // The order is LC_ALL, LC_NUMERIC, LANG, and the first non-empty one decides alone:
    // LC_ALL=POSIX gives the invariant culture even with LANG=de_DE.
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de-DE"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "de_DE"}, {"LANG", "en_GB"}}, "fr-FR"},
        {{{"LC_NUMERIC", "pt_BR.UTF-8"}, {"LANG", "en_GB"}}, "pt-BR"},
        {{{"LC_ALL", ""}, {"LANG", "it_IT@euro"}}, "it-IT"}, // empty counts as unset
        {{{"LANG", "es_MX.UTF-8"}}, "es-ES"},                // known language, other region
        {{{"LANG", "pt"}}, "pt-PT"},
        {{{"LANG", "C"}}, ""},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, ""},
        {{{"LANG", "ja_JP.UTF-8"}}, "en-US"}, // unknown language
        {{}, "en-US"},                        // nothing set
    };
    for (const Case& c : cases) {
        // Null means unset, as with getenv. The pointer stays good because the map outlives the
        // call.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(Culture::from_environment(lookup).name, c.expected)
            << "LANG=" << (c.variables.contains("LANG") ? c.variables.at("LANG") : "(unset)");
    }
}

TEST(FormatGeneralTest, WritesUpToFifteenSignificantDigits) {
    const Culture en = *Culture::from_name("en-US");
    // Rounding to 15 digits hides binary noise: 0.1 + 0.2 is really 0.30000000000000004. Exponent
    // form starts at 1E+15, which would need 16 digits, and below 0.0001; its exponent has a sign
    // and at least two digits.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-1.5, "-1.5"},
        {1000.0, "1000"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {1.25e-7, "1.25E-07"},
        {1e300, "1E+300"},
        {DBL_MAX, "1.79769313486232E+308"},
        {-4.94065645841247e-324, "-4.94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(format_general(value, en), expected) << expected;
    }
}

TEST(FormatGeneralTest, UsesTheCultureSeparatorIncludingInExponentForm) {
    const Culture de = *Culture::from_name("de-DE");
    EXPECT_EQ(format_general(1.5, de), "1,5");
    EXPECT_EQ(format_general(1000.0, de), "1000");
    EXPECT_EQ(format_general(1.25e20, de), "1,25E+20");
    EXPECT_EQ(format_general(1.5, Culture::invariant()), "1.5");
}

} // namespace
} // namespace engine
