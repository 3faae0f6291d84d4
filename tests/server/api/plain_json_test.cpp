// The quick body reader must give exactly what the full parser gives, or give up.
#include "server/api/plain_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using backend_service::read_plain_json;
using nlohmann::json;

// The nesting limit handed to the reader. The refusal test builds its deepest body from it, with
// one bracket more.
constexpr int kDepth = 32;

TEST(PlainJson, ReadsWhatTheFullParserReads) {
    const std::vector<std::string> bodies = {
        "{}",
        "  { \"A\" : \"a\" }  ",
        R"({"Data": {"GoldManager+UserData": "{\"earned\":0,\"level\":1}"}, "Permission": "Public"})",
        R"({"Keys": ["A", "B", ""], "IfChangedFromDataVersion": 3})",
        R"({"n": -0, "m": 9223372036854775807, "u": 18446744073709551615, "neg": -9223372036854775808})",
        R"({"t": true, "f": false, "z": null, "e": [], "o": {}})",
        R"({"esc": "quote \" slash \\ \/ \b\f\n\r\t"})",
        R"({"A": 1, "A": 2})",
        R"([1, [2, [3]], {"x": [ ]}])",
        "\"text\"",
        "12",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        const auto quick = read_plain_json(body, kDepth);
        // Fatal, because the next lines read the value inside the optional.
        ASSERT_TRUE(quick.has_value());
        EXPECT_EQ(*quick, json::parse(body));
        // Comparing values is not enough, since json holds 1 and 1.0 equal; written out they
        // differ, as 1 and 1.0.
        EXPECT_EQ(quick->dump(), json::parse(body).dump()); // the same types, not just values
    }
}

TEST(PlainJson, GivesUpOnWhatItDoesNotReadAndOnEveryMistake) {
    // 33 arrays inside one another, well formed and refused for their depth alone.
    const std::string deep = std::string(kDepth + 1, '[') + std::string(kDepth + 1, ']');
    const std::vector<std::string> bodies = {
        "",
        " ",
        "{",
        "{\"A\": }",
        "{\"A\" \"a\"}",
        "{\"A\": \"a\",}",
        "[1,]",
        "{} x",
        "nul",
        "tru",
        "01",
        "-",
        "1.5",
        "1e3",
        "18446744073709551616",
        "-9223372036854775809",
        R"({"u": "\u00e9"})",
        "{\"raw\": \"\xc3\xa9\"}",
        "{\"ctl\": \"a\tb\"}",
        R"({"bad": "\x"})",
        deep,
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(read_plain_json(body, kDepth).has_value());
    }
}

} // namespace
