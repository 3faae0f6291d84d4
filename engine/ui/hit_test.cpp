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

// Finds the topmost interface element at a point by looking at nodes in tree order and letting
// each hit replace the one before, unless its canvas sorts lower. look_at makes that decision for
// both ways in: topmost_hit runs it on the whole tree with a fresh InterfaceKinds, while
// InterfaceHits::over runs it on the nodes it has kept. Kind bits are looked up before a component
// is cast by reference, so those casts match the component's real type and do not throw.
bool is_pointer_target(const Component& component, std::uint8_t kind) {
    if (!component.is_active_and_enabled()) {
        return false;
    }
    if ((kind & InterfaceKinds::kPanel) != 0) {
        return dynamic_cast<const Panel&>(component).blocks_pointer;
    }
    if ((kind & InterfaceKinds::kImage) != 0) {
        return dynamic_cast<const Image&>(component).raycast_target();
    }
    return (kind & InterfaceKinds::kButton) != 0;
}

// The nearest canvas at or above the node, as Canvas::of finds it.
const Canvas* canvas_of(const Node& node, InterfaceKinds& kinds) {
    // The nearest canvas decides even when it is off: look_at then drops the node rather than
    // trying a canvas further up.
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        if (const Component* canvas = kinds.first(*at, InterfaceKinds::kCanvas)) {
            return &dynamic_cast<const Canvas&>(*canvas);
        }
    }
    return nullptr;
}

// Whether the node is an element hit at the point above the topmost one so far; if so it
// becomes the topmost.
void look_at(Node& node, Vec2 point, InterfaceKinds& kinds, Node*& top, int& top_order) {
    const Component* rect = kinds.first(node, InterfaceKinds::kRect);
    if (rect == nullptr || !node.active_in_hierarchy()) {
        return;
    }
    const Canvas* canvas = canvas_of(node, kinds);
    if (canvas == nullptr || !canvas->is_active_and_enabled() || !canvas->receives_pointer) {
        return;
    }
    // Only a strictly lower order loses, so at equal order the later node wins. With a top at
    // order 5, a node on a canvas of order 3 is skipped, and another at 5 can replace it.
    if (top != nullptr && canvas->sorting_order < top_order) {
        return;
    }
    bool target = false;
    for (const auto& component : node.components()) {
        target = target || is_pointer_target(*component, kinds.of(*component));
    }
    // The rectangle comes last because working it out climbs the node's ancestors; nodes without a
    // target never pay for it.
    if (target && dynamic_cast<const RectTransform&>(*rect).screen_rect().contains(point)) {
        top = &node;
        top_order = canvas->sorting_order;
    }
}

// The node of the topmost element hit, or none.
Node* topmost_hit(const SceneTree& tree, Vec2 point) {
    Node* top = nullptr;
    // Means nothing until top is set; look_at tests top first, so a canvas with a negative order
    // can still be hit.
    int top_order = 0;
    InterfaceKinds kinds;
    tree.for_each_node([&](Node& node) { look_at(node, point, kinds, top, top_order); });
    return top;
}

} // namespace

std::uint8_t InterfaceKinds::of(const Component& component) {
    // The dynamic type's type_info lives as long as the program, so its address can serve as a
    // key. A second type_info object for one type would only add an entry with the same bits.
    const std::type_info* type = &typeid(component);
    if (const auto it = kinds_.find(type); it != kinds_.end()) {
        return it->second;
    }
    std::uint8_t kind = 0;
    // The bits add up, and a derived class gets its base's bit. A type that is none of these is
    // stored as 0, which spares it the failed casts next time.
    kind |= dynamic_cast<const RectTransform*>(&component) != nullptr ? kRect : 0;
    kind |= dynamic_cast<const Canvas*>(&component) != nullptr ? kCanvas : 0;
    kind |= dynamic_cast<const Panel*>(&component) != nullptr ? kPanel : 0;
    kind |= dynamic_cast<const Image*>(&component) != nullptr ? kImage : 0;
    kind |= dynamic_cast<const Button*>(&component) != nullptr ? kButton : 0;
    kinds_.emplace(type, kind);
    return kind;
}

const Component* InterfaceKinds::first(const Node& node, std::uint8_t kind) {
    for (const auto& component : node.components()) {
        if ((of(*component) & kind) != 0) {
            return component.get();
        }
    }
    return nullptr;
}

bool InterfaceHits::over(const SceneTree& tree, Vec2 screen_point) {
    // taken_ forces the first take, when version_ holds no real version yet.
    if (!taken_ || version_ != tree.live_version()) {
        ++takes_;
        candidates_.clear();
        const Node* last = nullptr;
        for (Component* component : tree.find_components<Component>()) {
            Node& node = component->node();
            // Skips a node's further matching components when they follow each other. A repeat
            // would cost just a second look, since the answer is only whether something was hit.
            if (&node != last &&
                (kinds_.of(*component) & (InterfaceKinds::kPanel | InterfaceKinds::kImage |
                                          InterfaceKinds::kButton)) != 0) {
                candidates_.push_back(&node);
                last = &node;
            }
        }
        taken_ = true;
        version_ = tree.live_version();
    }
    Node* top = nullptr;
    int top_order = 0;
    for (Node* node : candidates_) {
        look_at(*node, screen_point, kinds_, top, top_order);
    }
    return top != nullptr;
}

bool is_over_interface(const SceneTree& tree, Vec2 screen_point) {
    return topmost_hit(tree, screen_point) != nullptr;
}

Button* button_at(const SceneTree& tree, Vec2 screen_point) {
    for (Node* at = topmost_hit(tree, screen_point); at != nullptr; at = at->parent()) {
        if (auto* button = at->get_component<Button>()) {
            // The first button found going up ends the search, so an unusable one hides a usable
            // one above it.
            return button->usable() ? button : nullptr;
        }
    }
    return nullptr;
}

} // namespace engine::ui
