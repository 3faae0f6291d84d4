// The authored ad unit settings: the shipped file and the faults a file is refused for.
#include "game/store/ad_settings.h"

#include "game/assembly/game_assembly.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Checks the ad settings from two sides: Load on the file in the game's default assets folder, and
// Parse on small JSON values built in memory. The first needs both ids to be present without
// pinning their values, while the second pins the exact refusal text of several faults.
TEST(AdSettings, TheShippedSettingsLoad) {
    std::string error;
    const auto settings = AdSettings::Load(GameAssembly::default_assets_dir() / kAdsFile, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_FALSE(settings->publisherId.empty());
    EXPECT_FALSE(settings->videoAndroidId.empty());
}

TEST(AdSettings, EachFaultIsRefusedNamingFileFieldAndValue) {
    struct Case {
        json root;
        std::string error;
    };
    // The last row holds the number 12, not the string "12": digits of the wrong JSON type are
    // still refused, and the message then shows the value without quotes.
    const Case cases[] = {
        {json{{"publisherId", "12"}, {"videoAndroidId", "34"}}, ""},
        {json::array(), "ads.json: expected an object, got []"},
        {json{{"publisherId", "12"}}, "ads.json: videoAndroidId: missing field"},
        {json{{"publisherId", "12"}, {"videoAndroidId", "34"}, {"bannerId", "5"}},
         "ads.json: bannerId: unknown field"},
        {json{{"publisherId", ""}, {"videoAndroidId", "34"}},
         "ads.json: publisherId: expected a string of digits, got \"\""},
        {json{{"publisherId", "12"}, {"videoAndroidId", "3/4"}},
         "ads.json: videoAndroidId: expected a string of digits, got \"3/4\""},
        {json{{"publisherId", 12}, {"videoAndroidId", "34"}},
         "ads.json: publisherId: expected a string of digits, got 12"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto settings = AdSettings::Parse(engine::JsonFile("ads.json", c.root), error);
        EXPECT_EQ(error, c.error);
        if (c.error.empty()) {
            // The assertion leaves the test on an empty result, so the lines below never
            // dereference a missing value.
            ASSERT_TRUE(settings);
            EXPECT_EQ(settings->publisherId, "12");
            EXPECT_EQ(settings->videoAndroidId, "34");
        } else {
            EXPECT_FALSE(settings);
        }
    }
}

} // namespace
