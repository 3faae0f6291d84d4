// The device services: the headless device's screen, captures and shares, saving a capture into
// the cache folder, where that folder is, and how the engine hands the device out.
#include "engine/device/device_services.h"

#include "engine/device/device_services_headless.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so every test works with its own folder object.
class ScreenServicesTest : public ::testing::Test {
protected:
    testing_support::TempDir dir_{"screen-services"};
};

TEST_F(ScreenServicesTest, TheHeadlessScreenIsPortraitAndSafeEverywhereUntilSet) {
    HeadlessDeviceServices device;
    // full() makes the safe area the whole screen, which is also the headless default.
    EXPECT_EQ(device.screen(), ScreenMetrics::full(1080, 1920));
    const ScreenMetrics notched{1170, 2532, ScreenRect{0, 102, 1170, 2342}};
    device.set_screen(notched);
    EXPECT_EQ(device.screen(), notched);
    EXPECT_NEAR(notched.aspect(), 0.4621, 1e-4);
    // A height of zero gives an aspect of 0 instead of a division by zero.
    EXPECT_EQ(ScreenMetrics::full(10, 0).aspect(), 0.0);
}

// Follows a capture from the device's screen, through the encoder, into a file, and checks each
// stage: the returned path, the recorded capture and the bytes on disk.
TEST_F(ScreenServicesTest, ASavedCaptureIsAPngOfTheScreenInTheCacheFolder) {
    HeadlessDeviceServices device;
    device.set_screen(ScreenMetrics::full(40, 30));
    // Neither of these two levels has been made yet, so saving has to create both.
    device.set_cache_folder(dir_ / "nested" / "cache");
    std::string error;
    const auto file = save_screen_capture(device, "shared img.png", error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_EQ(*file, dir_ / "nested" / "cache" / "shared img.png");
    ASSERT_EQ(device.captures().size(), 1u);
    EXPECT_EQ(device.captures()[0], ScreenMetrics::full(40, 30));

    std::ifstream in(*file, std::ios::binary);
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
    // The headless device has no real picture; its capture is one flat colour at the size of the
    // screen, so the expected file can be built here from the same constants.
    EXPECT_EQ(written, encode_png(RgbImage::filled(40, 30, HeadlessDeviceServices::kCaptureRed,
                                                   HeadlessDeviceServices::kCaptureGreen,
                                                   HeadlessDeviceServices::kCaptureBlue)));
}

TEST_F(ScreenServicesTest, ACacheFolderThatCannotBeMadeIsReported) {
    // A plain file stands where a parent folder is needed, which makes creating the cache folder
    // fail.
    std::ofstream(dir_ / "file") << "in the way";
    HeadlessDeviceServices device;
    device.set_cache_folder(dir_ / "file" / "cache");
    std::string error;
    EXPECT_FALSE(save_screen_capture(device, "shot.png", error).has_value());
    // Only the start is compared, because the rest of the message is the reason for the failure
    // and may differ between systems.
    EXPECT_TRUE(error.starts_with((dir_ / "file" / "cache").generic_string() +
                                  ": cannot create the cache folder: "))
        << error;
    // The folder is made before the screen is captured, so a failure there leaves no capture
    // behind.
    EXPECT_TRUE(device.captures().empty());
}

TEST_F(ScreenServicesTest, SharesAreRecordedInOrder) {
    HeadlessDeviceServices device;
    device.share({dir_ / "shared img.png", "Florimbo", ""});
    device.share({dir_ / "other.png", "Other", "Look"});
    // Comparing whole vectors checks the order and every field, including the empty text of the
    // first share.
    EXPECT_EQ(device.shares(), (std::vector<ShareRequest>{{dir_ / "shared img.png", "Florimbo", ""},
                                                          {dir_ / "other.png", "Other", "Look"}}));
}

TEST_F(ScreenServicesTest, TheCacheFolderFollowsTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::filesystem::path expected;
    };
    // An empty XDG_CACHE_HOME counts as unset and falls back to .cache under HOME; with neither
    // variable the folder is relative to the working directory.
    const Case cases[] = {
        {{{"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/p"}}, "/x/cache/florimbo"},
        {{{"XDG_CACHE_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.cache/florimbo"},
        {{}, "florimbo-cache"},
    };
    for (const Case& c : cases) {
        // Gives null for a missing variable but an empty string for one set to nothing, so the two
        // cases stay distinct for the function under test.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found != c.environment.end() ? found->second.c_str() : nullptr;
        };
        EXPECT_EQ(default_cache_folder("florimbo", lookup), c.expected);
    }
}

// Addresses are compared, so the engine must hand out the very object it was given and not an
// equal one.
TEST_F(ScreenServicesTest, TheEngineHandsOutTheHeadlessDeviceUnlessAnotherIsSet) {
    testing_support::TestEngine t;
    EXPECT_EQ(&t.engine.device(), &t.engine.headless_device());
    HeadlessDeviceServices other;
    t.engine.set_device(&other);
    EXPECT_EQ(&t.engine.device(), &other);
    // Null restores the built-in device. It also makes the engine let go of the local one, which
    // is destroyed before the engine when the test ends.
    t.engine.set_device(nullptr);
    EXPECT_EQ(&t.engine.device(), &t.engine.headless_device());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsPagesWithoutBlanksReachABrowser) {
    // The scheme is matched without regard to case and something must follow the "//". A newline
    // counts as a blank just as a space does, and text with no scheme, or another one, is refused.
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"https://florimbo.example.com/privacy", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.velmora.florimbo", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_web_address(c.url), c.web) << c.url;
    }
}

// The build's version is the default, and a version set on the device takes its place.
TEST(ApplicationVersion, TheHeadlessDeviceReportsTheBuildUnlessSet) {
    HeadlessDeviceServices device;
    EXPECT_EQ(device.application_version(), build_version());
    EXPECT_FALSE(build_version().empty());
    device.set_application_version("2.3.4");
    EXPECT_EQ(device.application_version(), "2.3.4");
}

} // namespace
} // namespace engine
