// Sharing a screenshot: the objects hidden and the logo shown for the capture only, the capture
// taken at the end of the frame and written as "shared img.png" in the cache folder, then the
// share sheet opened with that file and the subject; a capture that cannot be written shares
// nothing.
#include "game/ui/share_native.h"

#include "engine/device/device_services.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A device that notes what the screen showed at the moment of each capture.
class WatchedDevice final : public engine::DeviceServices {
public:
    // Must be set before the first capture, since calling an empty std::function throws; the
    // fixture sets it once its nodes exist.
    std::function<std::string()> describe_screen;
    std::vector<std::string> captured;
    std::vector<engine::ShareRequest> shared;
    std::filesystem::path folder;

    engine::ScreenMetrics screen() const override { return engine::ScreenMetrics::full(8, 6); }
    // The state of the screen is noted before the image is returned, so it is the state during the
    // capture and not after the objects are restored. The plain image has known pixels, which lets
    // a test encode it again and compare the file.
    engine::RgbImage capture_screen() override {
        captured.push_back(describe_screen());
        return engine::RgbImage::filled(8, 6, 10, 20, 30);
    }
    std::filesystem::path cache_folder() const override { return folder; }
    void share(const engine::ShareRequest& request) override { shared.push_back(request); }
    bool open_url(std::string_view /*url*/) override { return false; }
    std::string application_version() const override { return "1.0"; }
};

// Members are destroyed in reverse order, so the device goes before the engine that points to it;
// the destructor has to detach it first.
struct ShareNativeTest : ::testing::Test {
    testing_support::TempDir scratch{"share-native"};
    testing_support::TestEngine t;
    WatchedDevice device;
    engine::Node* hud = nullptr;
    engine::Node* buttons = nullptr;
    engine::Node* hiddenAlready = nullptr;
    engine::Node* logo = nullptr;
    ShareNative* share = nullptr;

    ShareNativeTest() {
        device.folder = scratch / "cache"; // made by the first screenshot
        t.engine.set_device(&device);
        engine::Node& root = t.scene().create_node("Game");
        hud = &root.create_child("Hud");
        buttons = &root.create_child("Buttons");
        hiddenAlready = &root.create_child("Tutorial");
        // Listed among the objects to hide although it is hidden already: sharing must remember
        // which objects were active, because activating the whole list afterwards would reveal
        // this one.
        hiddenAlready->set_active(false);
        logo = &root.create_child("Logo");
        logo->set_active(false);
        share = &root.create_child("ShareButton").add_component<ShareNative>();
        share->objectsHide = {hud, buttons, hiddenAlready};
        share->gameLogo = logo;
        device.describe_screen = [this] { return Describe(); };
    }
    ~ShareNativeTest() override {
        // The scene is unloaded while the device is still attached, and the engine lets go of the
        // device before that member is destroyed.
        t.engine.scenes().unload_everything();
        t.engine.set_device(nullptr);
    }
    // Reads each node's own active flag and joins the names in a fixed order, so the assembled
    // state is "Hud Buttons" and the state for a capture is "Logo".
    std::string Describe() const {
        std::string shown;
        for (const engine::Node* node : {hud, buttons, hiddenAlready, logo}) {
            if (node->active_self()) {
                shown += (shown.empty() ? "" : " ") + node->name();
            }
        }
        return shown;
    }
};

TEST_F(ShareNativeTest, TheCaptureShowsTheLogoWithoutTheHiddenObjectsAndIsShared) {
    // The press changes the visible objects at once but leaves the capture to the end of the
    // frame, so nothing is captured until a frame runs.
    share->ClickShare();
    EXPECT_EQ(Describe(), "Logo"); // hidden at once
    EXPECT_TRUE(device.captured.empty());
    t.clock.run_frames(1);
    EXPECT_EQ(device.captured, std::vector<std::string>{"Logo"});
    EXPECT_EQ(Describe(), "Hud Buttons"); // what was hidden before stays hidden

    const std::filesystem::path file = device.folder / "shared img.png";
    EXPECT_EQ(device.shared, (std::vector<engine::ShareRequest>{{file, "Florimbo", ""}}));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
    // The file is compared byte for byte with a fresh encoding of the same image, which needs
    // encode_png to give equal bytes for equal pixels.
    EXPECT_EQ(written, engine::encode_png(engine::RgbImage::filled(8, 6, 10, 20, 30)));
    EXPECT_FALSE(share->IsSharing());
}

// The second press comes before the frame ends, while the first is still pending, and adds no
// capture even after two frames. Once that share is finished a new press counts again, giving two
// shares in total.
TEST_F(ShareNativeTest, APressWhileCapturingIsIgnored) {
    share->ClickShare();
    share->ClickShare();
    t.clock.run_frames(2);
    EXPECT_EQ(device.captured.size(), 1u);
    share->ClickShare();
    t.clock.run_frames(1);
    EXPECT_EQ(device.shared.size(), 2u);
}

TEST_F(ShareNativeTest, ACaptureThatCannotBeWrittenIsLoggedAndNotShared) {
    std::filesystem::create_directories(device.folder.parent_path());
    // A regular file takes the path of the cache folder, so the folder cannot be made. Its parent
    // has to exist first, or this file would not be created either.
    std::ofstream(device.folder) << "a file where the folder should be";
    share->ClickShare();
    t.clock.run_frames(1);
    EXPECT_TRUE(device.shared.empty());
    // The objects come back after a failure too, so the player is not left with the logo and no
    // buttons.
    EXPECT_EQ(Describe(), "Hud Buttons");
    // Asserted and not just expected, because the next check indexes the first message. That check
    // compares the beginning alone and leaves the text after the path open.
    ASSERT_EQ(t.log.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(t.log.texts(engine::LogLevel::Error)[0].starts_with(
        "The screenshot could not be saved: " + device.folder.generic_string()))
        << t.log.texts()[0];
}

} // namespace
