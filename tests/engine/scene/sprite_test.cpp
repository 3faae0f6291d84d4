// The sprites a front end draws, in drawing order, and where they are.
#include "engine/scene/sprite.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing_support::TestEngine;

// Reduces the collected items to their node names in the order collect_sprites returns them, so
// one comparison checks both which nodes are drawn and in what order.
std::vector<std::string> drawn(TestEngine& t) {
    std::vector<std::string> names;
    for (const SpriteDrawItem& item : collect_sprites(t.engine.scenes())) {
        names.push_back(item.node);
    }
    return names;
}

// Each sort key must win over the ones after it. "back" has order 5 and still comes first by its
// layer, "cell on top" follows "nearer cell" by its order although it is farther away, and "nearer
// cell" follows "later cell" by depth although it was created earlier.
TEST(Sprite, DrawnByLayerThenOrderThenFarthestFirstThenTreeOrder) {
    TestEngine t;
    struct Entry {
        const char* name;
        const char* layer;
        int order;
        float depth;
    };
    // Listed out of drawing order on purpose, so that creation order alone cannot pass. "unknown
    // layer" comes before "default" here and must stay before it: a layer name that is not known
    // sorts as Default, and the tie then falls to tree order.
    const Entry entries[] = {
        {"dragged", "Canvas", 1000, -0.02f}, {"coin", "Effects", 0, 0.0f},
        {"plant", "Item", 0, -0.01f},        {"cell", "Holder", 0, 0.0f},
        {"unknown layer", "Nope", 0, 0.0f},  {"default", "Default", 0, 0.0f},
        {"back", "Background", 5, 0.0f},     {"cell on top", "Holder", 1, 0.0f},
        {"nearer cell", "Holder", 0, -1.0f}, {"later cell", "Holder", 0, 0.0f},
    };
    for (const Entry& e : entries) {
        Node& node = t.scene().create_node(e.name);
        node.transform().depth = e.depth;
        auto& sprite = node.add_component<Sprite>(std::string("pic"));
        sprite.sorting_layer = e.layer;
        sprite.order = e.order;
    }
    EXPECT_EQ(drawn(t),
              (std::vector<std::string>{"back", "unknown layer", "default", "cell", "later cell",
                                        "nearer cell", "cell on top", "plant", "coin", "dragged"}));
}

// A sprite can drop out by its own flag, by its component being disabled, or through a parent that
// is inactive or destroyed. Each node here has one of these reasons, so a name that turns up in
// the result points at the check that failed.
TEST(Sprite, OnlyVisibleSpritesInPlayAreDrawn) {
    TestEngine t;
    Scene& scene = t.scene();
    scene.create_node("shown").add_component<Sprite>();
    scene.create_node("hidden").add_component<Sprite>().visible = false;
    scene.create_node("disabled").add_component<Sprite>().set_enabled(false);
    Node& locked = scene.create_node("locked cell");
    locked.create_child("under locked").add_component<Sprite>();
    locked.set_active(false);
    Node& merged = scene.create_node("merged");
    merged.create_child("under merged").add_component<Sprite>();
    // No frame runs between this and the collecting, so the child has to be left out as soon as
    // its parent is destroyed, not at some later cleanup.
    merged.destroy();
    EXPECT_EQ(drawn(t), (std::vector<std::string>{"shown"}));
}

