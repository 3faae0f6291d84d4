// A scene: a named set of root nodes, built by code and loaded by name through the scene tree.
#pragma once

#include "engine/scene/node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(SceneTree& tree, std::string name) : tree_(tree), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    SceneTree& tree() const { return tree_; }
    // Creates a root node at the end of the scene's roots.
    Node& create_node(std::string name);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

private:
    friend class Node;
    friend class SceneTree;

    SceneTree& tree_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

} // namespace engine
