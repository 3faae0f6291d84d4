// Drawing the on-screen log console.
#include "game/ui/console_view.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_scaler.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/core/mobile_debug.h"
#include "game/ui/click_action.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace console_view {
namespace {

// Builds the node tree of the log console and lays out its lines. Dress assembles the canvas,
// strip, scroll view and buttons, then gives a ConsoleLayout the content and view. From then on
// that component recomputes every line's place in each late step from the children it finds, so
// lines can come and go without telling it.
void AddButton(engine::Node& root, std::string_view name, std::string_view label, float right,
               std::function<void()> action) {
    engine::Node& button = root.create_child(std::string(name));
    auto& rect = button.add_component<engine::ui::RectTransform>();
    // All corners meet at the parent's bottom right, so `right` is the gap from the screen's right
    // edge. With widths of 180, gaps of 20 and 220 leave 20 units between the two buttons.
    rect.anchor_min = rect.anchor_max = rect.pivot = {1.0f, 0.0f};
    rect.size_delta = {180.0f, 80.0f};
    rect.anchored_position = {-right, kStripHeight + 12.0f};
    button.add_component<engine::ui::Image>("button_blue");
    button.add_component<engine::ui::Button>();
    // ClickAction looks for a Button on its node when created and stays unconnected without one,
    // so the Button goes on first.
    button.add_component<ClickAction>(std::move(action));
    engine::Node& caption = button.create_child("Label");
    caption.add_component<engine::ui::RectTransform>().stretch();
    caption.add_component<engine::ui::Text>(std::string(label));
}

} // namespace

engine::Template LineTemplate() {
    return {"Line", [](engine::Node& line) {
                auto& rect = line.add_component<engine::ui::RectTransform>();
                rect.anchor_min = {0.0f, 1.0f};
                rect.anchor_max = {1.0f, 1.0f};
                rect.pivot = {0.0f, 1.0f};
                // The width is relative to the stretched parent: 44 units less, one padding on
                // each side. The top-left pivot is what ConsoleLayout's downward offsets count
                // from.
                rect.size_delta = {-2.0f * kPadding, kLineHeight};
                line.add_component<engine::ui::Text>().set_alignment(
                    engine::ui::TextAlignment::Left);
            }};
}

void Dress(engine::Node& root, engine::Node& strip, engine::Node& content, MobileDebug& console) {
    auto& canvas = root.add_component<engine::ui::Canvas>();
    canvas.sorting_order = kSortingOrder;
    root.add_component<engine::ui::ScreenScaler>(engine::ui::Vec2{1080.0f, 1920.0f});

    auto& stripRect = strip.add_component<engine::ui::RectTransform>();
    stripRect.anchor_min = {0.0f, 0.0f};
    stripRect.anchor_max = {1.0f, 0.0f};
    stripRect.pivot = {0.5f, 0.0f};
    stripRect.size_delta = {0.0f, kStripHeight};
    // No picture: the back end fills the rectangle with the tint.
    strip.add_component<engine::ui::Image>("", engine::Color{0.05f, 0.05f, 0.08f, 0.86f});
    auto& view = strip.add_component<engine::ui::ScrollView>();
    // 396 - 2 * 22 = 352 units, exactly eight lines of 44.
    view.set_viewport_height(kStripHeight - 2.0f * kPadding);
    content.add_component<engine::ui::RectTransform>().stretch();

    auto& layout = root.add_component<ConsoleLayout>();
    layout.content = &content;
    layout.view = &view;

    // Both actions hold the console by reference, so it must outlive the buttons.
    AddButton(root, kToggleButton, "Log", 20.0f, [&console] { console.EnableOrDisable(); });
    AddButton(root, kClearButton, "Clear", 220.0f, [&console] { console.Clear(); });
}

} // namespace console_view

void ConsoleLayout::on_late_step(double /*dt*/) {
    if (content == nullptr || view == nullptr) {
        return;
    }
    std::vector<engine::Node*> lines;
    for (const auto& child : content->children()) {
        // Lines already marked for destruction are still children; counting them would leave gaps.
        if (!child->is_destroy_pending()) {
            lines.push_back(child.get());
        }
    }
    // Newer lines stay in sight while the reader is at the bottom (or nothing scrolled yet).
    const bool following = view->position() <= 0.0f || view->scrollable_height() <= 0.0f;
    // The position was read above, before the new height can change the scrollable range.
    view->set_content_height(static_cast<float>(lines.size()) * console_view::kLineHeight);
    if (following && lines.size() != laidOut_) {
        view->set_position(0.0f);
    }
    laidOut_ = lines.size();

    const float offset = view->content_offset();
    const float viewport = view->viewport_height();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float top = static_cast<float>(i) * console_view::kLineHeight - offset;
        const bool shown = top >= -0.5f && top + console_view::kLineHeight <= viewport + 0.5f;
        if (auto* rect = lines[i]->get_component<engine::ui::RectTransform>()) {
            rect->anchored_position = {console_view::kPadding, -(console_view::kPadding + top)};
        }
        if (auto* text = lines[i]->get_component<engine::ui::Text>()) {
            text->set_enabled(shown);
        }
    }
}
