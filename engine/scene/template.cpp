// Building copies of templates.
#include "engine/scene/template.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_tree.h"

namespace engine {
namespace {

// Makes a copy of a template by creating its node and letting the template's build function fill
// it in; an empty function leaves the node bare.
Node& build_copy(const Template& prototype, Node& node) {
    SceneTree::BuildScope scope(node.tree());
    if (prototype.build) {
        prototype.build(node);
    }
    return node;
}

} // namespace

Node& instantiate(const Template& prototype, Node& parent) {
    // Opened before the node exists and closed after build_copy's nested scope, so component
    // creation waits for this one, or for a scope the caller still holds.
    SceneTree::BuildScope scope(parent.tree());
    return build_copy(prototype, parent.create_child(prototype.name + "(Clone)"));
}

Node& instantiate(const Template& prototype, Scene& scene) {
    SceneTree::BuildScope scope(scene.tree());
    return build_copy(prototype, scene.create_node(prototype.name + "(Clone)"));
}

} // namespace engine
