// The layout components on screens of three shapes: 9:16 (0.5625, rounded 0.56: as assembled),
// 9:19.5 (0.46: tall, notch insets applied) and 3:4 (0.75: wide); the ratio rounded to two
// decimals with halves to even.
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_scaler.h"
#include "game/ui/black_band_setter.h"
#include "game/ui/camera_adjustement.h"
#include "game/ui/safe_area.h"
#include "game/ui/tall_screen.h"
#include "game/ui/text_adjustement.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// The two functions are checked on the same ratio because the shape follows the rounded
// hundredths: 56 is Standard, 55 and below fall to Tall and 57 and above to Wide. The boundary
// cases trace this: 1109/2000 is 55.45, so 55 and Tall; 1110/2000 is 55.5, so 56; 1130/2000 is
// 56.5 and goes down to the even 56, still Standard; 1131/2000 is 56.55, so 57 and Wide.
TEST(TallScreen, TheRatioIsRoundedToHundredthsWithHalvesToEven) {
    struct Case {
        double aspect;
        long hundredths;
        ScreenShape shape;
    };
    for (const Case c : {
             Case{0.125, 12, ScreenShape::Tall}, // exact halves go to the even neighbour
             Case{0.375, 38, ScreenShape::Tall},
             Case{0.625, 62, ScreenShape::Wide},
             Case{0.875, 88, ScreenShape::Wide},
             Case{9.0 / 16.0, 56, ScreenShape::Standard}, // 56.25
             Case{1110.0 / 2000.0, 56, ScreenShape::Standard},
             Case{1109.0 / 2000.0, 55, ScreenShape::Tall},
             Case{1130.0 / 2000.0, 56, ScreenShape::Standard},
             Case{1131.0 / 2000.0, 57, ScreenShape::Wide},
             Case{9.0 / 19.5, 46, ScreenShape::Tall},
             Case{0.75, 75, ScreenShape::Wide},
         }) {
        EXPECT_EQ(AspectHundredths(c.aspect), c.hundredths) << c.aspect;
        EXPECT_EQ(ShapeOfAspect(c.aspect), c.shape) << c.aspect;
    }
}

// A game scene as assembled for a 9:16 screen: the board camera, the main interface canvas and
// its scaler, a header under the notch, a footer over the home bar, the black bands and a text
// beside the notch, each carrying its layout component.
struct Layout {
    // Declared first so that the engine outlives the pointers below, which borrow objects living
    // in its scene and are not deleted here.
    testing_support::TestEngine t;
    engine::Camera* camera = nullptr;
    engine::ui::ScreenScaler* scaler = nullptr;
    engine::ui::RectTransform* safe = nullptr;
    engine::ui::RectTransform* header = nullptr;
    engine::ui::RectTransform* footer = nullptr;
    engine::ui::RectTransform* label = nullptr;
    engine::Node* world = nullptr;
    engine::Node* bands = nullptr;

    explicit Layout(const engine::ScreenMetrics& screen) {
        // The screen has to be in place before the components are made, because they adapt once on
        // creation and do not look again.
        t.engine.headless_device().set_screen(screen);
        engine::Scene& scene = t.scene();
        // Kept open to the end of the constructor. Fields such as the offsets and the scaler are
        // assigned after add_component, yet the tests read the results without running a frame, so
        // the components must act when this scope closes and not at the moment they are added.
        engine::SceneTree::BuildScope build(scene.tree());
        camera = &scene.create_node("Main Camera").add_component<engine::Camera>(9.0f);
        engine::Node& canvas = scene.create_node("Canvas");
        canvas.add_component<engine::ui::Canvas>();
        // The match starts halfway between width and height, so a test can tell it left alone
        // (0.5) from it set to the width (0, tall) or to the height (1, wide).
        scaler =
            &canvas.add_component<engine::ui::ScreenScaler>(engine::ui::Vec2{1080, 1920}, 0.5f);

        engine::Node& area = canvas.create_child("SafeArea");
        safe = &area.add_component<engine::ui::RectTransform>();
        // Stretched over the canvas, so without insets its top edge is the full screen height;
        // SafeArea then needs this RectTransform on its own node to pull the edges in.
        safe->stretch();
        area.add_component<SafeArea>();

        header = &canvas.create_child("Header").add_component<engine::ui::RectTransform>();
        // The header and footer start away from zero so that the tests can see an inset added to
        // the assembled position and not put in its place.
        header->anchored_position = {0.0f, -50.0f};
        footer = &canvas.create_child("Footer").add_component<engine::ui::RectTransform>();
        footer->anchored_position = {0.0f, 40.0f};
        // It is given the scaler and the two lists, but no camera: that one is looked up in the
        // scene, which is why the camera above is part of the layout.
        auto& adjust = canvas.add_component<CameraAdjustement>();
        adjust.mainScaler = scaler;
        adjust.notchedObjects = {header};
        adjust.notchedObjectsBottom = {footer};

        engine::Node& text = canvas.create_child("Level");
        label = &text.add_component<engine::ui::RectTransform>();
        label->anchored_position = {10.0f, 20.0f};
        // On a node with a RectTransform the offsets are added to the anchored position.
        auto& moved = text.add_component<TextAdjustement>();
        moved.xOffset = 30.0f;
        moved.yOffset = -45.0f;

        // The same component on a node without a RectTransform, where it moves the node's
        // transform instead. The depth of 3 is there to show that the move also resets it to 0.
        world = &scene.create_node("Title");
        world->transform() = {1.0f, 2.0f, 3.0f};
        auto& worldMoved = world->add_component<TextAdjustement>();
        worldMoved.xOffset = 0.5f;
        worldMoved.yOffset = -0.25f;

        bands = &scene.create_node("BlackBands");
        // The bands' node starts active, so finding it inactive on the standard and wide screens
        // proves that the component has run.
        bands->add_component<BlackBandSetter>();
    }
    // The scene is unloaded in the destructor body, while the engine member is still alive for the
    // components to use as they go.
    ~Layout() { t.engine.scenes().unload_everything(); }
};

