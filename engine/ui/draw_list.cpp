// Collecting what the interface shows.
#include "engine/ui/draw_list.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <optional>

namespace engine::ui {
namespace {

// A uniform scale and a shift, in pixels: point -> point × scale + shift.
struct Placement {
    float scale = 1.0f;
    Vec2 shift;
    float opacity = 1.0f;

    // Scales about the pixel origin and then shifts; the pivot is already worked into `shift`.
    // Opacity is left to the caller.
    Rect apply(const Rect& rect) const {
        return {rect.x * scale + shift.x, rect.y * scale + shift.y, rect.width * scale,
                rect.height * scale};
    }
};

// The point a node's animator scales about, in pixels.
Vec2 pivot_point(const Node& node, const Canvas& canvas) {
    // The transform's pivot is a fraction of its rectangle: 0.5 is the middle, 0 the edge at
    // rect.x or rect.y. Without a transform, the middle of the canvas in pixels is used.
    if (const auto* transform = node.get_component<RectTransform>()) {
        const Rect rect = transform->screen_rect();
        return {rect.x + transform->pivot.x * rect.width,
                rect.y + transform->pivot.y * rect.height};
    }
    const Rect surface = canvas.rect().scaled(canvas.scale_factor());
    return {surface.x + surface.width / 2.0f, surface.y + surface.height / 2.0f};
}

// The poses of the animators on `node` and above it, the node's own first, each ancestor's
// applied over what is below it.
Placement animated_placement(const Node& node, const Canvas& element_canvas) {
    Placement placement;
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        const auto* animator = at->get_component<Animator>();
        if (animator == nullptr || !animator->is_active_and_enabled()) {
            continue;
        }
        const AnimatedPose pose = animator->pose();
        // Multiplied in before the early exit below so that fades still count: alphas of 0.5 on a
        // node and on its parent give 0.25.
        placement.opacity *= pose.alpha;
        if (pose.scale == 1.0f && pose.offset_x == 0.0f && pose.offset_y == 0.0f) {
            continue; // a fade only: no layout to read
        }
        // A node above every canvas has none of its own, so the element's canvas supplies the
        // scale and the pivot surface.
        const Canvas* own = Canvas::of(*at);
        const Canvas& canvas = own != nullptr ? *own : element_canvas;
        // Pose offsets are in canvas units, while everything else here is in pixels.
        const float units = canvas.scale_factor();
        const Vec2 pivot = pivot_point(*at, canvas);
        // This level: pivot + scale × (point - pivot) + offset, over what is below it.
        const Vec2 level_shift{pivot.x * (1.0f - pose.scale) + pose.offset_x * units,
                               pivot.y * (1.0f - pose.scale) + pose.offset_y * units};
        // With pivot 100 and pose scale 2, the shift is 100 × (1 - 2) = -100, so a point at 150
        // lands at 150 × 2 - 100 = 200, twice as far from the pivot.
        placement.scale *= pose.scale;
        // The shift gathered so far is scaled as well, because an ancestor acts on the result of
        // the levels below it. This makes the climb from node to root essential: another order
        // gives another placement.
        placement.shift = {placement.shift.x * pose.scale + level_shift.x,
                           placement.shift.y * pose.scale + level_shift.y};
    }
    return placement;
}

} // namespace

// Gathers one item for each enabled Image or Text on an active node under an enabled canvas, in
// the order they are to be drawn.
std::vector<UiDrawItem> collect_ui_draw_items(const SceneTree& tree) {
    std::vector<UiDrawItem> items;
    tree.for_each_node([&](Node& node) {
        if (!node.active_in_hierarchy()) {
            return;
        }
        // The nearest canvas alone decides: a node under a disabled nested canvas is left out even
        // if an outer canvas is enabled.
        const Canvas* canvas = Canvas::of(node);
        if (canvas == nullptr || !canvas->is_active_and_enabled()) {
            return;
        }
        std::optional<Placement> placement; // read once a node has something to draw
        for (const auto& component : node.components()) {
            if (!component->is_active_and_enabled()) {
                continue;
            }
            UiDrawItem item;
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                item.kind = UiDrawItem::Kind::Image;
                item.color = image->color();
                item.sprite = image->sprite();
                item.fill = image->fill();
                item.fill_amount = image->fill_amount();
                item.texture_offset = image->texture_offset();
                item.rotation = image->rotation();
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                item.kind = UiDrawItem::Kind::Text;
                item.color = text->color();
                item.text = text->text();
                item.alignment = text->alignment();
                item.inline_icon = text->inline_icon();
            } else {
                continue;
            }
            const auto* transform = node.get_component<RectTransform>();
            item.node = node.name();
            // An element without its own rectangle fills the canvas, converted from canvas units
            // to pixels.
            item.screen_rect = transform != nullptr ? transform->screen_rect()
                                                    : canvas->rect().scaled(canvas->scale_factor());
            item.sorting_order = canvas->sorting_order;
            // Shared by all components of the node, so the climb through its ancestors happens at
            // most once per node.
            if (!placement) {
                placement = animated_placement(node, *canvas);
            }
            // The item keeps both rectangles: screen_rect as laid out, drawn_rect with the
            // animators' poses applied.
            item.drawn_rect = placement->apply(item.screen_rect);
            item.opacity = placement->opacity;
            items.push_back(std::move(item));
        }
    });
    // Lower orders come first, so higher ones are drawn over them. The sort has to be stable:
    // items of equal order must keep the order of the tree walk and of the components on a node.
    std::stable_sort(items.begin(), items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        return a.sorting_order < b.sorting_order;
    });
    return items;
}

} // namespace engine::ui
