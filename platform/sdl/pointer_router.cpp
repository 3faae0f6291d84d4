// Routing the pointer to the interface's elements.
#include "platform/sdl/pointer_router.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

using engine::Node;
using engine::ui::Vec2;

// Turns pointer and key events into actions on interface elements, with a new hit test at each
// event. `topmost_hit` picks a node using this predicate, and `under` climbs from it to the
// component that should act. A panel or image counts only if its own flag says so, while an
// enabled button, slider, input field or scroll view counts at once. `press` records where a
// gesture began, `move` and `release` judge the gesture from that point, and the edited field
// outlives the gesture until `stop_editing`.
bool is_target(const engine::Component& component) {
    if (!component.is_active_and_enabled()) {
        return false;
    }
    if (const auto* panel = dynamic_cast<const engine::ui::Panel*>(&component)) {
        return panel->blocks_pointer;
    }
    if (const auto* image = dynamic_cast<const engine::ui::Image*>(&component)) {
        return image->raycast_target();
    }
    return dynamic_cast<const engine::ui::Button*>(&component) != nullptr ||
           dynamic_cast<const engine::ui::Slider*>(&component) != nullptr ||
           dynamic_cast<const engine::ui::InputField*>(&component) != nullptr ||
           dynamic_cast<const engine::ui::ScrollView*>(&component) != nullptr;
}

// The node of the topmost element under the point: canvases of a higher sorting order above,
// later nodes in tree order above earlier ones within one.
Node* topmost_hit(const engine::SceneTree& tree, Vec2 point) {
    Node* top = nullptr;
    int top_order = 0;
    tree.for_each_node([&](Node& node) {
        const auto* transform = node.get_component<engine::ui::RectTransform>();
        if (transform == nullptr || !node.active_in_hierarchy()) {
            return;
        }
        const auto* canvas = engine::ui::Canvas::of(node);
        // Only a strictly lower order is turned away, so on equal orders the later node replaces
        // the earlier. With hits on orders 0, 5, 5 and 0 in tree order, the third one wins.
        if (canvas == nullptr || !canvas->is_active_and_enabled() || !canvas->receives_pointer ||
            (top != nullptr && canvas->sorting_order < top_order)) {
            return;
        }
        const bool target = std::any_of(node.components().begin(), node.components().end(),
                                        [](const auto& c) { return is_target(*c); });
        if (target && transform->screen_rect().contains(point)) {
            top = &node;
            top_order = canvas->sorting_order;
        }
    });
    return top;
}

// The component of type T on the topmost element under the point or its nearest ancestor
// holding one, when that one is on.
template <typename T> T* under(const engine::SceneTree& tree, Vec2 point) {
    // Climbing lets an image inside a button stand for the button. The climb ends at the first T
    // found even if it is disabled, so a disabled button does not pass the press on to another one
    // further up.
    for (Node* at = topmost_hit(tree, point); at != nullptr; at = at->parent()) {
        if (T* found = at->get_component<T>()) {
            return found->is_active_and_enabled() ? found : nullptr;
        }
    }
    return nullptr;
}

// Falls back to 1 without a canvas or with a scale that is not positive, because `move` divides by
// the result.
float canvas_scale(const engine::Component& component) {
    const auto* canvas = engine::ui::Canvas::of(component.node());
    const float scale = canvas != nullptr ? canvas->scale_factor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

void slide(engine::ui::Slider& slider, Vec2 point) {
    const auto* transform = slider.node().get_component<engine::ui::RectTransform>();
    if (transform == nullptr || !slider.interactable()) {
        return;
    }
    const engine::ui::Rect rect = transform->screen_rect();
    if (rect.width <= 0.0f) {
        return;
    }
    // Clamping holds the slider at its end when the pointer runs past it. For a rect at x 100 and
    // 200 wide, a pointer at 150 gives 0.25, which is 2.5 on a slider from 0 to 10.
    const float fraction = std::clamp((point.x - rect.x) / rect.width, 0.0f, 1.0f);
    slider.set_value(slider.min_value() + fraction * (slider.max_value() - slider.min_value()));
}

// Compares addresses and never reads through `wanted`, which may point to a component that has
// been destroyed.
bool in_tree(const engine::SceneTree& tree, const engine::Component* wanted) {
    bool found = false;
    tree.for_each_node([&](Node& node) {
        for (const auto& component : node.components()) {
            found = found || component.get() == wanted;
        }
    });
    return found;
}

// Where the last code point of UTF-8 text begins.
std::size_t last_code_point(std::string_view text) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. "aé" is the bytes 61
    // C3 A9: A9 is skipped, C3 stops the loop, and 1 is returned, so `backspace` keeps "a". Empty
    // text gives 0.
    std::size_t at = text.size();
    while (at > 0) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0u) != 0x80u) {
            break;
        }
    }
    return at;
}

} // namespace