// The pose is played on the parent and the sprite sits on the child, so every expected number
// combines the cell's transform, the cell's animation and the plant's own transform.
TEST(Sprite, DrawnAtTheWorldTransformWithTheAnimatedPose) {
    TestEngine t;
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip jump;
    jump.name = "Jump";
    // One key at time 0 in each track makes the pose constant, so the expected values do not
    // depend on how far the clip has played.
    jump.tracks = {{AnimatedProperty::OffsetY, {{0.0, 0.5f}}},
                   {AnimatedProperty::Scale, {{0.0, 2.0f}}},
                   {AnimatedProperty::Alpha, {{0.0, 0.5f}}}};
    controller->entry = "Jump";
    controller->clips = {jump};

    Node& cell = t.scene().create_node("Cell");
    cell.transform() = {1.0f, 2.0f, 0.0f, 2.0f, 2.0f, 0.0f};
    cell.add_component<Animator>(controller);
    Node& plant = cell.create_child("Plant");
    plant.transform() = {0.5f, 0.0f, -0.01f, 1.0f, -1.0f, 30.0f};
    auto& sprite = plant.add_component<Sprite>(std::string("sunflower"));
    sprite.size = {1.5f, 1.0f};
    sprite.tint = {0.5f, 0.5f, 0.5f, 1.0f};
    sprite.flip_x = true;

    const std::vector<SpriteDrawItem> items = collect_sprites(t.engine.scenes());
    // Stops the test here when the count is wrong, since items[0] below would otherwise read past
    // an empty vector. The cell has no sprite and so adds no item of its own.
    ASSERT_EQ(items.size(), 1u);
    const SpriteDrawItem& item = items[0];
    EXPECT_EQ(item.picture, "sunflower");
    // The cell draws 0.5 higher and twice as big: scale 4, so the plant sits 2 to the right.
    EXPECT_FLOAT_EQ(item.transform.position.x, 3.0f);
    EXPECT_FLOAT_EQ(item.transform.position.y, 2.5f);
    EXPECT_FLOAT_EQ(item.transform.position.depth, -0.01f);
    EXPECT_FLOAT_EQ(item.transform.scale_x, 4.0f);
    // The plant's -1 keeps its sign through the product 2 * 2 * -1, so a mirrored node stays
    // mirrored in the transform.
    EXPECT_FLOAT_EQ(item.transform.scale_y, -4.0f);
    EXPECT_FLOAT_EQ(item.transform.rotation, 30.0f);
    EXPECT_FLOAT_EQ(item.size.x, 6.0f);
    // The size takes the scale's magnitude, 1.0 * 4, while the sign is left to scale_y. A negative
    // height here would mix the two.
    EXPECT_FLOAT_EQ(item.size.y, 4.0f);
    EXPECT_FLOAT_EQ(item.opacity, 0.5f);
    // The clip's alpha goes into opacity alone. The tint keeps the alpha of 1.0 it was given, so a
    // renderer has to apply both.
    EXPECT_EQ(item.tint, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(item.flip_x);
    EXPECT_FALSE(item.flip_y);
}

// A text outside a canvas comes out of the same collect_sprites list as the sprites. Here the
// animator is on the label itself, below a scaled parent, so its offset is scaled by the sun but
// not by the label's own animated scale.
TEST(Sprite, AWorldTextIsDrawnAtItsNodesTransformWithTheAnimatedPose) {
    TestEngine t;
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip rise;
    rise.name = "Rise";
    rise.tracks = {{AnimatedProperty::OffsetY, {{0.0, 0.4f}}},
                   {AnimatedProperty::Scale, {{0.0, 1.5f}}},
                   {AnimatedProperty::Alpha, {{0.0, 0.25f}}}};
    controller->entry = "Rise";
    controller->clips = {rise};

    Node& sun = t.scene().create_node("Sun");
    sun.transform() = {1.0f, 2.0f, -0.5f, 2.0f, 2.0f, 0.0f};
    Node& label = sun.create_child("Text");
    label.transform().x = 0.25f;
    label.add_component<Animator>(controller);
    auto& text = label.add_component<ui::Text>("<sprite=0>12", Color::red());
    text.world_line_height = 0.6f;
    t.clock.run_frames(1);

    const std::vector<SpriteDrawItem> items = collect_sprites(t.engine.scenes());
    ASSERT_EQ(items.size(), 1u);
    const SpriteDrawItem& item = items[0];
    EXPECT_TRUE(item.is_text());
    // The markup is handed over as written; collecting does not take the tag apart.
    EXPECT_EQ(item.text, "<sprite=0>12");
    EXPECT_EQ(item.node, "Text");
    EXPECT_EQ(item.picture, "");
    // No layer was set on the text, so this pins the default one for world texts.
    EXPECT_EQ(item.sorting_layer, "Effects");
    // The label's own offsets count twice over at the sun's scale, its 0.4 rise included.
    EXPECT_FLOAT_EQ(item.transform.position.x, 1.5f);
    EXPECT_FLOAT_EQ(item.transform.position.y, 2.8f);
    EXPECT_FLOAT_EQ(item.transform.position.depth, -0.5f);
    EXPECT_FLOAT_EQ(item.transform.scale_y, 3.0f);
    // The line height of 0.6 times the world scale of 3, which is the sun's 2 times the clip's
    // 1.5.
    EXPECT_FLOAT_EQ(item.size.y, 1.8f);
    // Only the clip's share of the scale, without the sun's 2, so it can be told apart from the
    // scale that comes from the nodes.
    EXPECT_FLOAT_EQ(item.animated_scale, 1.5f);
    EXPECT_EQ(item.tint, Color::red());
    EXPECT_FLOAT_EQ(item.opacity, 0.25f);
}

// World texts are those with no canvas on their own node or on an ancestor. Among them, empty,
// disabled and inactive ones are left out as well.
TEST(Sprite, OnlyTextsInTheWorldWithSomethingToShowAreDrawn) {
    TestEngine t;
    Scene& scene = t.scene();
    scene.create_node("world").add_component<ui::Text>("7");
    scene.create_node("empty").add_component<ui::Text>();
    scene.create_node("disabled").add_component<ui::Text>("7").set_enabled(false);
    Node& menu = scene.create_node("menu");
    menu.add_component<ui::Canvas>();
    menu.add_component<ui::Text>("on the canvas");
    // Two levels below the canvas, so looking only at the direct parent would not be enough.
    menu.create_child("panel").create_child("under the canvas").add_component<ui::Text>("7");
    Node& hidden_menu = scene.create_node("hidden menu");
    // A disabled canvas still claims the texts below it. Without that, hiding a menu would make
    // its labels appear in the world.
    hidden_menu.add_component<ui::Canvas>().set_enabled(false);
    hidden_menu.create_child("under a hidden canvas").add_component<ui::Text>("7");
    Node& gone = scene.create_node("gone");
    gone.create_child("under gone").add_component<ui::Text>("7");
    gone.set_active(false);
    EXPECT_EQ(drawn(t), (std::vector<std::string>{"world"}));
}

// Texts and sprites share one sort. The nodes are created in an order far from the expected one,
// so a list with all texts after all sprites, or in tree order, would fail.
TEST(Sprite, AWorldTextSortsAmongTheSpritesByItsWorldLayerAndOrder) {
    TestEngine t;
    Scene& scene = t.scene();
    const auto add_sprite = [&](const char* name, const char* layer, int order) {
        auto& sprite = scene.create_node(name).add_component<Sprite>(std::string("pic"));
        sprite.sorting_layer = layer;
        sprite.order = order;
    };
    add_sprite("later effect", "Effects", 1);
    // Keeps the default layer and order, which put it in Effects just before "later effect" with
    // order 1, although that node was created first.
    scene.create_node("label").add_component<ui::Text>("+5");
    add_sprite("plant", "Item", 0);
    add_sprite("dragged", "Canvas", 0);
    auto& low = scene.create_node("low label").add_component<ui::Text>("+1");
    low.world_sorting_layer = "Holder";
    // One above the order of "cell" in the same layer, so the text is drawn right after that
    // sprite and still before the Item layer.
    low.world_order = 3;
    add_sprite("cell", "Holder", 2);
    EXPECT_EQ(drawn(t), (std::vector<std::string>{"cell", "low label", "plant", "label",
                                                  "later effect", "dragged"}));
}

} // namespace
} // namespace engine
