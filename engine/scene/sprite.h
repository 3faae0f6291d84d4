// A sprite: a picture drawn in the world at its node's transform. The picture is a name that the
// front end resolves (a texture it made or loaded); headless, the name is what gets recorded.
//
// Drawing order (collect_sprites): by sorting layer, in the fixed order of kSortingLayers (an
// unknown layer name draws as "Default"); then by order within the layer, lower first; then by
// world depth, farther (larger) first; then in tree order (kept scene first, depth first), so a
// later sprite draws above an earlier one that ties with it.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/world_transform.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneTree;

// The sorting layers, back to front.
inline constexpr std::array<std::string_view, 6> kSortingLayers = {
    "Background", "Default", "Holder", "Item", "Effects", "Canvas"};

// The position of a sorting layer in kSortingLayers; that of "Default" for an unknown name.
int sorting_layer_index(std::string_view layer);

class Sprite : public Component {
public:
    Sprite() = default;
    explicit Sprite(std::string picture) : picture(std::move(picture)) {}

    std::string picture;
    std::string sorting_layer = "Default";
    int order = 0;
    Color tint = Color::white();
    bool visible = true;
    bool flip_x = false;
    bool flip_y = false;
    // The picture's size in the node's local units (times the world scale when drawn).
    Vector2 size{1.0f, 1.0f};
};

// One sprite as it is drawn this frame.
struct SpriteDrawItem {
    std::string node; // the name of the sprite's node
    std::string picture;
    std::string sorting_layer;
    int order = 0;
    // The node's world transform with the animated pose of the animators on it and above it
    // applied (offsets added, scale multiplied), as the front end draws it.
    WorldTransform transform;
    Vector2 size; // world units: the sprite's size times the world scale
    Color tint;
    float opacity = 1.0f; // the animators' alpha on the node and above it, multiplied
    // The animators' scale on the node and above it, multiplied (already in `transform` and
    // `size`): a front end can keep what it made at the size without it and draw that scaled.
    float animated_scale = 1.0f;
    bool flip_x = false;
    bool flip_y = false;
    // Set for a text in the world (engine/ui/text.h) in place of a picture: its string, markup
    // included, drawn centred on the transform's position in `tint`, its colour; `size.y` is the
    // height of one line in world units (times the world scale), `size.x` 0 (the font decides).
    std::string text;

    bool is_text() const { return !text.empty(); }
};

// Every visible sprite (component active and enabled, `visible` set, node active in the
// hierarchy and not being destroyed), in drawing order, back to front. Each living particle of a
// ParticleSystem under the same conditions is one more item, named after the system's node with
// its picture, layer and order: at the particle's place and angle, scale 1, the particle's size
// and tint, and the animators' alpha of its node. Each engine::ui::Text with no canvas on its
// node or above it and a string to show, active and enabled, is one more item (is_text()) on its
// world layer and order, at its node's drawn transform like a sprite.
std::vector<SpriteDrawItem> collect_sprites(const SceneTree& tree);

} // namespace engine
