// Scrolling.
#include "engine/ui/scroll_view.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Turns a scroll position, held as a fraction, into places for rows. stack_rows measures the rows
// and stores both heights in the ScrollView before it asks for content_offset, which is computed
// from them. A new height leaves the fraction as it is and publishes nothing; set_position
// publishes when the clamped fraction changes.
void ScrollView::set_content_height(float height) {
    content_height_ = std::isnan(height) ? 0.0f : std::max(0.0f, height);
}

void ScrollView::set_viewport_height(float height) {
    viewport_height_ = std::isnan(height) ? 0.0f : std::max(0.0f, height);
}

void ScrollView::set_position(float position) {
    if (std::isnan(position)) {
        return;
    }
    const float clamped = std::clamp(position, 0.0f, 1.0f);
    // Pushing on past an end already reached clamps to the same value, so no event is raised.
    if (clamped == position_) {
        return;
    }
    position_ = clamped;
    on_value_changed.publish(position_);
}

void ScrollView::scroll_by(float distance) {
    const float scrollable = scrollable_height();
    if (scrollable <= 0.0f) {
        return;
    }
    // Position falls from 1 to 0 on the way down, hence the minus: with 300 of content in 100, a
    // distance of 50 takes 1 to 0.75.
    set_position(position_ - distance / scrollable);
}

float ScrollView::scrollable_height() const {
    return std::max(0.0f, content_height_ - viewport_height_);
}

float ScrollView::content_offset() const {
    return (1.0f - position_) * scrollable_height();
}

void stack_rows(std::span<Node* const> rows, const RectTransform& viewport, ScrollView& scroll,
                float gap) {
    float height = 0.0f;
    for (const Node* row : rows) {
        if (const auto* rect = row->get_component<RectTransform>()) {
            height += rect->size_delta.y + gap;
        }
    }
    const float shownHeight = viewport.rect().height;
    scroll.set_viewport_height(shownHeight);
    scroll.set_content_height(height);
    const float offset = scroll.content_offset();
    float top = 0.0f;
    for (Node* row : rows) {
        auto* rect = row->get_component<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const float rowHeight = rect->size_delta.y;
        const float at = top - offset;
        rect->anchor_min = rect->anchor_max = {0.5f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        rect->anchored_position = {0.0f, -at};
        // Half a unit of slack at both edges: in a viewport 100 high, a row 40 high shows at 60.4
        // and is hidden at 61.
        const bool inside = at >= -0.5f && at + rowHeight <= shownHeight + 0.5f;
        if (row->active_self() != inside) {
            row->set_active(inside);
        }
        top += rowHeight + gap;
    }
}

} // namespace engine::ui
