// Collecting the sprites of the world in drawing order.
#include "engine/scene/sprite.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {
namespace {

// Flattens the scene tree into a back-to-front list of draw items. collect_sprites visits the
// nodes in tree order and turns sprites, living particles and world texts into entries that pair
// an item with its layer index, then sorts the entries and drops the index. Placement comes from
// drawn_transform, which climbs the parents as world_transform does but adds each running
// animator's pose, so a drawn place can differ from the node's world place. The constant is the
// index of "Default" in kSortingLayers and must change if that array is reordered.
constexpr int kDefaultLayer = 1;

// The walk starts at the node itself and climbs to the root, because a destroyed node stays in the
// tree until it is removed: a mark on an ancestor hides the whole subtree at once.
bool being_destroyed(const Node& node) {
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        if (at->is_destroy_pending()) {
            return true;
        }
    }
    return false;
}

struct Drawn {
    WorldTransform transform;
    float opacity = 1.0f;
    float scale = 1.0f; // the animators' part of the transform's scale
};

// The world transform with each level's animated pose applied, as it is drawn.
Drawn drawn_transform(const Node& node) {
    // For a root this stays the identity with opacity and scale 1, so the products below reduce to
    // the node's own values.
    Drawn parent;
    if (node.parent() != nullptr) {
        parent = drawn_transform(*node.parent());
    }
    const Transform& t = node.transform();
    AnimatedPose pose;
    if (const auto* animator = node.get_component<Animator>();
        animator != nullptr && animator->is_active_and_enabled()) {
        pose = animator->pose();
    }
    Drawn drawn;
    // The pose's offset joins the local position before the parent's scale and rotation apply, so
    // it is in the parent's units: under an unrotated parent of scale 2, an offset_x of 0.5 moves
    // the node by 1 in the world.
    drawn.transform = compose(parent.transform, t.x + pose.offset_x, t.y + pose.offset_y, t.depth,
                              t.scale_x * pose.scale, t.scale_y * pose.scale, t.rotation);
    drawn.opacity = parent.opacity * pose.alpha;
    drawn.scale = parent.scale * pose.scale;
    return drawn;
}

// The layer's index is looked up once per entry and kept here, so that the sort compares integers
// instead of searching for names.
struct Entry {
    int layer = 0;
    SpriteDrawItem item;
};

// One item per living particle, in the system's order (oldest first), each a sprite of its own
// size and tint at the particle's place and angle.
void add_particles(const Node& node, const ParticleSystem& system, std::vector<Entry>& entries) {
    const Drawn drawn = drawn_transform(node);
    const int layer = sorting_layer_index(system.sorting_layer);
    for (const ParticleSystem::Particle& particle : system.particles()) {
        Entry entry;
        entry.layer = layer;
        SpriteDrawItem& item = entry.item;
        item.node = node.name();
        item.picture = system.picture;
        item.sorting_layer = system.sorting_layer;
        item.order = system.order;
        const Vector3& at = particle.position;
        // World-space particles ignore the node's transform and keep only its opacity; the others
        // follow the node as it moves, turns and scales.
        if (system.world_space) {
            item.transform.position = at;
            item.transform.rotation = particle.rotation;
        } else {
            item.transform =
                compose(drawn.transform, at.x, at.y, at.depth, 1.0f, 1.0f, particle.rotation);
        }
        // compose has put the node's scale here, but a particle's size comes from its look alone.
        // Under a node of scale 2, a particle at local x 1 sits 2 units away and is still drawn at
        // its own size.
        item.transform.scale_x = 1.0f;
        item.transform.scale_y = 1.0f;
        const ParticleSystem::Look look = system.look(particle);
        item.size = look.size;
        item.tint = look.tint;
        item.opacity = drawn.opacity;
        entries.push_back(std::move(entry));
    }
}

