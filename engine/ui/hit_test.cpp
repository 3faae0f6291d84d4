// Finding the interface element under the pointer.
#include "engine/ui/hit_test.h"

#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace engine::ui {
namespace {

// What a component can be to the hit tests, by its dynamic type: found once per type and walk,
// since a walk meets the same few types on every node and a failed cast is the walk's cost.
enum HitKind : std::uint8_t {
    kHitRect = 1,
    kHitCanvas = 2,
    kHitPanel = 4,
    kHitImage = 8,
    kHitButton = 16,
};

class HitKinds {
public:
    std::uint8_t of(const Component& component) {
        const std::type_info* type = &typeid(component);
        if (const auto it = kinds_.find(type); it != kinds_.end()) {
            return it->second;
        }
        std::uint8_t kind = 0;
        kind |= dynamic_cast<const RectTransform*>(&component) != nullptr ? kHitRect : 0;
        kind |= dynamic_cast<const Canvas*>(&component) != nullptr ? kHitCanvas : 0;
        kind |= dynamic_cast<const Panel*>(&component) != nullptr ? kHitPanel : 0;
        kind |= dynamic_cast<const Image*>(&component) != nullptr ? kHitImage : 0;
        kind |= dynamic_cast<const Button*>(&component) != nullptr ? kHitButton : 0;
        kinds_.emplace(type, kind);
        return kind;
    }
    // The node's first component of that kind, as Node::get_component finds it.
    const Component* first(const Node& node, HitKind kind) {
        for (const auto& component : node.components()) {
            if ((of(*component) & kind) != 0) {
                return component.get();
            }
        }
        return nullptr;
    }

private:
    std::unordered_map<const std::type_info*, std::uint8_t> kinds_;
};

bool is_pointer_target(const Component& component, std::uint8_t kind) {
    if (!component.is_active_and_enabled()) {
        return false;
    }
    if ((kind & kHitPanel) != 0) {
        return dynamic_cast<const Panel&>(component).blocks_pointer;
    }
    if ((kind & kHitImage) != 0) {
        return dynamic_cast<const Image&>(component).raycast_target();
    }
    return (kind & kHitButton) != 0;
}

// The nearest canvas at or above the node, as Canvas::of finds it.
const Canvas* canvas_of(const Node& node, HitKinds& kinds) {
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        if (const Component* canvas = kinds.first(*at, kHitCanvas)) {
            return &dynamic_cast<const Canvas&>(*canvas);
        }
    }
    return nullptr;
}

// The node of the topmost element hit, or none.
Node* topmost_hit(const SceneTree& tree, Vec2 point) {
    Node* top = nullptr;
    int top_order = 0;
    HitKinds kinds;
    tree.for_each_node([&](Node& node) {
        const Component* rect = kinds.first(node, kHitRect);
        if (rect == nullptr || !node.active_in_hierarchy()) {
            return;
        }
        const Canvas* canvas = canvas_of(node, kinds);
        if (canvas == nullptr || !canvas->is_active_and_enabled() || !canvas->receives_pointer) {
            return;
        }
        if (top != nullptr && canvas->sorting_order < top_order) {
            return;
        }
        bool target = false;
        for (const auto& component : node.components()) {
            target = target || is_pointer_target(*component, kinds.of(*component));
        }
        if (target && dynamic_cast<const RectTransform&>(*rect).screen_rect().contains(point)) {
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
