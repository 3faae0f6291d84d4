// A vertical scroll view: content taller than its viewport slides up and down inside it. The
// position is a fraction: 1 shows the top of the content, 0 its bottom. Content no taller than
// the viewport does not scroll.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <span>

namespace engine::ui {

class ScrollView : public Component {
public:
    Event<float> on_value_changed;

    float content_height() const { return content_height_; }
    void set_content_height(float height);
    float viewport_height() const { return viewport_height_; }
    void set_viewport_height(float height);

    float position() const { return position_; }
    // Clamped to [0, 1]; not-a-number is ignored.
    void set_position(float position);
    // Moves the view `distance` units further down the content (negative: back up), stopping
    // at either end.
    void scroll_by(float distance);

    // How far the content can move: its height beyond the viewport's, 0 when it fits.
    float scrollable_height() const;
    // How far the content is moved up now: 0 at the top.
    float content_offset() const;

private:
    float content_height_ = 0.0f;
    float viewport_height_ = 0.0f;
    float position_ = 1.0f;
};

class RectTransform;

// Lays `rows` out as a list in `viewport`: stacked from its top with `gap` between them, moved up
// by `scroll`'s offset, the scroll view told the viewport's and the content's heights. A row
// that does not fit wholly inside the viewport is hidden until it is scrolled in (the renderer
// does not clip). Rows without a RectTransform are passed over.
void stack_rows(std::span<Node* const> rows, const RectTransform& viewport, ScrollView& scroll,
                float gap);

} // namespace engine::ui
