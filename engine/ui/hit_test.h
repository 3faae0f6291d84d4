// Hit tests of the pointer against the interface. An element is hit when its component is
// active and enabled, its rectangle (RectTransform) holds the point, and its canvas is on and
// receives the pointer. Elements: a panel that blocks the pointer, an image that is a pointer
// target, a button. Canvases of a higher sorting order are above; within one canvas, later
// nodes in tree order are above earlier ones.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
class Node;
class SceneTree;
} // namespace engine

namespace engine::ui {

class Button;

// Whether the point (screen pixels from the bottom-left corner) is over the interface: the
// board ignores touches there.
bool is_over_interface(const SceneTree& tree, Vec2 screen_point);

// What a component can be to the hit tests, by its dynamic type: learnt once per type, since the
// tests meet the same few types on every node and a failed cast is most of their cost.
class InterfaceKinds {
public:
    static constexpr std::uint8_t kRect = 1;
    static constexpr std::uint8_t kCanvas = 2;
    static constexpr std::uint8_t kPanel = 4;
    static constexpr std::uint8_t kImage = 8;
    static constexpr std::uint8_t kButton = 16;

    std::uint8_t of(const Component& component);
    // The node's first component of that kind, as Node::get_component finds it.
    const Component* first(const Node& node, std::uint8_t kind);

private:
    std::unordered_map<const std::type_info*, std::uint8_t> kinds_;
};

// is_over_interface for one asker that asks often (the pointer, at every event): the nodes that
// can be elements (a live panel, image or button on them) are kept in tree order and taken again
// only after the tree's live components changed (SceneTree::live_version), so an answer looks at
// those nodes alone and walks no tree. Everything else an element needs (its rectangle, canvas,
// flags) is looked at for each answer, as is_over_interface does.
class InterfaceHits {
public:
    bool over(const SceneTree& tree, Vec2 screen_point);
    // How many times the kept nodes were taken again.
    std::uint64_t takes() const { return takes_; }

private:
    InterfaceKinds kinds_;
    std::vector<Node*> candidates_;
    bool taken_ = false;
    std::uint64_t version_ = 0;
    std::uint64_t takes_ = 0;
};

// The button a touch at the point reaches: the one on the topmost element hit, or on its
// nearest ancestor with one; none when that button cannot be used or there is none.
Button* button_at(const SceneTree& tree, Vec2 screen_point);

} // namespace engine::ui
