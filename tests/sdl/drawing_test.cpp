// What a frame draws, read back from the window: the interface's images and rich text where
// their rectangles are, the world's sprites through the main camera, the ad overlay and its
// close button, and texts in the world.
#include "engine/ads/overlay_ad_network.h"
#include "engine/animation/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/sdl/sdl_test_window.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using sdl_testing::SdlWindowTest;

using sdl_testing::pixel;
using sdl_testing::Rgb;

// How many pixels of a region (from the top-left) satisfy `test`.
template <typename Test>
int count_pixels(const engine::RgbImage& image, SDL_Rect region, Test test) {
    // The right and bottom edges are exclusive: a region at y 120 with a height of 200 covers rows
    // 120 to 319.
    int count = 0;
    for (int y = region.y; y < region.y + region.h; ++y) {
        for (int x = region.x; x < region.x + region.w; ++x) {
            count += test(pixel(image, x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Uses one point as both anchors and the pivot, so the position is the offset from that point of
// the parent to the same point of the node. With {0, 0} and {20, 20} the lower-left corner sits 20
// pixels in from the canvas's corner; with {0.5, 1} and {0, -20} the top edge hangs 20 pixels
// below the top centre.
engine::ui::RectTransform& place(engine::Node& node, engine::ui::Vec2 anchor, engine::ui::Vec2 size,
                                 engine::ui::Vec2 position) {
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.anchor_min = rect.anchor_max = rect.pivot = anchor;
    rect.size_delta = size;
    rect.anchored_position = position;
    return rect;
}

// What a pixel reads where nothing was drawn; it must stay equal to the background set in SetUp.
const Rgb kBackground{30, 60, 90};

// Gives the window a known background before each test, so that a drawn pixel can be told from an
// untouched one.
class DrawingTest : public SdlWindowTest {
protected:
    void SetUp() override {
        SdlWindowTest::SetUp();
        // The platform can be null after the base set-up, and then there is no background to set.
        if (platform != nullptr) {
            platform->set_background({30 / 255.0f, 60 / 255.0f, 90 / 255.0f, 1.0f});
        }
    }
};

TEST_F(DrawingTest, APanelAndARichTextDrawInTheirRectanglesAndNothingElsewhere) {
    engine::Node& canvas = scene().create_node("Canvas");
    canvas.add_component<engine::ui::Canvas>();
    engine::Node& panel = canvas.create_child("Panel");
    place(panel, {0.0f, 0.0f}, {200.0f, 100.0f}, {20.0f, 20.0f}); // pixels, from the bottom
    panel.add_component<engine::ui::Image>("", engine::Color::red());
    engine::Node& label = canvas.create_child("Label");
    place(label, {0.5f, 1.0f}, {400.0f, 80.0f}, {0.0f, -20.0f});
    label.add_component<engine::ui::Text>("Hello <color=#FFD700>gold</color>");
    run_frames(1);

    const engine::RgbImage frame = engine->device().capture_screen();
    ASSERT_EQ(frame.width, platform->window().pixel_width());
    ASSERT_TRUE(frame.valid());
    const int height = frame.height;
    // The panel covers x 20 to 220 and 20 to 120 from the bottom. The capture counts rows from the
    // top, so height - 70 is the panel's middle row, and x 10 falls in the gap beside it.
    EXPECT_EQ(pixel(frame, 120, height - 70), (Rgb{255, 0, 0})) << "inside the panel";
    EXPECT_EQ(pixel(frame, 10, height - 70), kBackground) << "left of the panel";
    EXPECT_EQ(pixel(frame, frame.width / 2, height / 2), kBackground) << "the middle";

    // The label's rectangle in the capture's coordinates: 400 wide about the centre, starting 20
    // rows from the top.
    const SDL_Rect text_box{frame.width / 2 - 200, 20, 400, 80};
    const int inked = count_pixels(frame, text_box, [](Rgb at) { return !(at == kBackground); });
    // The tag's #FFD700 is (255, 215, 0), and the limit on blue keeps the white glyphs out of this
    // count. The bounds are loose because glyph edges blend into the background.
    const int gold =
        count_pixels(frame, text_box, [](Rgb at) { return at.r > 200 && at.g > 160 && at.b < 80; });
    const int white = count_pixels(frame, text_box,
                                   [](Rgb at) { return at.r > 220 && at.g > 220 && at.b > 220; });
    EXPECT_GT(inked, 300);
    EXPECT_GT(gold, 50) << "the colour tag's run";
    EXPECT_GT(white, 50) << "the text's own colour";
    // The label ends at row 100, so these rows show whether the text spills out below it.
    const SDL_Rect below{0, 120, frame.width, 200};
    EXPECT_EQ(count_pixels(frame, below, [](Rgb at) { return !(at == kBackground); }), 0);

    const auto file = std::filesystem::temp_directory_path() / "florimbo_sdl_capture_test.png";
    std::string error;
    ASSERT_TRUE(platform->capture_png(file, error)) << error;
    std::ifstream png(file, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    // A PNG file begins with one byte that is not a letter, followed by these three.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(file);
}

TEST_F(DrawingTest, SpritesDrawThroughTheMainCameraFromTheTextureCache) {
    // Pixels are packed as alpha, red, green, blue, so 0xFF20C040 must read back as (0x20, 0xC0,
    // 0x40).
    const std::vector<std::uint32_t> green(16, 0xFF20C040u);
    ASSERT_TRUE(platform->textures().put_pixels("leaf", 4, 4, green.data()));
    engine::Node& camera = scene().create_node(std::string(engine::Camera::kMainCameraName));
    camera.add_component<engine::Camera>(5.0f); // 10 units over the window's height
    camera.transform().x = 1.0f;
    engine::Node& plant = scene().create_node("Plant");
    plant.transform().x = 3.0f; // 2 units right of the camera
    plant.add_component<engine::Sprite>("leaf");
    run_frames(1);

    const engine::RgbImage frame = engine->device().capture_screen();
    // Pixels per world unit: a capture 960 high gives 96, which puts the plant 192 pixels right of
    // the middle.
    const float unit = static_cast<float>(frame.height) / 10.0f;
    const int x = frame.width / 2 + static_cast<int>(2.0f * unit);
    EXPECT_EQ(pixel(frame, x, frame.height / 2), (Rgb{0x20, 0xC0, 0x40}));
    // Three units right of the middle is where the plant would be centred if the camera's own x of
    // 1 were ignored.
    EXPECT_EQ(pixel(frame, x + static_cast<int>(unit), frame.height / 2), kBackground);
    EXPECT_EQ(pixel(frame, frame.width / 2, frame.height / 2), kBackground);
}

TEST_F(DrawingTest, AWorldTextDrawsOutlinedAtTheCamerasProjectionOfItsPlaceFromOneTexture) {
    engine::Node& camera = scene().create_node(std::string(engine::Camera::kMainCameraName));
    camera.add_component<engine::Camera>(5.0f); // 10 units over the window's height
    engine::Node& sun = scene().create_node("Sun");
    sun.transform().x = 2.0f;
    sun.transform().y = -2.0f;
    // A pulse that changes the drawn size every frame.
    auto pulse = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip grow;
    grow.name = "Grow";
    grow.loop = true;
    // The first and last keys are equal, so the loop restarts without a jump in size.
    grow.tracks = {{engine::AnimatedProperty::Scale, {{0.0, 0.8f}, {0.5, 1.2f}, {1.0, 0.8f}}}};
    pulse->entry = "Grow";
    pulse->clips = {grow};
    sun.add_component<engine::Animator>(pulse);
    auto& text = sun.add_component<engine::ui::Text>("888", engine::Color::white());
    text.world_line_height = 1.5f;
    // Enough frames to draw the text at many sizes before its cached textures are counted.
    run_frames(20);

    const engine::RgbImage frame = engine->device().capture_screen();
    const int unit = frame.height / 10;
    // The sun is 2 units right of and 2 below the middle, and rows grow downwards. The region
    // therefore runs from 0 to 4 units right and from 1 to 3 units below.
    const SDL_Rect around{frame.width / 2 + 2 * unit - 2 * unit, frame.height / 2 + 2 * unit - unit,
                          4 * unit, 2 * unit};
    const int white =
        count_pixels(frame, around, [](Rgb at) { return at.r > 220 && at.g > 220 && at.b > 220; });
    // The background's green of 60 and blue of 90 both fail these limits, so bare background is
    // not counted as outline.
    const int outline =
        count_pixels(frame, around, [](Rgb at) { return at.r < 60 && at.g < 40 && at.b < 30; });
    EXPECT_GT(white, 100) << "the glyphs at the text's place";
    EXPECT_GT(outline, 50) << "the dark outline round them";
    // The same region reflected through the middle, where the text would land with both axes
    // reversed.
    const SDL_Rect mirrored{frame.width / 2 - 4 * unit, frame.height / 2 - 3 * unit, 4 * unit,
                            2 * unit};
    EXPECT_EQ(count_pixels(frame, mirrored, [](Rgb at) { return !(at == kBackground); }), 0);
    EXPECT_EQ(platform->text().cached_texts(), 1u) << "scaled copies of one rendering";
}

TEST_F(DrawingTest, TheAdOverlayCoversTheGameAndItsCloseButtonSkipsTheVideo) {
    engine::Node& canvas = scene().create_node("Canvas");
    canvas.add_component<engine::ui::Canvas>();
    engine::Node& under = canvas.create_child("Under");
    // Fills the whole canvas, so a click that got past the overlay would be counted wherever it
    // fell.
    under.add_component<engine::ui::RectTransform>().stretch();
    int under_clicks = 0;
    auto clicked = under.add_component<engine::ui::Button>().on_click.connect(
        [&under_clicks] { ++under_clicks; });

    std::shared_ptr<engine::RewardedAd> ad;
    engine->ads().load_rewarded("unit", {}, [&ad](auto loaded, auto) { ad = std::move(loaded); });
    // The ad arrives through the callback while frames run, so the loop stops at the first frame
    // that brings it and gives up after 120.
    for (int frame = 0; frame < 120 && ad == nullptr; ++frame) {
        run_frames(1);
    }
    ASSERT_NE(ad, nullptr);
    bool rewarded = false;
    bool closed = false;
    // Connected before show(), so that the closing cannot be missed.
    auto on_closed = ad->on_closed.connect([&closed] { closed = true; });
    ad->show([&rewarded](const engine::AdReward&) { rewarded = true; });
    run_frames(2);
    ASSERT_EQ(platform->ads().overlay().phase, engine::OverlayAdNetwork::Phase::Playing);

    const engine::RgbImage frame = engine->device().capture_screen();
    EXPECT_NE(pixel(frame, 5, frame.height - 5), kBackground) << "the game is dimmed";
    // The rectangle comes from the overlay's own layout, so the click follows the button if its
    // size or place changes.
    const SDL_FRect close = sdl::AdOverlayView::close_button(frame.width, frame.height);
    const int cx = static_cast<int>(close.x + close.w / 2.0f);
    const int cy = static_cast<int>(close.y + close.h / 2.0f);
    // The button reaches 0.5 of its height below its centre, so 0.3 is still inside it: 12 pixels
    // down on a button 40 high.
    const Rgb button = pixel(frame, cx, cy + static_cast<int>(close.h * 0.3f)); // below the cross
    EXPECT_GT(button.r, 180);
    EXPECT_LT(button.g, 140) << "the close button's red";

    // A click takes both events, the press and the release, at the same point.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = cx; // no high-DPI scaling under the test's display
        event.button.y = cy;
        SDL_PushEvent(&event);
    }
    run_frames(2);
    EXPECT_EQ(platform->ads().overlay().phase, engine::OverlayAdNetwork::Phase::Hidden);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded) << "closed during the countdown: skipped";
    EXPECT_EQ(under_clicks, 0) << "the video covered the game";
}

} // namespace
