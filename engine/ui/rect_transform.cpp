// Laying out interface rectangles.
#include "engine/ui/rect_transform.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

// The rectangle a node's children are laid out in, or none when it has neither a canvas nor a
// rectangle of its own.
const Rect* own_rect(const Node& node, Rect& storage) {
    // Works out rectangles on demand, storing no result: rect() climbs to the nearest ancestor
    // with a canvas or RectTransform, whose own rectangle is found the same way, and rect_in
    // places the element inside it. The canvas is tested before the RectTransform both here and in
    // rect(), so on a canvas's own node the anchors and sizes have no effect. The offsets are
    // another view of size_delta and anchored_position, not extra state.
    if (const auto* canvas = node.get_component<Canvas>()) {
        storage = canvas->rect();
        return &storage;
    }
    if (const auto* transform = node.get_component<RectTransform>()) {
        storage = transform->rect();
        return &storage;
    }
    return nullptr;
}

} // namespace

Rect RectTransform::rect_in(const Rect& parent) const {
    const float box_left = parent.x + anchor_min.x * parent.width;
    const float box_bottom = parent.y + anchor_min.y * parent.height;
    const float box_width = (anchor_max.x - anchor_min.x) * parent.width;
    const float box_height = (anchor_max.y - anchor_min.y) * parent.height;
    const float width = box_width + size_delta.x;
    const float height = box_height + size_delta.y;
    // In a parent 800 wide at x 0, with both anchors and the pivot at 0.5, size_delta 100 and
    // position 10, the box is 0 wide at 400, the pivot lands at 410 and the left edge at 360.
    const float pivot_x = box_left + pivot.x * box_width + anchored_position.x;
    const float pivot_y = box_bottom + pivot.y * box_height + anchored_position.y;
    return {pivot_x - pivot.x * width, pivot_y - pivot.y * height, width, height};
}

Rect RectTransform::rect() const {
    if (const auto* canvas = node().get_component<Canvas>()) {
        return canvas->rect();
    }
    for (const Node* ancestor = node().parent(); ancestor != nullptr;
         ancestor = ancestor->parent()) {
        Rect parent;
        if (own_rect(*ancestor, parent) != nullptr) {
            return rect_in(parent);
        }
    }
    // Outside any canvas: laid out on the screen itself, one unit a pixel.
    const ScreenMetrics screen = engine().device().screen();
    return rect_in(
        {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

Rect RectTransform::screen_rect() const {
    const Canvas* canvas = Canvas::of(node());
    // Without a canvas, rect() is already in pixels, hence the factor 1.
    return rect().scaled(canvas != nullptr ? canvas->scale_factor() : 1.0f);
}

Vec2 RectTransform::offset_min() const {
    // The box's terms cancel out of the corner's distance, so no parent is needed: position 10,
    // size_delta 100 and pivot 0.5 give -40.
    return {anchored_position.x - size_delta.x * pivot.x,
            anchored_position.y - size_delta.y * pivot.y};
}

Vec2 RectTransform::offset_max() const {
    return {anchored_position.x + size_delta.x * (1.0f - pivot.x),
            anchored_position.y + size_delta.y * (1.0f - pivot.y)};
}

void RectTransform::set_offset_min(Vec2 offset) {
    const Vec2 current = offset_min();
    const Vec2 move{offset.x - current.x, offset.y - current.y};
    // The position takes the share of the move that holds the upper-right corner still. With pivot
    // 0.5, size_delta 100 and position 0, changing the offset from -50 to -30 gives size_delta 80
    // and position 10, and offset_max stays 50.
    size_delta = {size_delta.x - move.x, size_delta.y - move.y};
    anchored_position = {anchored_position.x + move.x * (1.0f - pivot.x),
                         anchored_position.y + move.y * (1.0f - pivot.y)};
}

void RectTransform::set_offset_max(Vec2 offset) {
    const Vec2 current = offset_max();
    const Vec2 move{offset.x - current.x, offset.y - current.y};
    size_delta = {size_delta.x + move.x, size_delta.y + move.y};
    anchored_position = {anchored_position.x + move.x * pivot.x,
                         anchored_position.y + move.y * pivot.y};
}

void RectTransform::stretch() {
    // The pivot is left as it is: with no size_delta and no position it cancels out of rect_in.
    anchor_min = {0.0f, 0.0f};
    anchor_max = {1.0f, 1.0f};
    size_delta = {0.0f, 0.0f};
    anchored_position = {0.0f, 0.0f};
}

} // namespace engine::ui
