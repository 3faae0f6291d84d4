// The interface as its animators and texture offsets draw it, read back from the window: a
// scaled image at its animated rectangle (from the texture of its laid-out size, with no new
// texture a frame), and a repeating texture drawn shifted and wrapped around.
#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "tests/sdl/sdl_test_window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using sdl_testing::SdlWindowTest;

using sdl_testing::Rgb;

// A pixel of the frame, x from the left and y up from the bottom (as the interface counts).
Rgb pixel_from_bottom(const engine::RgbImage& image, int x, int y) {
    return sdl_testing::pixel(image, x, image.height - 1 - y);
}

const Rgb kBackground{30, 60, 90};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kWhite{255, 255, 255};

// A clip that scales its node from `from` to `to` over a second, then holds it.
std::shared_ptr<engine::AnimatorController> scaling(float from, float to) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Grow";
    controller->entry = "Grow";
    engine::AnimationClip clip;
    clip.name = "Grow";
    clip.tracks = {{engine::AnimatedProperty::Scale, {{0.0, from}, {1.0, to}}}};
    controller->clips = {clip};
    return controller;
}

class AnimatedInterfaceTest : public SdlWindowTest {
protected:
    void SetUp() override {
        SdlWindowTest::SetUp();
        if (platform != nullptr) {
            platform->set_background({30 / 255.0f, 60 / 255.0f, 90 / 255.0f, 1.0f});
        }
    }

    // An element on a canvas of one unit a pixel: `size` pixels with its lower-left corner at
    // `corner` (from the bottom-left), its pivot at its centre.
    engine::Node& element(const char* name, engine::ui::Vec2 corner, engine::ui::Vec2 size) {
        if (canvas_ == nullptr) {
            canvas_ = &scene().create_node("Canvas");
            canvas_->add_component<engine::ui::Canvas>();
        }
        engine::Node& node = canvas_->create_child(name);
        auto& rect = node.add_component<engine::ui::RectTransform>();
        rect.anchor_min = rect.anchor_max = {0.0f, 0.0f};
        rect.size_delta = size;
        rect.anchored_position = {corner.x + size.x / 2.0f, corner.y + size.y / 2.0f};
        return node;
    }

private:
    engine::Node* canvas_ = nullptr;
};

TEST_F(AnimatedInterfaceTest, AScaledImageDrawsAtItsAnimatedRectangleFromItsLaidOutTexture) {
    const std::vector<std::uint32_t> red(40 * 40, 0xFFFF0000u);
    ASSERT_TRUE(platform->textures().put_pixels("tile", 40, 40, red.data()));
    engine::Node& tile = element("Tile", {100.0f, 100.0f}, {40.0f, 40.0f});
    tile.add_component<engine::ui::Image>("tile");
    tile.add_component<engine::Animator>(scaling(1.0f, 2.0f));
    engine::Node& label = element("Label", {100.0f, 300.0f}, {200.0f, 60.0f});
    label.add_component<engine::ui::Text>("Grow");
    label.add_component<engine::Animator>(scaling(1.0f, 1.5f));

    // Through the clip and past its end: the picture at its own size needs no copy, and the text
    // keeps the one texture it was laid out in.
    run_frames(70);
    EXPECT_EQ(platform->textures().sized_copies(), 0u);
    EXPECT_EQ(platform->text().cached_texts(), 1u);

    // Twice as large about its centre (120, 120): {80, 80, 80, 80}.
    const engine::RgbImage frame = engine->device().capture_screen();
    ASSERT_TRUE(frame.valid());
    EXPECT_EQ(pixel_from_bottom(frame, 120, 120), kRed) << "the middle";
    EXPECT_EQ(pixel_from_bottom(frame, 82, 82), kRed) << "outside the laid-out rectangle";
    EXPECT_EQ(pixel_from_bottom(frame, 157, 157), kRed);
    EXPECT_EQ(pixel_from_bottom(frame, 77, 120), kBackground) << "left of the drawn rectangle";
    EXPECT_EQ(pixel_from_bottom(frame, 163, 120), kBackground) << "right of it";
    EXPECT_EQ(pixel_from_bottom(frame, 120, 163), kBackground) << "above it";
}

TEST_F(AnimatedInterfaceTest, AnOffsetTextureDrawsShiftedAndWrappedAround) {
    // Four quarters, from the top: red | blue over green | white.
    std::vector<std::uint32_t> quarters(80 * 80);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool left = x < 40;
            quarters[static_cast<std::size_t>(y * 80 + x)] =
                y < 40 ? (left ? 0xFFFF0000u : 0xFF0000FFu) : (left ? 0xFF00FF00u : 0xFFFFFFFFu);
        }
    }
    ASSERT_TRUE(platform->textures().put_pixels("quarters", 80, 80, quarters.data()));
    engine::Node& node = element("Pattern", {20.0f, 20.0f}, {80.0f, 80.0f});
    auto& image = node.add_component<engine::ui::Image>("quarters");
    image.set_texture_offset({0.25f, 0.25f});
    run_frames(1);

    // A quarter of a turn left and down: the image's column 0 shows the texture's column 20, and
    // its row 0 from the bottom the texture's row 20 from the bottom; both wrap around.
    const engine::RgbImage frame = engine->device().capture_screen();
    ASSERT_TRUE(frame.valid());
    const auto at = [&](int x, int y) { return pixel_from_bottom(frame, 20 + x, 20 + y); };
    EXPECT_EQ(at(5, 5), kGreen) << "texture (25, 25) from the bottom";
    EXPECT_EQ(at(25, 5), kWhite) << "texture (45, 25)";
    EXPECT_EQ(at(25, 25), kBlue) << "texture (45, 45)";
    EXPECT_EQ(at(5, 25), kRed) << "texture (25, 45)";
    EXPECT_EQ(at(70, 25), kRed) << "texture (10, 45): wrapped past the right edge";
    EXPECT_EQ(at(25, 70), kWhite) << "texture (45, 10): wrapped past the top";
    EXPECT_EQ(at(70, 70), kGreen) << "texture (10, 10)";
    EXPECT_EQ(pixel_from_bottom(frame, 10, 50), kBackground) << "left of the image";
}

} // namespace