// A text in the world: one item at its node's drawn transform, one line tall. A text on a
// canvas belongs to the interface's draw list instead.
void add_world_text(const Node& node, const ui::Text& text, std::vector<Entry>& entries) {
    if (text.text().empty() || !text.is_active_and_enabled() || ui::Canvas::of(node) != nullptr) {
        return;
    }
    const Drawn drawn = drawn_transform(node);
    Entry entry;
    entry.layer = sorting_layer_index(text.world_sorting_layer);
    SpriteDrawItem& item = entry.item;
    item.node = node.name();
    item.text = text.text();
    item.sorting_layer = text.world_sorting_layer;
    item.order = text.world_order;
    item.transform = drawn.transform;
    item.size = {0.0f, text.world_line_height * std::fabs(drawn.transform.scale_y)};
    item.tint = text.color();
    item.opacity = drawn.opacity;
    item.animated_scale = drawn.scale;
    entries.push_back(std::move(entry));
}

} // namespace

// The match is exact: "Item" gives 3, while "item" is unknown and gives 1.
int sorting_layer_index(std::string_view layer) {
    const auto* found = std::find(kSortingLayers.begin(), kSortingLayers.end(), layer);
    return found != kSortingLayers.end() ? static_cast<int>(found - kSortingLayers.begin())
                                         : kDefaultLayer;
}

std::vector<SpriteDrawItem> collect_sprites(const SceneTree& tree) {
    std::vector<Entry> entries;
    tree.for_each_node([&](Node& node) {
        if (!node.active_in_hierarchy() || being_destroyed(node)) {
            return;
        }
        for (const auto& component : node.components()) {
            // Sprite is not final, so this cast also accepts classes derived from it.
            const auto* sprite = dynamic_cast<const Sprite*>(component.get());
            if (sprite == nullptr) {
                // Type tests rather than more casts: both classes are final, and a scene pays
                // no more than two comparisons per other component.
                const Component& other = *component;
                if (typeid(other) == typeid(ParticleSystem)) {
                    const auto& system = static_cast<const ParticleSystem&>(other);
                    if (system.alive_count() > 0 && system.is_active_and_enabled()) {
                        add_particles(node, system, entries);
                    }
                } else if (typeid(other) == typeid(ui::Text)) {
                    add_world_text(node, static_cast<const ui::Text&>(other), entries);
                }
                continue;
            }
            if (!sprite->visible || !sprite->is_active_and_enabled()) {
                continue;
            }
            const Drawn drawn = drawn_transform(node);
            Entry entry;
            entry.layer = sorting_layer_index(sprite->sorting_layer);
            SpriteDrawItem& item = entry.item;
            item.node = node.name();
            item.picture = sprite->picture;
            item.sorting_layer = sprite->sorting_layer;
            item.order = sprite->order;
            item.transform = drawn.transform;
            // The size takes the scale's magnitude while the sign stays in the transform: a width
            // of 2 at scale_x -1.5 gives a size of 3 beside a scale_x of -1.5.
            item.size = {sprite->size.x * std::fabs(drawn.transform.scale_x),
                         sprite->size.y * std::fabs(drawn.transform.scale_y)};
            item.tint = sprite->tint;
            item.opacity = drawn.opacity;
            item.animated_scale = drawn.scale;
            item.flip_x = sprite->flip_x;
            item.flip_y = sprite->flip_y;
            entries.push_back(std::move(entry));
        }
    });
    // The sort has to be stable: entries equal in layer, order and depth keep the order they were
    // collected in, which is tree order and, within a particle system, oldest first. With layer
    // and order equal, depth 5 comes before depth 2, so the nearer one is drawn on top.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.item.order != b.item.order) {
            return a.item.order < b.item.order;
        }
        return a.item.transform.position.depth > b.item.transform.position.depth;
    });
    std::vector<SpriteDrawItem> items;
    items.reserve(entries.size());
    for (auto& entry : entries) {
        items.push_back(std::move(entry.item));
    }
    return items;
}

} // namespace engine
