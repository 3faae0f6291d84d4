// Reading the plant pictures from an items file, the canonical text the cache hashes, and the
// colour texts.
#include "platform/art/color.h"
#include "platform/art/plant_picture.h"
#include "tests/art/art_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using art_testing::shipped_plants;
using testing_support::TempDir;

// The order of the list carries meaning: sprout stands at the front, mythic at the back, and index
// 6 is read as lavender, so moving a plant in the items file breaks these checks.
TEST(PlantPictures, TheShippedFileHasFiftyPlantsFromSproutToMythic) {
    const auto& plants = shipped_plants();
    // A wrong count ends the test here, because front(), back() and plants[6] are undefined on a
    // list that is too short.
    ASSERT_EQ(plants.size(), 50u);
    EXPECT_EQ(plants.front().family, "sprout");
    EXPECT_EQ(plants.back().family, "mythic");
    EXPECT_EQ(plants.back().glow, 1.0f);
    EXPECT_EQ(plants[6].petalShape, "tube"); // lavender
}

TEST(PlantPictures, AFaultyFileIsRefusedWithItsPlaceAndReason) {
    // This baseline is valid, and each faulty picture below differs from it in one field, so the
    // reported place can only come from that field. The end of the test reads it unchanged to show
    // it is accepted.
    const std::string good =
        R"({"family": "sprout", "stem": 0.2, "leaves": 2, "leafShape": "round", "petals": 0,
            "petalShape": "round", "fruits": 0, "pot": "classic", "stemColor": "#6DAA3C",
            "leafColor": "#8CD150", "petalColor": "#FFFFFF", "centerColor": "#F4D35E",
            "fruitColor": "#E4572E", "potColor": "#C8693A", "glow": 0.0})";
    // Cuts from the field's opening quote through the next comma: for pot that removes "pot":
    // "classic", and nothing else. The quotes in the search keep pot from matching potColor. It
    // suits a field followed by a comma, so not glow, the last one.
    const auto without = [&](const std::string& field) {
        std::string text = good;
        const std::size_t at = text.find("\"" + field + "\"");
        const std::size_t end = text.find(',', at);
        return text.erase(at, end - at + 1);
    };
    struct Case {
        std::string content;
        std::string message;
    };
    // The replace counts must equal the length of the text they swap out: 11 for "leaves": 2 and 9
    // for "classic" with its quotes. A wrong count would break the JSON and give a different
    // message.
    const Case cases[] = {
        {"{", "not a JSON document"},
        {"[]", "items: missing or not an array"},
        {R"({"items": {}})", "items: missing or not an array"},
        {R"({"items": [{"name": "x"}]})", "items[0].picture: missing"},
        {R"({"items": [{"picture": 3}]})", "items[0].picture: not an object"},
        {R"({"items": [{"picture": )" + good + R"(}, {"picture": )" + without("pot") + "}]}",
         "items[1].picture.pot: missing"},
        {R"({"items": [{"picture": )" +
             std::string(good).replace(good.find("\"leaves\": 2"), 11, "\"leaves\": \"2\"") + "}]}",
         "items[0].picture.leaves: not a whole number"},
        {R"({"items": [{"picture": )" + std::string(good).replace(good.find("0.2"), 3, "true") +
             "}]}",
         "items[0].picture.stem: not a number"},
        {R"({"items": [{"picture": )" +
             std::string(good).replace(good.find("\"classic\""), 9, "7") + "}]}",
         "items[0].picture.pot: not a text"},
    };
    TempDir scratch{"art"};
    const std::filesystem::path file = scratch.path() / "items.json";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the read. Truncating drops the previous case's content.
        std::ofstream(file, std::ios::trunc) << c.content;
        std::string error;
        EXPECT_FALSE(art::read_plant_pictures(file, error).has_value()) << c.content;
        // The message starts with the path written with forward slashes, then gives the place in
        // the JSON and the reason.
        EXPECT_EQ(error, file.generic_string() + ": " + c.message) << c.content;
    }
    std::string error;
    EXPECT_FALSE(art::read_plant_pictures(scratch.path() / "none.json", error).has_value());
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    std::ofstream(file, std::ios::trunc) << R"({"items": [{"picture": )" + good + "}]}";
    const auto one = art::read_plant_pictures(file, error);
    ASSERT_TRUE(one.has_value()) << error;
    EXPECT_EQ(one->size(), 1u);
    EXPECT_EQ(one->front().family, "sprout");
    EXPECT_FLOAT_EQ(one->front().stem, 0.2f);
    EXPECT_EQ(one->front().leaves, 2);
    EXPECT_EQ(one->front().potColor, "#C8693A");
}

// Equal pictures must give equal text, since the cache hashes it, and a changed field must give
// different text.
TEST(PlantPictures, TheDescriptionChangesWithEveryField) {
    const art::PlantPicture base;
    const std::string plain = art::describe(base);
    EXPECT_EQ(art::describe(art::PlantPicture{}), plain);
    art::PlantPicture p = base;
    // With six digits after the point this value would print as 0.300000, just like 0.3, so floats
    // need more digits in the description.
    p.glow = 0.3000001f;
    EXPECT_NE(art::describe(p), plain) << "a small change of a float is lost";
    // Starting again from base leaves the colour as the only difference.
    p = base;
    p.fruitColor = "#E4572F";
    EXPECT_NE(art::describe(p), plain);
}

TEST(Colors, ParsedFromHashAndSixHexDigits) {
    const auto red = art::parse_color("#FF8000");
    ASSERT_TRUE(red.has_value());
    EXPECT_DOUBLE_EQ(red->r, 1.0);
    // The middle pair 80 is 128 in decimal, and a channel is its value divided by 255, about
    // 0.502.
    EXPECT_NEAR(red->g, 128 / 255.0, 1e-12);
    EXPECT_DOUBLE_EQ(red->b, 0.0);
    EXPECT_TRUE(art::parse_color("#abcdef").has_value());
    // The last two texts have the right length and a leading hash, so only a check of each digit
    // can refuse them. The others lack the hash or have too few or too many digits.
    for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF80000", "#GG8000", "#FF 800"}) {
        EXPECT_FALSE(art::parse_color(bad).has_value()) << bad;
    }
    // A colour name does not parse, so the fallback is returned, and its blue channel is full.
    EXPECT_DOUBLE_EQ(art::color_or("green", art::hex(0x0000FF)).b, 1.0);
}

} // namespace
