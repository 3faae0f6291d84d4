// Table-driven command-line parsing.
#include "engine/cli/command_line.h"

#include <gtest/gtest.h>

namespace {

// Feeds argument lists to a parser with three options and checks the values, the error texts and
// the help layout. Parsing keeps option values as text; turning one into a number is a separate,
// later call with errors of its own, and both report through a string the caller owns. In the
// option table an empty second field marks a flag without a value, while a filled one names the
// value in errors and in the help. Options are looked up with their dashes.
engine::CommandLine make() {
    return engine::CommandLine("tool", "Does things.",
                               {{"--help", "", "show this help"},
                                {"--seconds", "S", "run for S seconds"},
                                {"--name", "NAME", "who"}});
}

TEST(CommandLine, ParsesFlagsAndValuesInBothForms) {
    auto line = make();
    std::string error;
    // The value of --seconds is the next argument, while --name carries its value after the equals
    // sign.
    ASSERT_TRUE(line.parse({"--help", "--seconds", "2.5", "--name=Ana"}, error)) << error;
    EXPECT_TRUE(line.has("--help"));
    EXPECT_EQ(line.value("--name"), "Ana");
    double seconds = 0;
    EXPECT_TRUE(line.number("--seconds", seconds, error));
    EXPECT_EQ(seconds, 2.5);
    EXPECT_FALSE(line.value("--missing"));
}

TEST(CommandLine, ErrorsNameTheArgument) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option --bogus"},
                                           {{"stray"}, "unexpected argument stray"},
                                           {{""}, "unexpected empty argument \"\""},
                                           {{"--seconds"}, "--seconds needs a value S"},
                                           {{"--help=1"}, "--help takes no value"}}) {
        auto line = make();
        std::string error;
        EXPECT_FALSE(line.parse(c.arguments, error));
        EXPECT_EQ(error, c.error);
    }
    auto line = make();
    std::string error;
    // Parsing accepts "2s" because it does not look at what the value means; number() then refuses
    // the whole text instead of reading the leading 2.
    ASSERT_TRUE(line.parse({"--seconds", "2s"}, error));
    double seconds = 0;
    EXPECT_FALSE(line.number("--seconds", seconds, error));
    EXPECT_EQ(error, "--seconds: \"2s\" is not a number");
}

TEST(CommandLine, ANumberInARangeSaysTheRangeAndLeavesAnAbsentOptionAlone) {
    struct Case {
        std::vector<std::string> arguments;
        bool whole;
        bool accepted;
        double value;
        std::string error;
    };
    // The two 0.5 rows differ in the whole flag alone: it decides both whether a fraction passes
    // and whether the message says "whole number". Text that is no number gets its own message,
    // without the range.
    for (const Case& c : std::vector<Case>{
             {{}, true, true, 7, ""},
             {{"--seconds", "3"}, true, true, 3, ""},
             {{"--seconds", "0.5"}, false, true, 0.5, ""},
             {{"--seconds", "0.5"},
              true,
              false,
              7,
              "--seconds takes a whole number from 0 to 1000000"},
             {{"--seconds", "2000000"},
              false,
              false,
              7,
              "--seconds takes a number from 0 to 1000000"},
             {{"--seconds", "-1"},
              true,
              false,
              7,
              "--seconds takes a whole number from 0 to 1000000"},
             {{"--seconds", "x"}, true, false, 7, "--seconds: \"x\" is not a number"}}) {
        auto line = make();
        std::string error;
        ASSERT_TRUE(line.parse(c.arguments, error)) << error;
        // 7 lies inside the range but is given by no row, so finding it afterwards shows that an
        // absent or refused option left the variable untouched.
        double value = 7;
        EXPECT_EQ(line.number_in("--seconds", 0, 1e6, c.whole, value, error), c.accepted);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLine, HelpListsEveryOptionAligned) {
    // The longest labels, "--seconds S" and "--name NAME", have 11 characters; descriptions start
    // two spaces after that, so "--help" is followed by 7 spaces.
    EXPECT_EQ(make().help(), "Usage: tool [options]\nDoes things.\n\nOptions:\n"
                             "  --help       show this help\n"
                             "  --seconds S  run for S seconds\n"
                             "  --name NAME  who\n");
}

} // namespace
