// Scrolling.
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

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
    set_position(position_ - distance / scrollable);
}

float ScrollView::scrollable_height() const {
    return std::max(0.0f, content_height_ - viewport_height_);
}

float ScrollView::content_offset() const {
    return (1.0f - position_) * scrollable_height();
}

} // namespace engine::ui
