// How the on-screen log console looks in a build that carries it: an overlay canvas above every
// screen with, along the bottom of the screen, a dark translucent strip of the lines that fit
// (the newest at the bottom, followed as they come unless the reader scrolled back up with the
// wheel or a drag), and two small buttons above the strip's right end that show or hide the
// strip and clear it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"

#include <cstddef>
#include <string_view>

namespace engine {
class Node;
}
namespace engine::ui {
class ScrollView;
}
class MobileDebug;

namespace console_view {

// Reference units of the console's canvas (a 1080 x 1920 screen).
inline constexpr float kLineHeight = 44.0f;
inline constexpr float kStripHeight = 396.0f; // 8 lines and the padding
inline constexpr float kPadding = 22.0f;
inline constexpr int kSortingOrder = 1000; // above every other canvas
inline constexpr std::string_view kToggleButton = "ConsoleToggle";
inline constexpr std::string_view kClearButton = "ConsoleClear";

// One line: a text laid out by the console.
engine::Template LineTemplate();

// Gives the console's nodes (its root, the scrolling strip and the lines' container) their
// canvas, rectangles, background, scroll view, layout and buttons.
void Dress(engine::Node& root, engine::Node& strip, engine::Node& content, MobileDebug& console);

} // namespace console_view

// Lays the console's lines out in its strip every late step: line i sits i lines below the top of
// the content, the content moved up by the scroll view's offset; lines outside the strip are not
// drawn (the interface does not clip).
class ConsoleLayout : public engine::Component {
public:
    engine::Node* content = nullptr;
    engine::ui::ScrollView* view = nullptr;

protected:
    void on_late_step(double dt) override;

private:
    std::size_t laidOut_ = 0; // lines at the last layout
};