// Here 1080/1920 is 56.25 hundredths, rounded to 56, so every assembled value has to come back
// untouched; switching the bands off is the one visible effect.
TEST(ScreenAdaptation, NineBySixteenKeepsTheAssembledLayoutAndHidesTheBands) {
    Layout layout(engine::ScreenMetrics::full(1080, 1920));
    EXPECT_FLOAT_EQ(layout.camera->orthographic_size(), 9.0f);
    EXPECT_FLOAT_EQ(layout.scaler->match(), 0.5f);
    EXPECT_EQ(layout.header->anchored_position, (engine::ui::Vec2{0.0f, -50.0f}));
    EXPECT_EQ(layout.footer->anchored_position, (engine::ui::Vec2{0.0f, 40.0f}));
    EXPECT_FLOAT_EQ(layout.safe->screen_rect().top(),
                    static_cast<float>(layout.t.engine.device().screen().height));
    EXPECT_EQ(layout.label->anchored_position, (engine::ui::Vec2{10.0f, 20.0f}));
    EXPECT_FLOAT_EQ(layout.world->transform().depth, 3.0f);
    EXPECT_FALSE(layout.bands->active_self());
}

TEST(ScreenAdaptation, ATallNotchedScreenMovesTheInterfaceClearOfTheInsets) {
    // 1170 × 2535 is 9:19.5; 88 pixels of notch above the safe area, 102 of home bar below.
    Layout layout({1170, 2535, engine::ScreenRect{0.0f, 102.0f, 1170.0f, 2345.0f}});
    EXPECT_FLOAT_EQ(layout.camera->orthographic_size(), 10.26f);
    EXPECT_FLOAT_EQ(layout.scaler->match(), 0.0f);
    const float units = 1080.0f / 1170.0f; // canvas units per pixel once the width is matched
    // Insets come in pixels while positions are in canvas units, so they are scaled by 1080/1170,
    // about 0.923. The header goes down by 88 pixels, or 81.23 units, to about -131.23; the footer
    // goes up by 102 pixels, or 94.15 units, to about 134.15. This conversion holds because the
    // match is 0 by then.
    EXPECT_FLOAT_EQ(layout.header->anchored_position.y, -50.0f - 88.0f * units);
    EXPECT_FLOAT_EQ(layout.footer->anchored_position.y, 40.0f + 102.0f * units);
    EXPECT_FLOAT_EQ(layout.safe->screen_rect().top(), 2535.0f - 88.0f);
    // The offsets are added: 10 + 30 = 40 and 20 - 45 = -25.
    EXPECT_EQ(layout.label->anchored_position, (engine::ui::Vec2{40.0f, -25.0f}));
    EXPECT_FLOAT_EQ(layout.world->transform().x, 1.5f);
    EXPECT_FLOAT_EQ(layout.world->transform().y, 1.75f);
    EXPECT_FLOAT_EQ(layout.world->transform().depth, 0.0f);
    EXPECT_TRUE(layout.bands->active_self());
}

// At 1536/2048 the ratio is 75 hundredths, so Wide: the camera and the scaler change, while the
// header, the label and the bands end as they do on the standard screen.
TEST(ScreenAdaptation, AThreeByFourScreenMatchesTheHeightAndWidensTheCamera) {
    Layout layout(engine::ScreenMetrics::full(1536, 2048));
    EXPECT_FLOAT_EQ(layout.camera->orthographic_size(), 9.6f);
    EXPECT_FLOAT_EQ(layout.scaler->match(), 1.0f);
    EXPECT_EQ(layout.header->anchored_position, (engine::ui::Vec2{0.0f, -50.0f}));
    EXPECT_FLOAT_EQ(layout.safe->screen_rect().top(),
                    static_cast<float>(layout.t.engine.device().screen().height));
    EXPECT_EQ(layout.label->anchored_position, (engine::ui::Vec2{10.0f, 20.0f}));
    EXPECT_FALSE(layout.bands->active_self());
}

TEST(ScreenAdaptation, TheComponentsActOnceWhenCreated) {
    Layout layout(engine::ScreenMetrics::full(1080, 1920));
    // 1080/2340 rounds to 46 hundredths, a tall shape that would enlarge the camera, show the
    // bands and move the label if any component looked at the screen again during the two frames.
    layout.t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1080, 2340));
    layout.t.clock.run_frames(2);
    EXPECT_FLOAT_EQ(layout.camera->orthographic_size(), 9.0f);
    EXPECT_FALSE(layout.bands->active_self());
    EXPECT_EQ(layout.label->anchored_position, (engine::ui::Vec2{10.0f, 20.0f}));
}

// A tall screen is needed for the components to have something to adapt. "Bare" lacks the
// RectTransform and the scene has no camera; each gives one warning, in the order of creation, and
// the exact comparison rules out further ones.
TEST(ScreenAdaptation, WhatCannotBeAdaptedOnATallScreenIsLogged) {
    testing_support::TestEngine t;
    t.engine.headless_device().set_screen(engine::ScreenMetrics::full(1080, 2340));
    engine::Scene& scene = t.scene();
    scene.create_node("Bare").add_component<SafeArea>();
    scene.create_node("Canvas").add_component<CameraAdjustement>();
    EXPECT_EQ(
        t.log.texts(engine::LogLevel::Warning),
        (std::vector<std::string>{R"(SafeArea on "Bare" has no RectTransform)",
                                  "CameraAdjustement: the scene has no main camera to size"}));
}

} // namespace
