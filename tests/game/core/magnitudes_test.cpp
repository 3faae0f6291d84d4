// The suffix table asset: its look-up while loaded, and validation of the authored file.
#include "game/core/magnitudes.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// The look-up must move on when the first table goes: to another one still loaded if there is one,
// otherwise to null.
TEST(MagnitudesTest, InstanceIsTheFirstLoadedTableWhileItLives) {
    ASSERT_EQ(Magnitudes::Instance(), nullptr);
    // Held by pointer so that it can be destroyed while the second table is still alive.
    auto first = std::make_unique<Magnitudes>(std::vector<std::string>{"", "K"});
    {
        const Magnitudes second({"", "k"});
        EXPECT_EQ(Magnitudes::Instance(), first.get());
        first.reset();
        EXPECT_EQ(Magnitudes::Instance(), &second);
    }
    EXPECT_EQ(Magnitudes::Instance(), nullptr);
}

TEST(MagnitudesTest, AlwaysHasAPlainEntryAndAnInvariantDefaultCulture) {
    // An empty list is filled up with the plain entry "", so index 0 exists even for a table
    // without suffixes.
    const Magnitudes empty({});
    EXPECT_EQ(empty.magnitudes(), std::vector<std::string>{""});
    EXPECT_EQ(empty.culture(), engine::Culture::invariant());
}

TEST(MagnitudesLoadTest, AuthoredTableCoversEveryFiniteDouble) {
    std::string error;
    const auto suffixes = Magnitudes::load_suffixes(
        std::filesystem::path(FLORIMBO_ASSETS_DIR) / kMagnitudesFile, error);
    ASSERT_TRUE(suffixes.has_value()) << error;
    // One plain entry and four short suffixes fill indexes 0 to 4. The two-letter ones start at 5
    // with 26 per first letter, so "ba" is 5 + 26 = 31, "da" is 83 and "dt" is 83 + 19 = 102, the
    // last of 103. With a factor of 1000 per entry, index 102 stands for 1e306, and the largest
    // double, about 1.8e308, is below 1000 of those.
    ASSERT_EQ(suffixes->size(), 103u);
    EXPECT_EQ((*suffixes)[0], "");
    EXPECT_EQ((*suffixes)[4], "T");
    EXPECT_EQ((*suffixes)[5], "aa");
    EXPECT_EQ((*suffixes)[31], "ba");
    EXPECT_EQ(suffixes->back(), "dt");
}

TEST(MagnitudesLoadTest, ReportsFileFieldIndexAndValue) {
    // Used merely as the label at the front of the messages; the JSON is parsed from the texts
    // below, not read from this path.
    const std::string file = "assets/content/magnitudes.json";
    const std::pair<const char*, std::string> cases[] = {
        {R"(["", "K"])", file + R"(: expected an object, got ["","K"])"},
        {R"({})", file + ": magnitudes: missing field"},
        {R"({"magnitudes": ["", "K"], "suffixes": []})", file + ": suffixes: unknown field"},
        {R"({"magnitudes": "K"})",
         file + R"(: magnitudes: expected a non-empty array of strings, got "K")"},
        {R"({"magnitudes": []})",
         file + ": magnitudes: expected a non-empty array of strings, got []"},
        {R"({"magnitudes": ["", "K", "M", 12]})",
         file + ": magnitudes[3]: expected a string, got 12"},
        {R"({"magnitudes": ["K", "M"]})",
         file + R"(: magnitudes[0]: expected "" (plain values have no suffix), got "K")"},
        {R"({"magnitudes": ["", "K", "M", "K"]})",
         file + R"(: magnitudes[3]: duplicate of magnitudes[1], "K")"},
        {R"({"magnitudes": ["", "K", ""]})",
         file + R"(: magnitudes[2]: duplicate of magnitudes[0], "")"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(Magnitudes::parse_suffixes(engine::JsonFile(file, json::parse(text)), error))
            << text;
        // The whole message is compared, so a change in wording, index base or value formatting
        // fails here. A second "" is reported as a duplicate of index 0, not as a wrong plain
        // entry.
        EXPECT_EQ(error, expected);
    }
}

TEST(MagnitudesLoadTest, AcceptsTheSmallestTableAndPassesReadErrorsOn) {
    std::string error;
    // A table with just the plain entry is valid; the list must not be empty, but it needs no real
    // suffix.
    const auto plain = Magnitudes::parse_suffixes(
        engine::JsonFile("m.json", json::parse(R"({"magnitudes": [""]})")), error);
    ASSERT_TRUE(plain.has_value()) << error;
    EXPECT_EQ(*plain, std::vector<std::string>{""});

    EXPECT_FALSE(Magnitudes::load_suffixes("no/such/magnitudes.json", error).has_value());
    // Only the start is compared, so text after the reason may differ.
    EXPECT_TRUE(error.starts_with("no/such/magnitudes.json: cannot read file")) << error;
}

} // namespace
