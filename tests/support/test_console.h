// An on-screen log console assembled as the game assembles it, for tests that read its lines.
// Header-only: only the game's tests include it.
#pragma once

#include "engine/scene/scene_tree.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "game/core/mobile_debug.h"

#include <string>
#include <vector>

namespace testing_support {

// The component keeps a pointer to this object's own `line`, so a Console must stay at its address
// while the component uses the template. The node pointers refer into the scene, which has to
// outlive their use here.
struct Console {
    engine::Template line{"Line",
                          [](engine::Node& node) { node.add_component<engine::ui::Text>(); }};
    engine::Node* content = nullptr;
    engine::Node* scroll = nullptr;
    MobileDebug* console = nullptr;

    Console(engine::Scene& scene, bool with_template = true) {
        // Lives until the constructor ends, so the component's fields are filled in while the
        // scope is still open.
        engine::SceneTree::BuildScope build(scene.tree());
        engine::Node& root = scene.create_node("Console");
        scroll = &root.create_child("Scroll View");
        content = &scroll->create_child("Content");
        console = &root.add_component<MobileDebug>();
        console->debugContent = content;
        console->scrollView = scroll;
        console->textTemplate = with_template ? &line : nullptr;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const auto& child : content->children()) {
            // A line marked for destruction can still be among the children, so it is skipped.
            if (!child->is_destroy_pending()) {
                result.push_back(child->get_component<engine::ui::Text>()->text());
            }
        }
        return result;
    }
    // Counts all children, even those texts() skips: if child 0 is pending destruction, texts()[0]
    // belongs to color(1). The index must be in range.
    engine::Color color(std::size_t line_index) const {
        return content->children()[line_index]->get_component<engine::ui::Text>()->color();
    }
};

} // namespace testing_support
