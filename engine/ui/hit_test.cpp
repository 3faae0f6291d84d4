// Finding the interface element under the pointer.
#include "engine/ui/hit_test.h"

#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

bool is_pointer_target(const Component& component) {
    if (!component.is_active_and_enabled()) {
        return false;
    }
    if (const auto* panel = dynamic_cast<const Panel*>(&component)) {
        return panel->blocks_pointer;
    }
    if (const auto* image = dynamic_cast<const Image*>(&component)) {
        return image->raycast_target();
    }
    return dynamic_cast<const Button*>(&component) != nullptr;
}

// The node of the topmost element hit, or none.
Node* topmost_hit(const SceneTree& tree, Vec2 point) {
    Node* top = nullptr;
    int top_order = 0;
    tree.for_each_node([&](Node& node) {
        const auto* transform = node.get_component<RectTransform>();
        if (transform == nullptr || !node.active_in_hierarchy()) {
            return;
        }
        const Canvas* canvas = Canvas::of(node);
        if (canvas == nullptr || !canvas->is_active_and_enabled() || !canvas->receives_pointer) {
            return;
        }
        if (top != nullptr && canvas->sorting_order < top_order) {
            return;
        }
        bool target = false;
        for (const auto& component : node.components()) {
            target = target || is_pointer_target(*component);
        }
        if (target && transform->screen_rect().contains(point)) {
            top = &node;
            top_order = canvas->sorting_order;
        }
    });
    return top;
}

} // namespace

bool is_over_interface(const SceneTree& tree, Vec2 screen_point) {
    return topmost_hit(tree, screen_point) != nullptr;
}

Button* button_at(const SceneTree& tree, Vec2 screen_point) {
    for (Node* at = topmost_hit(tree, screen_point); at != nullptr; at = at->parent()) {
        if (auto* button = at->get_component<Button>()) {
            return button->usable() ? button : nullptr;
        }
    }
    return nullptr;
}

} // namespace engine::ui
