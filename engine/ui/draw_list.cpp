// Collecting what the interface shows.
#include "engine/ui/draw_list.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace engine::ui {
namespace {

float animated_opacity(const Node& node) {
    float opacity = 1.0f;
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        if (const auto* animator = at->get_component<Animator>();
            animator != nullptr && animator->is_active_and_enabled()) {
            opacity *= animator->pose().alpha;
        }
    }
    return opacity;
}

} // namespace

std::vector<UiDrawItem> collect_ui_draw_items(const SceneTree& tree) {
    std::vector<UiDrawItem> items;
    tree.for_each_node([&](Node& node) {
        if (!node.active_in_hierarchy()) {
            return;
        }
        const Canvas* canvas = Canvas::of(node);
        if (canvas == nullptr || !canvas->is_active_and_enabled()) {
            return;
        }
        for (const auto& component : node.components()) {
            if (!component->is_active_and_enabled()) {
                continue;
            }
            UiDrawItem item;
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                item.kind = UiDrawItem::Kind::Image;
                item.color = image->color();
                item.sprite = image->sprite();
                item.fill = image->fill();
                item.fill_amount = image->fill_amount();
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                item.kind = UiDrawItem::Kind::Text;
                item.color = text->color();
                item.text = text->text();
            } else {
                continue;
            }
            const auto* transform = node.get_component<RectTransform>();
            item.node = node.name();
            item.screen_rect = transform != nullptr ? transform->screen_rect()
                                                    : canvas->rect().scaled(canvas->scale_factor());
            item.sorting_order = canvas->sorting_order;
            item.opacity = animated_opacity(node);
            items.push_back(std::move(item));
        }
    });
    std::stable_sort(items.begin(), items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        return a.sorting_order < b.sorting_order;
    });
    return items;
}

} // namespace engine::ui
