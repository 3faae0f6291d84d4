// Templates: factories that build a node subtree. A built copy is named after its template
// followed by "(Clone)", and its components are created once the whole copy exists.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Node;
class Scene;

struct Template {
    std::string name;
    std::function<void(Node&)> build; // fills in the new node: components, children
};

// Builds a copy of `prototype` as the last child of `parent`.
Node& instantiate(const Template& prototype, Node& parent);
// Builds a copy of `prototype` as a root node of `scene`.
Node& instantiate(const Template& prototype, Scene& scene);

} // namespace engine