void PointerRouter::press(engine::SceneTree& tree, Vec2 point) {
    pressed_ = true;
    scrolling_ = false;
    press_point_ = point;
    last_point_ = point;
    auto* field = under<engine::ui::InputField>(tree, point);
    if (editing(tree) != nullptr && editing(tree) != field) {
        stop_editing(tree);
    }
    // A second press on the field already being edited changes nothing, so the edit goes on and
    // text input is not switched on twice.
    if (field != nullptr && field->interactable() && editing_ != field) {
        editing_ = field;
        if (on_text_input) {
            on_text_input(true);
        }
    }
    if (auto* slider = under<engine::ui::Slider>(tree, point)) {
        slide(*slider, point);
    }
}

void PointerRouter::move(engine::SceneTree& tree, Vec2 point) {
    if (!pressed_) {
        return;
    }
    // Looks under the press point, not the current one, so a slider or scroll view keeps the drag
    // after the pointer has left it. A slider is tried first and so wins over a scroll view around
    // it.
    if (auto* slider = under<engine::ui::Slider>(tree, press_point_)) {
        slide(*slider, point);
    } else if (auto* view = under<engine::ui::ScrollView>(tree, press_point_)) {
        // Going back to the press point makes the first scroll cover the whole distance already
        // dragged. Press at y 100, move to 106: nothing yet. Move to 115: 15 pixels pass the
        // threshold, and at a canvas scale of 2 the view scrolls by 7.5 units.
        if (!scrolling_ &&
            std::hypot(point.x - press_point_.x, point.y - press_point_.y) >= kDragThreshold) {
            scrolling_ = true;
            last_point_ = press_point_;
        }
        if (scrolling_) {
            // Content follows the pointer: moving it up shows what lies further down.
            view->scroll_by((point.y - last_point_.y) / canvas_scale(*view));
        }
    }
    last_point_ = point;
}

void PointerRouter::release(engine::SceneTree& tree, Vec2 point) {
    if (!pressed_) {
        return;
    }
    // The last stretch of the drag is applied first and may itself turn the gesture into a scroll.
    // It has to come before `pressed_` is cleared, since `move` does nothing without it.
    move(tree, point);
    pressed_ = false;
    if (scrolling_) {
        scrolling_ = false;
        return;
    }
    auto* pressed = under<engine::ui::Button>(tree, press_point_);
    if (pressed != nullptr && pressed == under<engine::ui::Button>(tree, point)) {
        pressed->click();
    }
}

void PointerRouter::wheel(engine::SceneTree& tree, Vec2 point, float notches) {
    if (auto* view = under<engine::ui::ScrollView>(tree, point)) {
        view->scroll_by(-notches * kWheelStep);
    }
}

engine::ui::InputField* PointerRouter::editing(const engine::SceneTree& tree) const {
    return editing_ != nullptr && in_tree(tree, editing_) ? editing_ : nullptr;
}

void PointerRouter::type(engine::SceneTree& tree, std::string_view text) {
    if (auto* field = editing(tree); field != nullptr && field->interactable()) {
        field->type(text);
    }
}

void PointerRouter::backspace(engine::SceneTree& tree) {
    if (auto* field = editing(tree); field != nullptr && field->interactable()) {
        const std::string& text = field->text();
        field->set_text(text.substr(0, last_code_point(text)));
    }
}

void PointerRouter::enter(engine::SceneTree& tree) {
    stop_editing(tree);
}

void PointerRouter::stop_editing(engine::SceneTree& tree) {
    if (editing_ == nullptr) {
        return;
    }
    // The field is looked up before `editing_` is cleared, and cleared before the callbacks, so
    // code they run already sees no edit in progress. Text input is turned off even when the field
    // has left the tree; only `end_edit` needs it to be there.
    engine::ui::InputField* field = editing(tree);
    editing_ = nullptr;
    if (on_text_input) {
        on_text_input(false);
    }
    if (field != nullptr) {
        field->end_edit();
    }
}

} // namespace sdl
