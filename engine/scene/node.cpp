// Nodes of the scene tree.
#include "engine/scene/node.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_tree.h"

#include <algorithm>

namespace engine {

// Changes to a node's place, activity or components are made here first and then reported to the
// tree, which acts on the new state. Nodes and components are held by unique_ptr, so references to
// them survive growth of the lists. Searches and visits go from a node down through its children
// in list order, while activity is worked out by walking up the parents.
Node::Node(SceneTree& tree, Scene* scene, Node* parent, std::string name)
    : tree_(tree), scene_(scene), parent_(parent), name_(std::move(name)) {}

Node::~Node() = default;

Engine& Node::engine() const {
    return tree_.engine();
}

Transform& Node::transform() {
    // Noted on access, before the caller writes: a reference kept and written later goes
    // unnoticed, so ask again for each round of writes.
    tree_.note_transform_change();
    return transform_;
}

bool Node::active_in_hierarchy() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->active_) {
            return false;
        }
    }
    return true;
}

void Node::set_active(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    tree_.note_transform_change();
    tree_.refresh_subtree(*this);
}

Node& Node::create_child(std::string name) {
    children_.push_back(std::make_unique<Node>(tree_, scene_, this, std::move(name)));
    return *children_.back();
}

Node* Node::find_child(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// A match deep under the first child wins over a second child that bears the name itself.
Node* Node::find_descendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (Node* found = child->find_descendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::set_parent(Node* new_parent) {
    if (new_parent == parent_) {
        return;
    }
    // The walk starts at the new parent itself, so a node is also refused as its own parent;
    // without asserts the call then changes nothing.
    for (const Node* ancestor = new_parent; ancestor != nullptr; ancestor = ancestor->parent_) {
        assert(ancestor != this && "a node cannot become its own descendant");
        if (ancestor == this) {
            return;
        }
    }
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
    assert(it != siblings.end());
    // Ownership is taken out before the erase, which would otherwise delete this node in the
    // middle of its own method.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = new_parent;
    if (new_parent != nullptr) {
        set_scene(new_parent->scene_);
        new_parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    tree_.note_transform_change();
    tree_.order_changed();
    tree_.refresh_subtree(*this);
}

void Node::set_scene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->set_scene(scene);
    }
}

void Node::attach(std::unique_ptr<Component> component) {
    // Set before the tree hears of the component, whose engine() goes through this pointer.
    component->node_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    tree_.component_attached(ref);
}

void Node::destroy() {
    if (destroy_pending_) {
        return;
    }
    destroy_pending_ = true;
    tree_.node_destroyed(*this);
}

void Node::for_each(const std::function<void(Node&)>& visit) {
    visit(*this);
    // Index-based: a visitor may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Children added by the visitor to this node are visited too; removing one would shift the
        // rest and skip a node.
        children_[i]->for_each(visit);
    }
}

} // namespace engine
