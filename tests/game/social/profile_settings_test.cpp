// The authored profile addresses: only a secure web address for the policy and a package name
// for the store id get through, since the policy goes straight to the device's handler.
#include "game/social/profile_settings.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Runs authored profile records through ProfileSettings::Parse and checks both halves of its
// answer: the error text and whether settings came back. A table holds one accepted record and the
// refusals for its two fields, and a last record adds a field the parser does not know. The
// records are built in memory as a JsonFile named profile.json, and that name opens every expected
// message.
TEST(ProfileSettings, EachFaultIsRefusedNamingFieldAndValue) {
    struct Case {
        std::string policy;
        std::string storeId;
        std::string error;
    };
    const Case cases[] = {
        {"https://florimbo.test/privacy?lang=en", "com.test.florimbo_2", ""},
        {"http://florimbo.test/privacy", "com.test",
         R"(profile.json: privacyPolicy: expected an https address, got "http://florimbo.test/privacy")"},
        {"file:///etc/passwd", "com.test",
         R"(profile.json: privacyPolicy: expected an https address, got "file:///etc/passwd")"},
        {"https://", "com.test",
         R"(profile.json: privacyPolicy: expected an https address, got "https://")"},
        {"https://a.test/ --flag", "com.test",
         R"(profile.json: privacyPolicy: expected an https address, got "https://a.test/ --flag")"},
        {"https://a.test", "com.test/../x",
         R"(profile.json: androidId: expected a package name, got "com.test/../x")"},
        {"https://a.test", ".com",
         R"(profile.json: androidId: expected a package name, got ".com")"},
        {"https://a.test", "", R"(profile.json: androidId: expected a package name, got "")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy + " " + c.storeId);
        std::string error;
        const auto settings = ProfileSettings::Parse(
            engine::JsonFile("profile.json",
                             json{{"privacyPolicy", c.policy}, {"androidId", c.storeId}}),
            error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(settings.has_value(), c.error.empty());
    }
    std::string error;
    EXPECT_FALSE(ProfileSettings::Parse(
        engine::JsonFile(
            "profile.json",
            json{{"privacyPolicy", "https://a.test"}, {"androidId", "a"}, {"iOSId", "1"}}),
        error));
    // An unknown field is reported by name alone, without the quoted value that the other messages
    // carry.
    EXPECT_EQ(error, "profile.json: iOSId: unknown field");
}

} // namespace
