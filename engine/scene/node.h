// A node of the scene tree: a name, an active flag, a 2D transform with depth, children and
// components. Nodes are owned by their parent (or by their scene when they are roots). Destroying
// a node is deferred to the end of the frame; until then it is still in the tree but marked.
#pragma once

#include "engine/scene/component.h"

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class SceneTree;

struct Transform {
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float rotation = 0.0f; // degrees, counter-clockwise
};

class Node {
public:
    Node(SceneTree& tree, Scene* scene, Node* parent, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Writing access: it moves the tree's transform version (scene_tree.h), so that what
    // compares places in the world every frame can tell that none has moved.
    Transform& transform();
    const Transform& transform() const { return transform_; }
    // The named layer that hit tests and sorting use ("Default" unless set).
    const std::string& layer() const { return layer_; }
    void set_layer(std::string layer) { layer_ = std::move(layer); }

    // The node's own flag, and whether it and every ancestor are active.
    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    Node* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    SceneTree& tree() const { return tree_; }
    Engine& engine() const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Creates a child at the end of the children list.
    Node& create_child(std::string name);
    // The first child with this name (direct children only), or none.
    Node* find_child(std::string_view name) const;
    // The first node with this name below this one, depth first, or none.
    Node* find_descendant(std::string_view name) const;
    // Moves this node under `new_parent` (none: a root of the same scene), keeping its children.
    void set_parent(Node* new_parent);

    // Adds a component; its hooks start as soon as the node is active (see component.h).
    template <typename T, typename... Args> T& add_component(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    // The first component of type T, or none.
    template <typename T> T* get_component() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // The first component of type T on this node or below it, depth first, or none.
    template <typename T> T* get_component_in_children() const {
        if (T* own = get_component<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->get_component_in_children<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Schedules the node and everything below it for removal at the end of the frame.
    void destroy();
    bool is_destroy_pending() const { return destroy_pending_; }

    // Calls `visit` on this node and every node below it, depth first.
    void for_each(const std::function<void(Node&)>& visit);

private:
    friend class SceneTree;
    friend class Scene;

    void attach(std::unique_ptr<Component> component);
    void set_scene(Scene* scene);

    SceneTree& tree_;
    Scene* scene_;
    Node* parent_;
    std::string name_;
    std::string layer_ = "Default";
    Transform transform_;
    bool active_ = true;
    bool destroy_pending_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
